// The "changes since opened" overlay: what changed in the database since
// the server first read it (/api/changes, the diff command's answer),
// marked on the map and listed in a panel of its own, each entry going to
// its sector when clicked.

import { COLOURS } from "./palette.js";

// One colour of the palette, filled and ringed, with its sector's number.
const CHANGE_COLOUR = COLOURS["changed since opened"];
const CHANGE_RING = COLOURS["changed since opened"];

const quoted = (text) => `\u201c${text}\u201d`;
const classText = (code) => code ?? "no port";
const marksText = (marks) => (marks.length ? marks.join(", ") : "none");
const known = (sector) => sector ?? "unknown";

// Returns the line a change is listed with, its sector left out.
function describe(change) {
  const back = change.both_ways ? " and back" : "";
  switch (change.change) {
    case "star_dock_moved":
      return `Star Dock moved from ${known(change.from)} to ${known(change.to)}`;
    case "explored":
      return "explored";
    case "no_longer_explored":
      return "no longer explored";
    case "warp_added":
      return `warp added to ${change.to}${back}`;
    case "warp_removed":
      return `warp removed to ${change.to}${back}`;
    case "port_class":
      return `port class ${classText(change.from)} to ${classText(change.to)}`;
    case "port_added":
      return "port added";
    case "port_removed":
      return "port removed";
    case "port_figure":
      return `port ${change.good} ${change.figure.replace("_", " ")} ${change.from} to ${change.to}`;
    case "marks":
      return `marks ${marksText(change.from)} to ${marksText(change.to)}`;
    case "note_added":
      return `note added: ${quoted(change.text)}`;
    case "note_changed":
      return `note changed from ${quoted(change.from)} to ${quoted(change.to)}`;
    case "note_removed":
      return `note removed: ${quoted(change.text)}`;
    default:
      return change.change;
  }
}

// Returns the sector a change is shown at: its own, or the Star Dock's new
// place (its old one when it has none); null when neither is known.
function sectorOf(change) {
  if (change.change === "star_dock_moved") return change.to ?? change.from;
  return change.sector;
}

// Returns the entries of a diff answer, {sector, change, text}, in its order.
function entriesOf(answer) {
  return (answer.changes || []).map((change) => {
    const sector = sectorOf(change);
    return {
      sector,
      change: change.change,
      text: sector === null ? describe(change) : `${sector}: ${describe(change)}`,
    };
  });
}

export const CHANGES_OVERLAY = {
  id: "changes",
  label: "Changes since opened",
  on: false,
  question: "/api/changes",
  prepare: (answer) => {
    const entries = entriesOf(answer);
    return { entries, sectors: new Set(entries.map((e) => e.sector).filter((s) => s !== null)) };
  },
  // Ringed and labelled, so that the colour is not the only sign.
  mark: (s, changed) =>
    changed.sectors.has(s.sector)
      ? {
          color: CHANGE_COLOUR,
          size: 8,
          zIndex: 3,
          backdropVisibility: "visible",
          backdropArea: "node",
          backdropColor: CHANGE_RING,
          backdropPadding: 3,
          backdropCornerRadius: 0,
          backdropShadowBlur: 0,
          backdropShadowColor: "#00000000",
          labelVisibility: "visible",
        }
      : null,
  legend: (changed) => [
    {
      color: CHANGE_RING,
      ring: true,
      text:
        changed && changed.entries
          ? `changed since opened (${changed.entries.length})`
          : "changed since opened",
    },
  ],
};

// Returns the overlay's prepared answer when it is on, or null.
function shownData(state) {
  return state.overlays.includes(CHANGES_OVERLAY.id)
    ? state.overlayData.get(CHANGES_OVERLAY.id) || null
    : null;
}

// Returns the entries listed, [{sector, change, text}], or null while the
// overlay is off or its answer not in.
export function changesState(state) {
  const data = shownData(state);
  return data && data.entries ? data.entries.map((e) => ({ ...e })) : null;
}

let panel = null;
let shown; // the prepared answer the panel lists

function makePanel() {
  const section = document.createElement("section");
  section.id = "changes";
  const heading = document.createElement("h2");
  heading.textContent = "Changes since opened";
  const note = document.createElement("p");
  note.id = "changes-note";
  const list = document.createElement("ol");
  list.id = "changes-list";
  list.style.paddingLeft = "1.2em";
  section.append(heading, note, list);
  const legend = document.getElementById("legend");
  const after = (legend && legend.closest("section")) || document.getElementById("overlays");
  if (after) after.after(section);
  else document.body.append(section);
  return section;
}

// Lists the changes while the overlay is on; clicking an entry calls
// pick(sector). Made again only when the answer changed.
export function showChanges(state, pick) {
  const data = shownData(state);
  if (!panel) panel = makePanel();
  panel.hidden = !data;
  if (data === shown) return;
  shown = data;
  const list = panel.querySelector("#changes-list");
  const note = panel.querySelector("#changes-note");
  list.replaceChildren();
  if (!data) return;
  if (data.error) {
    note.textContent = `Not available (${data.error})`;
    return;
  }
  note.textContent = data.entries.length
    ? "Click one to go to its sector."
    : "Nothing changed since the server first read the file.";
  for (const entry of data.entries) {
    const item = document.createElement("li");
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = entry.text;
    button.style.textAlign = "left";
    if (entry.sector === null) button.disabled = true;
    else button.addEventListener("click", () => pick(entry.sector));
    item.append(button);
    list.append(item);
  }
}
