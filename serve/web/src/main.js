// The web map of halcyra-chart serve: the universe drawn by sigma.js from
// the server's layout, the sector panel, the questions asked from a
// sector, courses and routes, overlays, the local view, the keyboard, and
// the view's state in the address. window.halcyraMap is the interface the
// browser tests read.
import Graph from "graphology";
import Sigma from "sigma";
import { extremityArrow } from "sigma/rendering";
import { OVERLAYS, PAIR_COLOUR, findOverlay } from "./overlays.js";
import { changesState, showChanges } from "./changes.js";
import { readUrlState, writeUrlState } from "./url_state.js";
import { COLOURS, palette } from "./palette.js";
import { drawMarks } from "./marks_layer.js";
import { showPanel } from "./panel.js";
import {
  NEAREST_KINDS,
  nearestQuestion,
  findQuestion,
  pairsQuestion,
  everyCourseQuestion,
  avoiding,
  markText,
} from "./questions.js";
import { KEY_SHEET } from "./keys.js";
import { Minimap } from "./minimap.js";
import { drawRoughPicture, roughLayout } from "./rough_layout.js";
import { rasterWhileMoving } from "./moving_raster.js";
import { HitIndex } from "./hit_index.js";

const $ = (id) => document.getElementById(id);
const EDGE_COLOUR = COLOURS["warp both ways"];
const ONE_WAY_COLOUR = COLOURS["one-way warp"];
const NODE_COLOUR = COLOURS.sector;
// Above this many sectors labels are fewer and wait for a closer view.
const LARGE_MAP = 3000;

const initial = readUrlState(
  location.hash,
  OVERLAYS.map((o) => o.id),
);
const knownOverlays = (ids) => ids.filter((id) => findOverlay(id) !== undefined);
const state = {
  version: 0,
  sectors: new Map(), // sector -> its record of the map document
  starDock: null,
  selected: initial.selected.slice(0, 2),
  course: null, // the sectors of the course or route drawn, or null
  route: null, // the stops of the route drawn, in its order, or null
  routeAsked: null, // {stops, bestOrder, back} of the route asked, or null
  courses: null, // the other shortest courses drawn thin, or null
  avoid: initial.avoid,
  avoidMarked: initial.avoidMarked, // the standing avoid mark, or null
  overlays: initial.overlays
    ? knownOverlays(initial.overlays)
    : OVERLAYS.filter((o) => o.on).map((o) => o.id),
  overlayData: new Map(), // id -> prepared data, or {error}
  hovered: null,
  found: null,
  panel: initial.panel || null,
  panelRecord: null,
  answer: null, // {question, sectors, links, ranked, entries, summary}
  around: initial.around || null,
  depth: initial.depth || 2,
  local: null, // {centre, depth, sectors: Set, warps, beyond}
  warning: null,
  rough: false, // drawn with the page's quick layout while the server lays out
};

const graph = new Graph({ type: "mixed", multi: true });
let renderer = null;
let minimap = null;
let renders = 0; // the frames sigma has drawn, for measuring
let hits = null; // the sectors' places, for finding the one under the pointer
let resolveReady;
const ready = new Promise((resolve) => {
  resolveReady = resolve;
});
let resolveFirstPicture;
const firstPicture = new Promise((resolve) => {
  resolveFirstPicture = resolve;
});

async function fetchJson(path) {
  const response = await fetch(path, { cache: "no-store" });
  const text = await response.text();
  if (!response.ok) throw new Error(text.trim() || `${response.status} ${response.statusText}`);
  return JSON.parse(text);
}

// ---- drawing ----------------------------------------------------------

// The Star Dock and sector 1 are marked last, so that no other overlay
// hides them.
const MARKING_ORDER = [
  ...OVERLAYS.filter((o) => o.id !== "stardock"),
  ...OVERLAYS.filter((o) => o.id === "stardock"),
];

function overlayMark(record) {
  let mark = null;
  for (const overlay of MARKING_ORDER) {
    if (!overlay.mark || !state.overlays.includes(overlay.id)) continue;
    const data = state.overlayData.get(overlay.id);
    if (overlay.question && (!data || data.error)) continue;
    const found = overlay.mark(record, data);
    if (found) mark = { ...mark, ...found };
  }
  return mark;
}

// The fill of a sector tells its overlays only: selection, course and the
// rest are drawn above it by the marks layer.
function nodeReducer(node) {
  const record = state.sectors.get(Number(node));
  const shown = { color: NODE_COLOUR, size: 4, zIndex: 0 };
  const mark = record && overlayMark(record);
  if (mark) Object.assign(shown, mark);
  if (state.hovered === Number(node))
    Object.assign(shown, { size: shown.size + 3, labelVisibility: "visible" });
  return shown;
}

// Sigma passes the edge's display data, then its attributes. A one-way
// warp ends in an arrow at the sector it leads to; one both ways is a line.
function edgeReducer(edge, data, attributes) {
  if (attributes.kind === "pair") {
    return state.overlays.includes("pairs")
      ? { color: PAIR_COLOUR, size: 2, zIndex: 2, head: "none" }
      : { visibility: "hidden" };
  }
  const head = attributes.bothWays ? "none" : "arrow";
  return { color: attributes.bothWays ? EDGE_COLOUR : ONE_WAY_COLOUR, size: 1, head };
}

function addPairLinks() {
  graph.forEachEdge((edge, attributes) => {
    if (attributes.kind === "pair") graph.dropEdge(edge);
  });
  const pairs = findOverlay("pairs");
  const data = state.overlayData.get("pairs");
  if (!data || data.error) return;
  for (const [a, b] of pairs.links(data.raw)) {
    if (graph.hasNode(String(a)) && graph.hasNode(String(b))) {
      graph.addUndirectedEdgeWithKey(`p${a}_${b}`, String(a), String(b), { kind: "pair" });
    }
  }
}

// A sector's label: its number, and its port class letters, so that a port
// is told by more than its colour once the view is close enough for labels.
const sectorLabel = (s) => (s.port_class ? `${s.sector} ${s.port_class}` : String(s.sector));

