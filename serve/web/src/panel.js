// The sector panel: what the sector answer (/api/sector/N) tells of the
// sector clicked, each warp a link to its sector, and the buttons that act
// on it. Dead ends and tunnels come from the deadends answer when the page
// has it.

const el = (tag, props = {}, ...children) => {
  const node = Object.assign(document.createElement(tag), props);
  node.append(...children.filter((c) => c !== null && c !== undefined && c !== false));
  return node;
};

// A link that selects sector when followed.
function sectorLink(sector, onPick, note) {
  const link = el("a", { href: `#sector-${sector}`, textContent: String(sector) });
  link.dataset.sector = String(sector);
  if (note) link.title = note;
  link.addEventListener("click", (event) => {
    event.preventDefault();
    onPick(sector);
  });
  return link;
}

// The warps of one way as links, one-way ones marked with an arrow.
function warpList(sectors, other, onPick, oneWayMark) {
  const list = el("span", { className: "warps" });
  sectors.forEach((sector, i) => {
    if (i) list.append(", ");
    const oneWay = !other.includes(sector);
    list.append(sectorLink(sector, onPick, oneWay ? "one-way warp" : "warps both ways"));
    if (oneWay)
      list.append(el("span", { className: "one-way", textContent: oneWayMark, title: "one way" }));
  });
  if (!sectors.length) list.append("none known");
  return list;
}

const MARK_WORDS = {
  space_lane: "major space lane",
  fighters: "fighters",
  note: null,
  star_dock: null,
};

// Returns the words for the tunnel facts of sector from the deadends answer.
function tunnelWords(sector, deadends) {
  if (!deadends || deadends.error) return null;
  for (const tunnel of deadends.raw.tunnels || []) {
    if (tunnel.dead_end === sector) return `dead end: its tunnel is ${tunnel.length} sectors long`;
    const step = tunnel.sectors.find((s) => s.sector === sector);
    if (step)
      return `in the tunnel of dead end ${tunnel.dead_end}${step.back_door ? " (a back door)" : ""}`;
  }
  return "not in a tunnel";
}

const distance = (n) => (n === null ? "no known course" : n === 1 ? "1 warp" : `${n} warps`);

// Fills box with the panel of record (one entry of the sector answer's
// sectors), starDock the answer's Star Dock. actions: {pick(sector),
// courseFrom, courseTo, avoid, local, nearestPort, close}; avoided: whether
// the sector is avoided now.
export function showPanel(box, record, starDock, actions, options = {}) {
  const rows = [];
  const row = (name, ...value) =>
    rows.push(el("dt", { textContent: name }), el("dd", {}, ...value));
  if (!record.explored) row("explored", "no: no warps out of it are known");
  if (record.port_class) {
    const goods = record.trading
      ? Object.entries(record.trading)
          .map(([good, t]) => `${good} ${t.amount} at ${t.percent}%`)
          .join(", ")
      : "";
    row("port", el("strong", { textContent: record.port_class }), goods ? ` ${goods}` : "");
  }
  if (record.note) row("note", record.note);
  row("warps out", warpList(record.warps_out, record.warps_in, actions.pick, "\u2192"));
  row("warps in", warpList(record.warps_in, record.warps_out, actions.pick, "\u2190"));
  if (starDock) {
    row(
      "Star Dock",
      record.sector === starDock
        ? "here"
        : `${distance(record.to_star_dock)} to it, ${distance(record.from_star_dock)} from it (`,
      record.sector === starDock ? null : sectorLink(starDock, actions.pick),
      record.sector === starDock ? null : ")",
    );
  }
  const tunnel = tunnelWords(record.sector, options.deadends);
  if (tunnel) row("tunnel", tunnel);
  if (record.bubble) {
    row(
      "bubble",
      `${record.bubble.kind}, behind gate `,
      sectorLink(record.bubble.gate, actions.pick),
    );
  }
  const marks = record.marks
    .map((m) => (MARK_WORDS[m] === undefined ? m : MARK_WORDS[m]))
    .filter(Boolean);
  if (marks.length) row("marks", marks.join(", "));
  const button = (text, key, run, title) => {
    const b = el("button", { type: "button", textContent: text, title: title || "" });
    b.dataset.action = key;
    b.addEventListener("click", run);
    return b;
  };
  box.replaceChildren(
    el(
      "div",
      { className: "panel-head" },
      el("h2", { textContent: `Sector ${record.sector}` }),
      button("\u00d7", "close", actions.close, "Close the panel (Escape)"),
    ),
    el("p", { className: "description", textContent: record.description }),
    el("dl", {}, ...rows),
    el(
      "div",
      { className: "actions" },
      button("Course from here", "course-from", actions.courseFrom, "Then click where to"),
      button("Course to here", "course-to", actions.courseTo),
      button(options.avoided ? "Stop avoiding" : "Avoid", "avoid", actions.avoid, "Avoid (a)"),
      button("Local view", "local", actions.local, "Local view (l)"),
      button("Nearest port", "nearest-port", actions.nearestPort, "Nearest port of any class (n)"),
    ),
  );
  box.hidden = false;
}
