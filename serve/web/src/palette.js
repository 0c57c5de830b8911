// The colours of the web map, each with the name of its legend line. The
// port classes are those of the static map (maps/map_style.h), in the
// order of the class codes 0 to 8; every colour here stays apart from every
// other one for viewers with protanopia, deuteranopia and tritanopia too,
// which the browser test checks.

export const PORT_CLASSES = ["BBB", "SBB", "BSB", "SSB", "BBS", "SBS", "BSS", "SSS", "HFS"];

const PORT_CLASS_COLOURS = [
  "#b4d6fe",
  "#88ff79",
  "#ffa30d",
  "#ff0627",
  "#9b7b6b",
  "#d2c2a3",
  "#17a8ec",
  "#148a20",
  "#bf3bff",
];

// Returns the colour of a port of class letters cls, or undefined.
export function portColour(cls) {
  return PORT_CLASS_COLOURS[PORT_CLASSES.indexOf(cls)];
}

// Returns the legend's name of a port class.
export const portLine = (cls) => (cls === "HFS" ? "port HFS (special)" : `port ${cls}`);

export const COLOURS = {
  sector: "#8090ab",
  "warp both ways": "#ebdaea",
  "one-way warp": "#666f85",
  "Star Dock": "#8b2613",
  "sector 1": "#100d0c",
  course: "#5412f3",
  "course start": "#0bc466",
  "course end": "#f936da",
  avoided: "#3e3633",
  selected: "#f2704c",
  found: "#930077",
  unexplored: "#d6eb9f",
  "dead end": "#834f57",
  tunnel: "#f18925",
  "back door": "#460090",
  "bottle opens out": "#711389",
  "inside a bubble": "#d9ffda",
  "bubble gate": "#1c3949",
  "busiest 25": "#660000",
  "busy, to 100": "#f6a9bb",
  "trade pair": "#2e7fb9",
  answer: "#359f8f",
  "warp out": "#135dad",
  "warp in": "#ab5601",
  "changed since opened": "#7711cc",
};

// Returns every legend colour by its name: {"port BBS": "#rrggbb", ...}.
export function palette() {
  const all = {};
  PORT_CLASSES.forEach((cls, code) => {
    all[portLine(cls)] = PORT_CLASS_COLOURS[code];
  });
  return { ...all, ...COLOURS };
}