// Replaces the drawn graph with the map document's sectors and warps.
function drawDocument(doc) {
  state.sectors = new Map(doc.sectors.map((s) => [s.sector, s]));
  const dock = doc.sectors.find((s) => s.marks.includes("star_dock"));
  state.starDock = dock ? dock.sector : null;
  graph.clear();
  for (const s of doc.sectors) {
    graph.addNode(String(s.sector), {
      x: s.x,
      y: s.y,
      size: 3,
      label: sectorLabel(s),
      color: NODE_COLOUR,
    });
  }
  for (const w of doc.warps) {
    const attributes = {
      from: w.from,
      to: w.to,
      bothWays: w.both_ways,
      color: EDGE_COLOUR,
      size: 0.6,
      kind: "warp",
    };
    if (w.both_ways) {
      graph.addUndirectedEdgeWithKey(`w${w.from}_${w.to}`, String(w.from), String(w.to), {
        ...attributes,
        type: "line",
      });
    } else {
      graph.addDirectedEdgeWithKey(`w${w.from}_${w.to}`, String(w.from), String(w.to), {
        ...attributes,
        type: "arrow",
      });
    }
  }
  addPairLinks();
}

// Returns the warps of sector: {out, into}, the sectors its warps lead to
// and those whose warps lead to it.
function warpsOf(sector) {
  const out = [];
  const into = [];
  const node = String(sector);
  if (!graph.hasNode(node)) return { out, into };
  graph.forEachEdge(node, (edge, a, source, target) => {
    if (a.kind !== "warp") return;
    const other = Number(source === node ? target : source);
    if (a.bothWays || source === node) out.push(other);
    if (a.bothWays || target === node) into.push(other);
  });
  return { out, into };
}

// The sector in focus: the one hovered, else the one of the panel.
function focus() {
  const sector = state.hovered ?? state.panel;
  if (sector === null || !graph.hasNode(String(sector))) return null;
  return { sector, ...warpsOf(sector) };
}

function highlighted() {
  const f = focus();
  if (f) return [...new Set([f.sector, ...f.out, ...f.into])];
  return state.local ? [...state.local.sectors] : [];
}

// Where sector is in the viewport, and in the framed graph (the camera's
// coordinates), from its place in the layout; null when it is not drawn.
function viewportOf(sector) {
  const node = String(sector);
  return graph.hasNode(node) ? renderer.graphToViewport(graph.getNodeAttributes(node)) : null;
}

function framedOf(sector) {
  const p = viewportOf(sector);
  return p && renderer.viewportToFramedGraph(p);
}

const marksCanvas = () => $("marks");

function drawMarksLayer() {
  const canvas = marksCanvas();
  if (!renderer || !canvas) return;
  const box = $("map");
  const ratio = window.devicePixelRatio || 1;
  const [width, height] = [box.clientWidth, box.clientHeight];
  if (canvas.width !== Math.round(width * ratio) || canvas.height !== Math.round(height * ratio)) {
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
  }
  const ctx = canvas.getContext("2d");
  ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
  ctx.clearRect(0, 0, width, height);
  const at = viewportOf;
  const shown = (sector) =>
    renderer.getNodeDisplayData(String(sector)) || { color: NODE_COLOUR, size: 4 };
  drawMarks(ctx, {
    width,
    height,
    at,
    shown,
    sector: (s) => state.sectors.get(s),
    focus: focus(),
    local: state.local,
    course: state.course,
    route: state.route,
    courses: state.courses,
    answer: state.answer,
    selected: state.selected,
    found: state.found,
    avoid: state.avoid,
  });
  drawOrientation();
}

function refresh() {
  if (renderer) renderer.refresh();
  drawMarksLayer();
  writeLegend();
  showChanges(state, centreOnSector);
  saveUrl();
}

// Redraws the marks alone: hovering and selecting need no redraw of the map.
function refreshMarks() {
  drawMarksLayer();
  saveUrl();
}

// ---- legend and overlays ------------------------------------------------

// The lines of the legend that are always on: the kinds of warp, plain
// sectors, and the marks of the course, the selection and the focus.
function alwaysLegend() {
  const line = (name, extra = {}) => ({ color: COLOURS[name], text: name, ...extra });
  return [
    line("sector", { text: "sector, no port shown" }),
    line("warp both ways", { line: true }),
    line("one-way warp", {
      text: "one-way warp (arrow to where it leads)",
      line: true,
      arrow: true,
    }),
    line("course", { text: "course or route (arrows, numbered stops)", line: true, arrow: true }),
    line("course start", { ring: true }),
    line("course end", { ring: true }),
    line("selected", { text: "selected (ring)", ring: true }),
    line("found", { text: "found by the search (dashed ring)", ring: true }),
    line("avoided", { text: "avoided (cross)" }),
    line("warp out", { text: "warp out of the sector in focus", line: true }),
    line("warp in", { text: "warp into it", line: true }),
    line("answer", { text: "answer to a question (ring)", ring: true }),
  ];
}

function legendLine(entry) {
  const li = document.createElement("li");
  const swatch = document.createElement("span");
  swatch.className = ["swatch", entry.line && "line", entry.arrow && "arrow", entry.ring && "ring"]
    .filter(Boolean)
    .join(" ");
  swatch.style.background = entry.ring ? "transparent" : entry.color;
  if (entry.ring) swatch.style.borderColor = entry.color;
  li.append(swatch, document.createTextNode(entry.text));
  return li;
}

function writeLegend() {
  const legend = $("legend");
  legend.replaceChildren(...alwaysLegend().map(legendLine));
  for (const overlay of OVERLAYS) {
    if (!state.overlays.includes(overlay.id)) continue;
    const data = state.overlayData.get(overlay.id);
    if (data && data.error) {
      const li = document.createElement("li");
      li.dataset.overlay = overlay.id;
      li.textContent = `${overlay.label}: not available (${data.error})`;
      legend.append(li);
      continue;
    }
    for (const entry of overlay.legend(data)) {
      const li = legendLine(entry);
      li.dataset.overlay = overlay.id;
      legend.append(li);
    }
  }
  const avoided = [
    ...(state.avoid.length ? [state.avoid.join(", ")] : []),
    ...(state.avoidMarked ? [markText(state.avoidMarked)] : []),
  ];
  $("avoid").textContent = avoided.length ? `Avoiding: ${avoided.join("; ")}` : "";
}

function buildOverlayControls() {
  const box = $("overlays");
  for (const overlay of OVERLAYS) {
    const label = document.createElement("label");
    const input = document.createElement("input");
    input.type = "checkbox";
    input.id = `overlay-${overlay.id}`;
    input.checked = state.overlays.includes(overlay.id);
    input.addEventListener("change", () => setOverlay(overlay.id, input.checked));
    label.append(input, document.createTextNode(` ${overlay.label}`));
    box.append(label);
  }
}

