// The overlays a player switches on and off: what each asks the server,
// how it marks the sectors or links them, and its lines in the legend.
import { CHANGES_OVERLAY } from "./changes.js";

const PORT_COLOURS = {
  BBS: "#2b7bba", BSB: "#3aa17e", SBB: "#8d6cc4", SSB: "#e0a526", SBS: "#d9622b",
  BSS: "#c2417c", SSS: "#6b4b2a", BBB: "#1f9fb4",
};

// Each overlay: id, label, on by default, the API question it needs (or
// none), mark(sector, data) -> {color, size, zIndex} or null, links(data) ->
// [[a, b]], legend(data) -> [{color, text, line}].
export const OVERLAYS = [
  {
    id: "ports", label: "Port classes", on: true,
    mark: (s) => (s.port_class ? { color: PORT_COLOURS[s.port_class] || "#777" } : null),
    legend: () => Object.entries(PORT_COLOURS).map(([cls, color]) => ({ color, text: `port ${cls}` })),
  },
  {
    id: "stardock", label: "Star Dock and sector 1", on: true,
    mark: (s) => (s.marks.includes("star_dock") ? { color: "#e8112d", size: 9, zIndex: 3 }
      : s.sector === 1 ? { color: "#111", size: 8, zIndex: 3 } : null),
    legend: () => [{ color: "#e8112d", text: "Star Dock" }, { color: "#111", text: "sector 1" }],
  },
  {
    id: "unexplored", label: "Unexplored sectors", on: false,
    mark: (s) => (s.explored ? null : { color: "#f0c419", size: 4 }),
    legend: () => [{ color: "#f0c419", text: "unexplored" }],
  },
  {
    id: "deadends", label: "Dead ends and tunnels", on: false, question: "/api/deadends",
    prepare: (data) => {
      const marks = new Map();
      for (const tunnel of data.tunnels || []) {
        for (const step of tunnel.sectors) marks.set(step.sector, step.back_door ? "door" : "tunnel");
        marks.set(tunnel.dead_end, "end");
      }
      return marks;
    },
    mark: (s, marks) => ({ end: { color: "#b3001b", size: 6, zIndex: 2 },
      tunnel: { color: "#f28482", size: 5, zIndex: 1 },
      door: { color: "#7d1128", size: 6, zIndex: 2 } })[marks.get(s.sector)] || null,
    legend: () => [{ color: "#b3001b", text: "dead end" }, { color: "#f28482", text: "tunnel" },
      { color: "#7d1128", text: "back door" }],
  },
  {
    id: "bottlenecks", label: "Bottlenecks", on: false, question: "/api/bottlenecks",
    prepare: (data) => new Set((data.bottles || []).map((b) => b.end)),
    mark: (s, ends) => (ends.has(s.sector) ? { color: "#5e2ca5", size: 8, zIndex: 2 } : null),
    legend: () => [{ color: "#5e2ca5", text: "a bottle opens out" }],
  },
  {
    id: "bubbles", label: "Bubbles", on: false, question: "/api/bubbles",
    prepare: (data) => {
      const marks = new Map();
      for (const bubble of data.bubbles || []) {
        for (const s of bubble.sectors || []) marks.set(typeof s === "number" ? s : s.sector, "inside");
        const gates = bubble.gates || (bubble.gate ? [bubble.gate] : []);
        for (const g of gates) marks.set(typeof g === "number" ? g : g.sector, "gate");
      }
      return marks;
    },
    // Inside shaded; each gate ringed: a pale disc on a round dark backdrop,
// labelled.
    mark: (s, marks) => ({ inside: { color: "#9ad1a0", size: 5 },
      gate: { color: "#e6f4e7", size: 7, zIndex: 2, backdropVisibility: "visible", backdropArea: "node",
        backdropColor: "#1b5e20", backdropPadding: 3, backdropCornerRadius: 0, backdropShadowBlur: 0,
        backdropShadowColor: "#00000000", labelVisibility: "visible" } })[marks.get(s.sector)] || null,
    legend: () => [{ color: "#9ad1a0", text: "inside a bubble" }, { color: "#1b5e20", text: "gate (ringed)", ring: true }],
  },
  {
    id: "traffic", label: "Traffic (busiest)", on: false, question: "/api/traffic?limit=100",
    prepare: (data) => new Map((data.sectors || []).map((s, rank) => [s.sector, rank])),
    mark: (s, ranks) => {
      if (!ranks.has(s.sector)) return null;
      const shade = Math.floor((ranks.get(s.sector) * 4) / Math.max(ranks.size, 1));
      return { color: ["#7f0000", "#b30000", "#e34a33", "#fc8d59"][shade], size: 7 - shade, zIndex: 2 };
    },
    legend: () => [{ color: "#7f0000", text: "busiest 25" }, { color: "#fc8d59", text: "busy, to 100" }],
  },
  {
    id: "pairs", label: "Trade pairs", on: false, question: "/api/pairs?limit=50",
    links: (data) => (data.pairs || []).map((p) => [p.first.sector, p.second.sector]),
    legend: () => [{ color: "#00a6a6", text: "trade pair (best 50)", line: true }],
  },
  CHANGES_OVERLAY,
];

export const PAIR_COLOUR = "#00a6a6";

// Returns the overlay named id, or undefined.
export function findOverlay(id) {
  return OVERLAYS.find((overlay) => overlay.id === id);
}