async function loadOverlay(overlay) {
  if (!overlay.question || state.overlayData.has(overlay.id)) return;
  try {
    const raw = await fetchJson(overlay.question);
    const prepared = overlay.prepare ? overlay.prepare(raw) : {};
    state.overlayData.set(overlay.id, Object.assign(prepared, { raw }));
  } catch (error) {
    state.overlayData.set(overlay.id, { error: error.message });
  }
  if (overlay.id === "pairs") addPairLinks();
}

async function setOverlay(id, on) {
  clearMessage();
  state.overlays = OVERLAYS.map((o) => o.id).filter((o) =>
    o === id ? on : state.overlays.includes(o),
  );
  const input = $(`overlay-${id}`);
  if (input) input.checked = on;
  if (on) await loadOverlay(findOverlay(id));
  refresh();
}

// The footer line: the sector hovered, or the message of the last action,
// which the next action clears.
function showInfo(text) {
  $("info").textContent = text;
}

function clearMessage() {
  showInfo("");
}

// ---- the panel ----------------------------------------------------------

const sectorAnswers = new Map(); // "version:sector" -> the sector answer

async function sectorAnswer(sector) {
  const key = `${state.version}:${sector}`;
  if (!sectorAnswers.has(key)) sectorAnswers.set(key, fetchJson(`/api/sector/${sector}`));
  try {
    return await sectorAnswers.get(key);
  } catch (error) {
    sectorAnswers.delete(key);
    throw error;
  }
}

const panelActions = {
  pick: (sector) => pickSector(sector),
  close: () => closePanel(),
  courseFrom: () => {
    state.selected = [state.panel];
    state.routeAsked = null;
    askCourse();
  },
  courseTo: () => {
    const from = state.selected.find((s) => s !== state.panel);
    if (from === undefined) {
      showInfo(
        `No sector to start from: press "Course from here" on one first, then "Course to here" on ${state.panel}.`,
      );
      return;
    }
    state.selected = [from, state.panel];
    state.routeAsked = null;
    askCourse();
  },
  avoid: () => toggleAvoid(state.panel),
  local: () => setLocal(state.panel, Number($("depth").value)),
  nearestPort: () => askNearest(),
};

async function openPanel(sector) {
  state.panel = sector;
  const box = $("panel");
  try {
    const answer = await sectorAnswer(sector);
    if (state.panel !== sector) return;
    state.panelRecord = answer.sectors[0];
    if (state.overlays.includes("deadends") || !state.overlayData.has("deadends"))
      await loadOverlay(findOverlay("deadends"));
    if (state.panel !== sector) return;
    showPanel(box, answer.sectors[0], answer.star_dock, panelActions, {
      avoided: state.avoid.includes(sector),
      deadends: state.overlayData.get("deadends"),
    });
    // A side panel folded for a small window, not by the player, opens.
    if (document.body.classList.contains("side-folded") && !sideFoldedByPlayer) showSide(true);
  } catch (error) {
    state.panelRecord = null;
    box.replaceChildren(document.createTextNode(`Sector ${sector}: ${error.message}`));
    box.hidden = false;
  }
  refreshMarks();
}

function closePanel() {
  state.panel = null;
  state.panelRecord = null;
  $("panel").hidden = true;
  refreshMarks();
}

function redrawPanel() {
  if (state.panel !== null) openPanel(state.panel);
}

// ---- questions ----------------------------------------------------------

// The sector questions start from: the panel's, else the last selected.
function questionSector() {
  return state.panel ?? state.selected[state.selected.length - 1] ?? null;
}

async function ask(question) {
  clearMessage();
  $("answer-title").textContent = `${question.question}\u2026`;
  try {
    const raw = await fetchJson(question.path);
    state.answer = { question: question.question, ...question.read(raw) };
    if (state.answer.courses && state.answer.courses.length) {
      state.courses = state.answer.courses.slice(1);
      state.course = state.answer.courses[0];
      state.route = null;
    }
  } catch (error) {
    state.answer = {
      question: question.question,
      sectors: [],
      links: [],
      entries: [],
      summary: error.message,
    };
  }
  writeAnswers();
  refreshMarks();
}

function writeAnswers() {
  const list = $("answers");
  if (!state.answer) {
    $("answer-title").textContent = "";
    list.replaceChildren();
    return;
  }
  $("answer-title").textContent = `${state.answer.question}: ${state.answer.summary}`;
  list.replaceChildren(
    ...state.answer.entries.map((entry) => {
      const li = document.createElement("li");
      const button = document.createElement("button");
      button.type = "button";
      button.className = "answer";
      button.textContent = entry.text;
      button.addEventListener("click", () => {
        if (entry.course) {
          state.course = entry.course;
          state.courses = state.answer.courses.filter((c) => c !== entry.course);
          $("course").textContent = `Course ${entry.course.join(" > ")}`;
          refreshMarks();
          zoomTo(entry.course);
        } else if (entry.centre) {
          centreOnSector(entry.sectors[0]);
        } else {
          pickSector(entry.sectors[0]);
        }
      });
      li.append(button);
      return li;
    }),
  );
}

// The conditions the question form holds.
function conditions() {
  return {
    kind: $("nearest-kind").value,
    minAmount: $("min-amount").value,
    deadEnd: $("cond-dead-end").checked,
    fighters: $("cond-fighters").checked,
    lane: $("cond-lane").checked,
    note: $("cond-note").checked ? $("cond-note-text").value : null,
  };
}

// The message for conditions the page does not ask about, or null.
function conditionsRefused(asked) {
  return asked.note === ""
    ? "Type the text the note contains (a sector's note matches in either case)."
    : null;
}

function askNearest() {
  const from = questionSector();
  if (from === null) return showInfo("Select a sector first: the question starts from it.");
  const asked = conditions();
  const refused = conditionsRefused(asked);
  if (refused) return showInfo(refused);
  return ask(nearestQuestion(asked, from, state.avoid, state.avoidMarked));
}

function askFind() {
  const asked = conditions();
  const refused = conditionsRefused(asked);
  if (refused) return showInfo(refused);
  return ask(findQuestion(asked));
}

function askPairs() {
  const from = questionSector();
  if (from === null) return showInfo("Select a sector first: the question starts from it.");
  const within = Number($("pairs-within").value);
  if (!Number.isInteger(within) || within < 1)
    return showInfo(`'${$("pairs-within").value}' is not a number of warps.`);
  return ask(pairsQuestion(from, within, state.avoid, state.avoidMarked));
}

function askEveryCourse() {
  if (state.selected.length !== 2)
    return showInfo(
      "Every shortest course: select the two ends first (click one sector, then another).",
    );
  return ask(
    everyCourseQuestion(state.selected[0], state.selected[1], state.avoid, state.avoidMarked),
  );
}

function clearAnswer() {
  state.answer = null;
  state.courses = null;
  writeAnswers();
}

// ---- courses and routes -----------------------------------------------

function courseText(answer) {
  const courses =
    answer.shortest_courses === 1
      ? "1 shortest course"
      : `${answer.shortest_courses}${answer.shortest_courses_saturated ? " or more" : ""} shortest courses`;
  return `Course from ${answer.from} to ${answer.to}: ${answer.length} warps, ${courses}\n${answer.sectors.join(" > ")}`;
}

// Returns why there is no course from one sector to another.
async function noCourseReason(from, to, avoid, mark) {
  try {
    const answer = await fetchJson(`/api/sector/${from},${to}`);
    const [a, b] = answer.sectors;
    if (!a.explored || !a.warps_out.length)
      return `No course: sector ${from} is unexplored: no warps out of it are known.`;
    if (!b.warps_in.length) return `No course: no known warp leads into sector ${to}.`;
    if (avoid.length || mark) {
      const free = await fetchJson(`/api/course?from=${from}&to=${to}`);
      const what = [...(avoid.length ? [avoid.join(", ")] : []), ...(mark ? [markText(mark)] : [])];
      if (free.sectors.length)
        return `No course from ${from} to ${to} avoiding ${what.join("; ")}: every known course passes an avoided sector.`;
    }
    return `No course: the known warps out of sector ${from} never reach sector ${to}.`;
  } catch (error) {
    return `No course from ${from} to ${to} (${error.message}).`;
  }
}

async function askCourse() {
  state.courses = null;
  if (state.selected.length !== 2) {
    state.course = null;
    state.route = null;
    $("course").textContent = state.selected.length
      ? `From ${state.selected[0]}: click where to.`
      : "";
    $("show-course").hidden = true;
    refreshMarks();
    return;
  }
  const [from, to] = state.selected;
  const avoid = avoiding(state.avoid, state.avoidMarked);
  try {
    const answer = await fetchJson(`/api/course?from=${from}&to=${to}${avoid}`);
    if (JSON.stringify(state.selected) !== JSON.stringify([from, to])) return;
    state.course = answer.sectors && answer.sectors.length ? answer.sectors : null;
    state.route = null;
    $("course").textContent = state.course
      ? courseText(answer)
      : await noCourseReason(from, to, state.avoid, state.avoidMarked);
  } catch (error) {
    state.course = null;
    $("course").textContent = error.message;
  }
  $("show-course").hidden = !state.course;
  refreshMarks();
}

const warpsText = (n) => (n === 1 ? "1 warp" : `${n} warps`);

// The route as the route command lists it: the stops in their order, then
// each leg.
function routeText(answer) {
  const avoiding = answer.avoid.length ? ` avoiding ${answer.avoid.join(", ")}` : "";
  if (answer.length === null) {
    const blocked = answer.legs.findIndex((leg) => leg.length === null);
    if (blocked < 0)
      return `No route through ${answer.stops.join(", ")}${answer.back ? " and back" : ""}${avoiding}.`;
    const leg = answer.legs[blocked];
    return `No known course for leg ${blocked + 1}, from ${leg.from} to ${leg.to}${avoiding}.`;
  }
  const stops = answer.back ? [...answer.stops, answer.stops[0]] : answer.stops;
  const lines = [
    `Route ${stops.join(" > ")}${avoiding}${answer.best_order ? ", in the best order" : ""}: ${warpsText(answer.length)}`,
  ];
  for (const leg of answer.legs)
    lines.push(`${leg.from} to ${leg.to}, ${warpsText(leg.length)}: ${leg.sectors.join(" > ")}`);
  return lines.join("\n");
}

// Returns the sectors of a route's legs one after the other, each stop once.
function routeSectors(answer) {
  if (answer.length === null) return null;
  const sectors = [];
  for (const leg of answer.legs)
    sectors.push(...(sectors.length ? leg.sectors.slice(1) : leg.sectors));
  return sectors;
}

async function askRoute(asked) {
  let query = `/api/route?stops=${asked.stops.join(",")}`;
  if (asked.bestOrder) query += "&best_order=1";
  if (asked.back) query += "&back=1";
  query += avoiding(state.avoid, state.avoidMarked);
  state.selected = [];
  state.routeAsked = asked;
  state.courses = null;
  try {
    const answer = await fetchJson(query);
    if (state.routeAsked !== asked) return;
    state.course = routeSectors(answer);
    state.route = state.course
      ? answer.back
        ? [...answer.stops, answer.stops[0]]
        : answer.stops
      : null;
    $("course").textContent = routeText(answer);
  } catch (error) {
    state.course = null;
    state.route = null;
    $("course").textContent = error.message;
  }
  $("show-course").hidden = !state.course;
  refreshMarks();
}

function submitRoute(event) {
  event.preventDefault();
  clearMessage();
  const text = $("stops").value.replace(/\s+/g, "");
  const stops = text.split(",").map(Number);
  if (!text || stops.some((s) => !Number.isInteger(s) || s < 1)) {
    $("course").textContent = `'${$("stops").value}' is not a list of sectors separated by commas.`;
    state.course = null;
    state.route = null;
    state.routeAsked = null;
    refreshMarks();
    return;
  }
  askRoute({ stops, bestOrder: $("best-order").checked, back: $("back").checked });
}

function clearCourse() {
  state.selected = [];
  state.course = null;
  state.route = null;
  state.routeAsked = null;
  state.found = null;
  $("course").textContent = "";
  $("show-course").hidden = true;
  clearAnswer();
  closePanel();
}

// A click, or Enter on the sector found: the panel opens on it, and it is
// the end of a course when one sector was selected before.
function pickSector(sector) {
  clearMessage();
  state.selected =
    state.selected.length === 1 && state.selected[0] !== sector
      ? [state.selected[0], sector]
      : [sector];
  state.routeAsked = null;
  askCourse();
  openPanel(sector);
}

function toggleAvoid(sector) {
  clearMessage();
  if (sector === null || sector === undefined)
    return showInfo("Select a sector first: a click, or Enter on the one found.");
  state.avoid = state.avoid.includes(sector)
    ? state.avoid.filter((s) => s !== sector)
    : [...state.avoid, sector];
  return afterAvoidChange();
}

// Shows the standing avoid mark in its controls.
function showAvoidMarked() {
  const mark = state.avoidMarked;
  $("avoid-marked").value = !mark ? "" : mark.startsWith("note:") ? "note" : mark;
  if (mark && mark.startsWith("note:")) $("avoid-note").value = mark.slice("note:".length);
}

// Takes the standing avoid mark from its controls.
function setAvoidMarked() {
  clearMessage();
  const chosen = $("avoid-marked").value;
  state.avoidMarked = chosen === "note" ? `note:${$("avoid-note").value}` : chosen || null;
  afterAvoidChange();
}

function afterAvoidChange() {
  writeLegend();
  saveUrl();
  if (state.routeAsked) askRoute(state.routeAsked);
  else askCourse();
  redrawPanel();
}

// Selects sector alone and centres the map on it (an entry of the changes
// listed).
function centreOnSector(sector) {
  if (!goToSector(sector)) return;
  state.selected = [];
  pickSector(sector);
}

// ---- hovering ---------------------------------------------------------

async function hoverSector(sector) {
  state.hovered = sector;
  refreshMarks();
  try {
    const answer = await sectorAnswer(sector);
    if (state.hovered === sector) showInfo(answer.sectors[0].description);
  } catch (error) {
    if (state.hovered === sector) showInfo(error.message);
  }
}

// ---- camera -----------------------------------------------------------

function minRatio() {
  return Math.min(0.2, Math.max(0.01, 3 / Math.sqrt(Math.max(graph.order, 1))));
}

// Moves the camera to show sectors, whole.
function zoomTo(sectors) {
  if (!renderer) return;
  const points = sectors.map(framedOf).filter(Boolean);
  if (!points.length) return;
  const xs = points.map((p) => p.x);
  const ys = points.map((p) => p.y);
  const [minX, maxX, minY, maxY] = [
    Math.min(...xs),
    Math.max(...xs),
    Math.min(...ys),
    Math.max(...ys),
  ];
  const ratio = Math.max(minRatio(), Math.min(1, Math.max(maxX - minX, maxY - minY) * 1.4));
  renderer
    .getCamera()
    .animate({ x: (minX + maxX) / 2, y: (minY + maxY) / 2, ratio }, { duration: 250 });
}

function goToSector(sector) {
  if (!renderer || state.rough) {
    showInfo("The map is being laid out; try again when it is drawn.");
    return false;
  }
  const place = framedOf(sector);
  if (!place) {
    showInfo(`Sector ${sector} is not on this map.`);
    return false;
  }
  state.found = sector;
  renderer
    .getCamera()
    .animate({ x: place.x, y: place.y, ratio: Math.max(minRatio(), 0.15) }, { duration: 250 });
  refreshMarks();
  return true;
}

function fit() {
  if (renderer)
    renderer.getCamera().animate({ x: 0.5, y: 0.5, ratio: 1, angle: 0 }, { duration: 250 });
}

function pan(dx, dy) {
  if (!renderer) return;
  const camera = renderer.getCamera();
  const { x, y, ratio } = camera.getState();
  const clamp = (v) => Math.min(1, Math.max(0, v));
  camera.animate(
    { x: clamp(x + dx * ratio * 0.25), y: clamp(y + dy * ratio * 0.25) },
    { duration: 120 },
  );
}

// Keeps the view on the map: its centre never leaves the framed graph.
function keepOnMap() {
  const camera = renderer.getCamera();
  if (camera.isAnimating()) return;
  const { x, y } = camera.getState();
  const [cx, cy] = [Math.min(1, Math.max(0, x)), Math.min(1, Math.max(0, y))];
  if (cx !== x || cy !== y) camera.setState({ x: cx, y: cy });
}

function drawOrientation() {
  if (!renderer) return;
  const { ratio } = renderer.getCamera().getState();
  $("zoom-level").textContent = `zoom \u00d7${(1 / ratio).toFixed(1)}`;
  if (minimap) {
    const box = $("map");
    minimap.drawView(
      renderer.viewportToFramedGraph({ x: 0, y: 0 }),
      renderer.viewportToFramedGraph({ x: box.clientWidth, y: box.clientHeight }),
    );
  }
}

function resetMinimap() {
  if (!renderer || !minimap) return;
  const points = [];
  graph.forEachNode((node) => points.push(framedOf(node)));
  const top = renderer.viewportToFramedGraph({ x: 0, y: 0 }).y;
  const bottom = renderer.viewportToFramedGraph({ x: 0, y: $("map").clientHeight }).y;
  minimap.setPoints(points, top > bottom);
  drawOrientation();
}

// ---- the address ------------------------------------------------------

let urlTimer = null;
let lastSubject = null;
let appliedHash = null; // the address the page shows, written or applied
// The address keeps the view; a change of what is shown (not of the camera
// alone) is a new entry of the history, so that Back returns to it.
function saveUrl() {
  clearTimeout(urlTimer);
  urlTimer = setTimeout(() => {
    const camera = renderer ? renderer.getCamera().getState() : undefined;
    const view = { ...state, around: state.local ? state.local.centre : null };
    const hash = writeUrlState({
      ...view,
      camera: camera && { x: camera.x, y: camera.y, ratio: camera.ratio },
    });
    const subject = writeUrlState(view);
    if (lastSubject !== null && subject !== lastSubject) history.pushState(null, "", hash);
    else history.replaceState(null, "", hash);
    lastSubject = subject;
    appliedHash = location.hash;
  }, 100);
}

// Moves the page to what the address says (Back, Forward, an address
// pasted into the tab).
async function applyAddress() {
  // A new address comes with both popstate and hashchange: applied once.
  if (location.hash === appliedHash) return;
  appliedHash = location.hash;
  clearTimeout(urlTimer);
  const wanted = readUrlState(
    location.hash,
    OVERLAYS.map((o) => o.id),
  );
  clearMessage();
  state.avoid = wanted.avoid;
  state.avoidMarked = wanted.avoidMarked;
  showAvoidMarked();
  writeLegend();
  const overlays = wanted.overlays ? knownOverlays(wanted.overlays) : state.overlays;
  for (const id of overlays) if (!state.overlays.includes(id)) await loadOverlay(findOverlay(id));
  state.overlays = overlays;
  for (const overlay of OVERLAYS)
    $(`overlay-${overlay.id}`).checked = overlays.includes(overlay.id);
  state.found = null;
  clearAnswer();
  if (wanted.route && wanted.route.stops.length) {
    $("stops").value = wanted.route.stops.join(",");
    $("best-order").checked = wanted.route.bestOrder;
    $("back").checked = wanted.route.back;
    await askRoute(wanted.route);
  } else {
    state.routeAsked = null;
    state.selected = wanted.selected.slice(0, 2);
    await askCourse();
  }
  if (wanted.panel) await openPanel(wanted.panel);
  else closePanel();
  if (wanted.around) await setLocal(wanted.around, wanted.depth || 2, !wanted.camera);
  else if (state.local) leaveLocal(false);
  if (renderer && wanted.camera) renderer.getCamera().setState(wanted.camera);
  lastSubject = writeUrlState({ ...state, around: state.local ? state.local.centre : null });
  refresh();
}

// ---- the local view -----------------------------------------------------

// Shows the sectors within depth warps of centre, named and with stubs to
// the sectors beyond, at their places on the whole map, the rest dimmed.
async function setLocal(centre, depth, moveCamera = true) {
  clearMessage();
  if (!renderer || state.rough)
    return showInfo("The map is being laid out; try again when it is drawn.");
  if (!Number.isInteger(centre) || centre < 1)
    return showInfo(`'${$("around").value}' is not a sector number.`);
  try {
    const doc = await fetchJson(`/api/around/${centre}?depth=${depth}`);
    const sectors = new Set(
      doc.sectors.map((s) => s.sector).filter((s) => graph.hasNode(String(s))),
    );
    const warps = [];
    const beyond = [];
    for (const sector of sectors) {
      graph.forEachEdge(String(sector), (edge, a, source, target) => {
        if (a.kind !== "warp") return;
        const other = Number(source === String(sector) ? target : source);
        if (sectors.has(other)) {
          if (source === String(sector)) warps.push([sector, other]);
        } else if (a.bothWays || source === String(sector)) beyond.push([sector, other]);
      });
    }
    state.local = { centre, depth, sectors, warps, beyond };
    state.around = centre;
    state.depth = depth;
    $("around").value = String(centre);
    $("depth").value = String(depth);
    if (moveCamera) zoomTo([...sectors]);
  } catch (error) {
    showInfo(error.message);
  }
  refreshMarks();
}

function leaveLocal(moveCamera = true) {
  clearMessage();
  state.local = null;
  state.around = null;
  if (moveCamera) fit();
  refreshMarks();
}

// ---- versions ---------------------------------------------------------

const sleep = (ms) =>
  new Promise((resolve) => {
    setTimeout(resolve, ms);
  });

// Draws the page's quick layout of the database's warps while the server
// lays the map out, once: the sectors as dots on a canvas of their own,
// which the map replaces.
async function drawRough() {
  if (renderer || state.rough) return;
  const universe = await fetchJson("/api/export");
  if (renderer) return;
  const doc = roughLayout(universe);
  const canvas = document.createElement("canvas");
  canvas.id = "rough";
  canvas.setAttribute("aria-label", "a quick picture of the sectors while the map is laid out");
  $("map").append(canvas);
  drawRoughPicture(canvas, doc, (s) => {
    const mark = overlayMark(s);
    return mark && mark.color ? mark.color : NODE_COLOUR;
  });
  state.rough = true;
  state.roughSectors = doc.sectors.length;
  writeLegend();
  resolveFirstPicture({ rough: true, sectors: doc.sectors.length });
}

// Returns the map document of the whole universe. While the server lays it
// out (202), says so, draws a quick picture of its own, and asks again.
async function fetchUniverse() {
  let rough = null;
  for (;;) {
    const response = await fetch("/api/universe", { cache: "no-store" });
    const text = await response.text();
    if (!response.ok) throw new Error(text.trim() || `${response.status} ${response.statusText}`);
    const doc = JSON.parse(text);
    if (response.status !== 202) {
      $("progress").hidden = true;
      if (rough) await rough.catch(() => {});
      return doc;
    }
    const { sectors, seconds } = doc.laying_out;
    $("progress").hidden = false;
    $("progress").textContent =
      `Laying out ${sectors.toLocaleString("en")} sectors\u2026 ${seconds} s` +
      (state.rough ? " (a quick picture meanwhile)" : "");
    if (!rough) rough = drawRough().catch(() => {});
    await sleep(500);
  }
}

async function loadMap() {
  const doc = await fetchUniverse();
  state.version = doc.version;
  state.overlayData.clear();
  drawDocument(doc);
  state.rough = false;
  if ($("rough")) $("rough").remove();
  await Promise.all(state.overlays.map((id) => loadOverlay(findOverlay(id))).filter(Boolean));
  if (state.local) {
    const { centre, depth } = state.local;
    await setLocal(centre, depth, false);
  }
}

async function watchVersion() {
  try {
    const answer = await fetchJson("/api/version");
    state.warning = answer.warning;
    $("warning").hidden = !answer.warning;
    $("warning").textContent = answer.warning || "";
    if (answer.version !== state.version) {
      await loadMap();
      if (renderer) renderer.setSetting("minCameraRatio", minRatio());
      if (state.routeAsked) await askRoute(state.routeAsked);
      else if (state.selected.length === 2) await askCourse();
      redrawPanel();
      refresh();
      indexPlaces();
      resetMinimap();
    }
  } catch (error) {
    state.warning = `The server does not answer: ${error.message}`;
    $("warning").hidden = false;
    $("warning").textContent = state.warning;
  }
  setTimeout(watchVersion, 1000);
}

// ---- keys and controls ------------------------------------------------

let sideFoldedByPlayer = false;

function showSide(on, byPlayer = false) {
  if (byPlayer) sideFoldedByPlayer = !on;
  document.body.classList.toggle("side-folded", !on);
  $("side-toggle").setAttribute("aria-expanded", String(on));
  if (renderer)
    setTimeout(() => {
      renderer.resize();
      refresh();
    }, 0);
}

function openKeySheet() {
  const sheet = $("keys");
  if (!sheet.open) sheet.showModal();
}

function writeKeySheet() {
  $("keys-table").replaceChildren(
    ...KEY_SHEET.map(([keys, text]) => {
      const tr = document.createElement("tr");
      const th = document.createElement("th");
      const kbd = document.createElement("kbd");
      kbd.textContent = keys;
      th.append(kbd);
      const td = document.createElement("td");
      td.textContent = text;
      tr.append(th, td);
      return tr;
    }),
  );
}

const typing = (target) =>
  target instanceof HTMLInputElement ||
  target instanceof HTMLSelectElement ||
  target instanceof HTMLTextAreaElement;

function onKey(event) {
  if (event.ctrlKey || event.metaKey || event.altKey) return;
  if ($("keys").open) return;
  if (event.key === "Escape") {
    clearMessage();
    clearCourse();
    return;
  }
  if (typing(event.target)) return;
  const onMap = event.target === $("map") || event.target === document.body;
  const actions = {
    ArrowLeft: () => pan(-1, 0),
    ArrowRight: () => pan(1, 0),
    ArrowUp: () => pan(0, 1),
    ArrowDown: () => pan(0, -1),
    "+": () => renderer && renderer.getCamera().zoomIn({ duration: 200 }),
    "=": () => renderer && renderer.getCamera().zoomIn({ duration: 200 }),
    "-": () => renderer && renderer.getCamera().zoomOut({ duration: 200 }),
    f: fit,
    "/": () => {
      $("search").focus();
      $("search").select();
    },
    a: () => toggleAvoid(questionSector()),
    x: () => {
      state.avoid = [];
      clearMessage();
      afterAvoidChange();
    },
    l: () =>
      questionSector() === null
        ? showInfo("Select a sector first for its local view.")
        : setLocal(questionSector(), Number($("depth").value)),
    w: () => leaveLocal(),
    n: askNearest,
    z: () => (state.course ? zoomTo(state.course) : showInfo("No course or route to zoom to.")),
    p: () => showSide(document.body.classList.contains("side-folded"), true),
    "?": openKeySheet,
  };
  if (event.key === "Enter" && onMap) {
    event.preventDefault();
    if (state.found === null)
      showInfo("No sector found to pick: type its number in the sector field (/) first.");
    else pickSector(state.found);
    return;
  }
  const action = actions[event.key];
  if (!action) return;
  if (event.key.startsWith("Arrow") && !onMap) return;
  event.preventDefault();
  action();
}

function bindControls() {
  $("search-form").addEventListener("submit", (event) => {
    event.preventDefault();
    clearMessage();
    const sector = Number($("search").value.trim());
    if (!Number.isInteger(sector) || sector <= 0)
      return showInfo(`'${$("search").value}' is not a sector number.`);
    if (goToSector(sector)) $("map").focus();
    return undefined;
  });
  $("fit").addEventListener("click", () => {
    clearMessage();
    fit();
  });
  $("zoom-in").addEventListener(
    "click",
    () => renderer && renderer.getCamera().zoomIn({ duration: 200 }),
  );
  $("zoom-out").addEventListener(
    "click",
    () => renderer && renderer.getCamera().zoomOut({ duration: 200 }),
  );
  $("around-form").addEventListener("submit", (event) => {
    event.preventDefault();
    setLocal(Number($("around").value.trim()), Number($("depth").value));
  });
  $("depth").addEventListener("change", () => {
    if (state.local) setLocal(state.local.centre, Number($("depth").value));
  });
  $("whole").addEventListener("click", () => leaveLocal());
  $("route-form").addEventListener("submit", submitRoute);
  $("nearest-kind").replaceChildren(...NEAREST_KINDS.map((k) => new Option(k.text, k.value)));
  $("nearest-form").addEventListener("submit", (event) => {
    event.preventDefault();
    askNearest();
  });
  $("pairs-form").addEventListener("submit", (event) => {
    event.preventDefault();
    askPairs();
  });
  $("ask-find").addEventListener("click", askFind);
  $("avoid-marked").addEventListener("change", setAvoidMarked);
  $("avoid-marked-form").addEventListener("submit", (event) => {
    event.preventDefault();
    if ($("avoid-marked").value !== "note") $("avoid-marked").value = "note";
    setAvoidMarked();
  });
  $("avoid-note").addEventListener("change", () => {
    if ($("avoid-marked").value === "note") setAvoidMarked();
  });
  showAvoidMarked();
  $("every-course").addEventListener("click", askEveryCourse);
  $("show-course").addEventListener("click", () => state.course && zoomTo(state.course));
  $("keys-button").addEventListener("click", openKeySheet);
  $("side-toggle").addEventListener("click", () =>
    showSide(document.body.classList.contains("side-folded"), true),
  );
  document.addEventListener("keydown", onKey);
  window.addEventListener("popstate", applyAddress);
  window.addEventListener("hashchange", applyAddress);
  if (window.innerWidth <= 900) showSide(false);
}

// ---- the pointer --------------------------------------------------------

// Indexes the places of the sectors drawn.
function indexPlaces() {
  const places = [];
  graph.forEachNode((node) => {
    const p = framedOf(node);
    places.push([Number(node), p.x, p.y]);
  });
  hits = new HitIndex(places);
}

// Returns the sector under the viewport point p, or null.
function sectorAt(p) {
  if (!hits) return null;
  const here = renderer.viewportToFramedGraph(p);
  const there = renderer.viewportToFramedGraph({ x: p.x + 10, y: p.y });
  const perPixel = Math.hypot(there.x - here.x, there.y - here.y) / 10;
  return hits.nearest(here, 9 * perPixel);
}

// Hover and click are found in the index of places, not by sigma's picking,
// which waits for a frame to be drawn.
function bindPointer() {
  const box = $("map");
  const where = (event) => {
    const rect = box.getBoundingClientRect();
    return { x: event.clientX - rect.left, y: event.clientY - rect.top };
  };
  let down = null;
  const leave = () => {
    if (state.hovered === null) return;
    state.hovered = null;
    box.style.cursor = "";
    showInfo("");
    refreshMarks();
  };
  box.addEventListener("mousemove", (event) => {
    if (event.buttons) return;
    const sector = sectorAt(where(event));
    if (sector === state.hovered) return;
    if (sector === null) return leave();
    box.style.cursor = "pointer";
    return hoverSector(sector);
  });
  box.addEventListener("mouseleave", leave);
  box.addEventListener("mousedown", (event) => {
    down = where(event);
  });
  box.addEventListener("click", (event) => {
    const p = where(event);
    if (down && Math.hypot(p.x - down.x, p.y - down.y) > 4) return undefined;
    const sector = sectorAt(p);
    if (sector === null) return undefined;
    if (state.rough) return showInfo("The map is being laid out; try again when it is drawn.");
    if (event.altKey) return toggleAvoid(sector);
    return pickSector(sector);
  });
  // Sigma's own hovering reads back each frame drawn: left out.
  const resolver = renderer.internals && renderer.internals.hoverResolver;
  if (resolver) resolver.pointerMoved = () => {};
}

// ---- start ------------------------------------------------------------

function makeRenderer() {
  const large = graph.order > LARGE_MAP;
  renderer = new Sigma(graph, $("map"), {
    primitives: { edges: { extremities: [extremityArrow({ lengthRatio: 7, widthRatio: 5 })] } },
    // The map moves as a picture of its last frame (see moving_raster.js);
    // on a large one labels wait for a closer view.
    settings: {
      itemSizesReference: "screen",
      labelRenderedSizeThreshold: large ? 9 : 7,
      hideEdgesOnMove: true,
      hideLabelsOnMove: true,
      zIndex: true,
      minCameraRatio: minRatio(),
      maxCameraRatio: 1.5,
      labelDensity: large ? 0.5 : 1,
    },
    nodeReducer,
    edgeReducer,
  });
  const marks = document.createElement("canvas");
  marks.id = "marks";
  marks.setAttribute("aria-hidden", "true");
  $("map").append(marks);
  renderer.on("afterRender", () => {
    renders += 1;
    drawMarksLayer();
  });
  rasterWhileMoving(renderer, $("map"), () => {
    renders += 1;
    drawMarksLayer();
  });
  bindPointer();
  const toFit = (event) => {
    event.preventSigmaDefault();
    fit();
  };
  renderer.on("doubleClickStage", toFit);
  renderer.on("doubleClickNode", toFit);
  renderer.getCamera().on("updated", () => {
    keepOnMap();
    saveUrl();
  });
  minimap = new Minimap($("minimap"), (p) =>
    renderer.getCamera().animate({ x: p.x, y: p.y }, { duration: 200 }),
  );
}

async function start() {
  buildOverlayControls();
  bindControls();
  writeKeySheet();
  if (state.around) {
    $("around").value = String(state.around);
    $("depth").value = String(state.depth);
  }
  if (initial.route) {
    $("stops").value = initial.route.stops.join(",");
    $("best-order").checked = initial.route.bestOrder;
    $("back").checked = initial.route.back;
  }
  await loadMap();
  if (!renderer) makeRenderer();
  else renderer.setSetting("minCameraRatio", minRatio());
  if (initial.camera) renderer.getCamera().setState(initial.camera);
  if (initial.route && initial.route.stops.length) await askRoute(initial.route);
  else if (state.selected.length) await askCourse();
  if (state.panel) await openPanel(state.panel);
  if (state.around) await setLocal(state.around, state.depth, !initial.camera);
  refresh();
  await new Promise((resolve) => renderer.once("afterRender", resolve).refresh());
  indexPlaces();
  resolveFirstPicture({ rough: false, sectors: graph.order });
  resetMinimap();
  lastSubject = writeUrlState({ ...state, around: state.local ? state.local.centre : null });
  setTimeout(watchVersion, 1000);
  resolveReady(true);
}

window.halcyraMap = {
  ready,
  // Resolves to {rough, sectors} once the first picture is drawn: rough
  // when it is the page's quick layout, drawn while the server lays out.
  firstPicture,
  // Returns the centre of sector in CSS pixels of the viewport, or null.
  screenPosition(sector) {
    const point = renderer && viewportOf(sector);
    if (!point) return null;
    const box = $("map").getBoundingClientRect();
    return { x: box.left + point.x, y: box.top + point.y };
  },
  // Returns how sector is drawn: {color, size, ringed, rings, label}, or
  // null; rings names the marks drawn around it.
  sectorStyle(sector) {
    const display = renderer && renderer.getNodeDisplayData(String(sector));
    if (!display) return null;
    const rings = [];
    if (state.selected.includes(sector)) rings.push("selected");
    if (state.found === sector) rings.push("found");
    if (state.course && state.course[0] === sector) rings.push("course start");
    if (state.course && state.course[state.course.length - 1] === sector) rings.push("course end");
    if (state.answer && state.answer.sectors.includes(sector)) rings.push("answer");
    if (state.avoid.includes(sector)) rings.push("avoided");
    return {
      color: display.color,
      size: display.size,
      ringed: display.backdropVisibility === "visible",
      rings,
      label: display.label,
    };
  },
  // Returns how the warp between two sectors is drawn: {head, bothWays}
  // (head "arrow" at the sector a one-way warp leads to), or null.
  warp(from, to) {
    const edge =
      graph
        .edges(String(from), String(to))
        .find((e) => graph.getEdgeAttribute(e, "kind") === "warp") ??
      graph
        .edges(String(to), String(from))
        .find((e) => graph.getEdgeAttribute(e, "kind") === "warp");
    const display = edge && renderer.getEdgeDisplayData(edge);
    if (!display) return null;
    return {
      from: Number(graph.source(edge)),
      to: Number(graph.target(edge)),
      head: display.head,
      bothWays: graph.getEdgeAttribute(edge, "bothWays"),
    };
  },
  // Returns the legend's colours by name.
  palette,
  state() {
    const camera = renderer ? renderer.getCamera().getState() : null;
    return {
      selected: [...state.selected],
      course: state.course ? [...state.course] : null,
      route: state.route ? [...state.route] : null,
      courses: state.courses ? state.courses.map((c) => [...c]) : null,
      avoid: [...state.avoid],
      avoidMarked: state.avoidMarked,
      overlays: [...state.overlays],
      hovered: state.hovered,
      version: state.version,
      sectors: state.rough ? state.roughSectors : graph.order,
      found: state.found,
      around: state.local ? state.local.centre : null,
      local: state.local
        ? {
            centre: state.local.centre,
            depth: state.local.depth,
            sectors: [...state.local.sectors].sort((a, b) => a - b),
            beyond: state.local.beyond.map(([, to]) => to),
          }
        : null,
      warning: state.warning,
      rough: state.rough,
      renders,
      // Whether the picture of the last frame stands in for the map, moving.
      raster: Boolean($("raster") && !$("raster").hidden),
      changes: changesState(state), // the changes listed, or null
      moving: renderer ? renderer.getCamera().isAnimating() : false,
      panel: state.panel,
      highlighted: highlighted().sort((a, b) => a - b),
      camera: camera && { x: camera.x, y: camera.y, ratio: camera.ratio },
      answers: state.answer
        ? [
            {
              question: state.answer.question,
              sectors: [...state.answer.sectors],
              find: Boolean(state.answer.find),
              summary: state.answer.summary,
              entries: state.answer.entries.map((e) => e.text),
            },
          ]
        : [],
      message: $("info").textContent,
      side: !document.body.classList.contains("side-folded"),
      // The trade pairs drawn as links.
      pairLinks: renderer
        ? graph.filterEdges(
            (e, a) => a.kind === "pair" && renderer.getEdgeDisplayData(e)?.visibility !== "hidden",
          ).length
        : 0,
    };
  },
};

start().catch((error) => {
  $("warning").hidden = false;
  $("warning").textContent = `The map could not be drawn: ${error.message}`;
});
