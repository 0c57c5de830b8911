// The web map of halcyra-chart serve: the universe drawn by sigma.js from
// the server's layout, courses by click, overlays, the local view, and the
// view's state in the address. window.halcyraMap is the interface the
// browser tests read.
import Graph from "graphology";
import Sigma from "sigma";
import { extremityArrow } from "sigma/rendering";
import { OVERLAYS, PAIR_COLOUR, findOverlay } from "./overlays.js";
import { changesState, showChanges } from "./changes.js";
import { readUrlState, writeUrlState } from "./url_state.js";

const $ = (id) => document.getElementById(id);
const EDGE_COLOUR = "#c5cad3";
const ONE_WAY_COLOUR = "#a3abb9";
const NODE_COLOUR = "#8a93a6";
const COURSE_COLOUR = "#ff7f0e";
// Above this many sectors the map hides its warps and labels while moving.
const LARGE_MAP = 3000;

const initial = readUrlState(location.hash, OVERLAYS.map((o) => o.id));
const state = {
  version: 0,
  sectors: new Map(), // sector -> its record of the map document
  selected: initial.selected.slice(0, 2),
  course: null, // the sectors of the course or route drawn, or null
  route: null, // the stops of the route drawn, in its order, or null
  avoid: initial.avoid,
  overlays: initial.overlays || OVERLAYS.filter((o) => o.on).map((o) => o.id),
  overlayData: new Map(), // id -> prepared data, or {error}
  hovered: null,
  found: null,
  around: initial.around || null,
  depth: initial.depth || 2,
  warning: null,
};

const graph = new Graph({ type: "mixed", multi: true });
let renderer = null;
let courseSteps = new Set();
let resolveReady;
const ready = new Promise((resolve) => { resolveReady = resolve; });

async function fetchJson(path) {
  const response = await fetch(path, { cache: "no-store" });
  const text = await response.text();
  if (!response.ok) throw new Error(text.trim() || `${response.status} ${response.statusText}`);
  return JSON.parse(text);
}

// ---- drawing ----------------------------------------------------------

// The Star Dock and sector 1 are marked last, so that no other overlay
// hides them.
const MARKING_ORDER = [...OVERLAYS.filter((o) => o.id !== "stardock"), ...OVERLAYS.filter((o) => o.id === "stardock")];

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

function nodeReducer(node) {
  const sector = Number(node);
  const record = state.sectors.get(sector);
  const shown = { color: NODE_COLOUR, size: 4, zIndex: 0 };
  const mark = record && overlayMark(record);
  if (mark) Object.assign(shown, mark);
  if (state.course && state.course.includes(sector)) Object.assign(shown, { color: COURSE_COLOUR, size: 6, zIndex: 4 });
  if (state.avoid.includes(sector)) Object.assign(shown, { color: "#555", size: 7, zIndex: 4, label: `${sector} (avoided)`, labelVisibility: "visible" });
  if (state.selected.includes(sector) || state.found === sector) {
    Object.assign(shown, { color: "#000", size: 9, zIndex: 5, labelVisibility: "visible" });
  }
  if (state.hovered === sector) Object.assign(shown, { size: shown.size + 3, labelVisibility: "visible" });
  return shown;
}

// Sigma passes the edge's display data, then its attributes. A one-way
// warp ends in an arrow at the sector it leads to; one both ways is a line.
function edgeReducer(edge, data, attributes) {
  if (attributes.kind === "pair") {
    return state.overlays.includes("pairs") ? { color: PAIR_COLOUR, size: 2, zIndex: 2, head: "none" } : { visibility: "hidden" };
  }
  const head = attributes.bothWays ? "none" : "arrow";
  if (courseSteps.has(`${attributes.from}>${attributes.to}`) || (attributes.bothWays && courseSteps.has(`${attributes.to}>${attributes.from}`))) {
    return { color: COURSE_COLOUR, size: 4, zIndex: 3, head };
  }
  return { color: attributes.bothWays ? EDGE_COLOUR : ONE_WAY_COLOUR, size: 1, head };
}

function addPairLinks() {
  graph.forEachEdge((edge, attributes) => { if (attributes.kind === "pair") graph.dropEdge(edge); });
  const pairs = findOverlay("pairs");
  const data = state.overlayData.get("pairs");
  if (!data || data.error) return;
  for (const [a, b] of pairs.links(data.raw)) {
    if (graph.hasNode(String(a)) && graph.hasNode(String(b))) {
      graph.addUndirectedEdgeWithKey(`p${a}_${b}`, String(a), String(b), { kind: "pair" });
    }
  }
}

// Replaces the drawn graph with the map document's sectors and warps.
function drawDocument(doc) {
  state.sectors = new Map(doc.sectors.map((s) => [s.sector, s]));
  graph.clear();
  for (const s of doc.sectors) {
    graph.addNode(String(s.sector), { x: s.x, y: s.y, size: 3, label: String(s.sector), color: NODE_COLOUR });
  }
  for (const w of doc.warps) {
    const attributes = { from: w.from, to: w.to, bothWays: w.both_ways, color: EDGE_COLOUR, size: 0.6, kind: "warp" };
    if (w.both_ways) {
      graph.addUndirectedEdgeWithKey(`w${w.from}_${w.to}`, String(w.from), String(w.to), { ...attributes, type: "line" });
    } else {
      graph.addDirectedEdgeWithKey(`w${w.from}_${w.to}`, String(w.from), String(w.to), { ...attributes, type: "arrow" });
    }
  }
  addPairLinks();
}

function refresh() {
  courseSteps = new Set();
  if (state.course) {
    for (let i = 1; i < state.course.length; ++i) courseSteps.add(`${state.course[i - 1]}>${state.course[i]}`);
  }
  if (renderer) renderer.refresh();
  writeLegend();
  showChanges(state, pickSector);
  saveUrl();
}

// ---- panels -----------------------------------------------------------

// The lines of the legend that are always on: the two kinds of warp.
const WARP_LEGEND = [{ color: EDGE_COLOUR, text: "warp both ways", line: true },
  { color: ONE_WAY_COLOUR, text: "one-way warp (arrow to where it leads)", line: true, arrow: true }];

function legendLine(entry) {
  const li = document.createElement("li");
  const swatch = document.createElement("span");
  swatch.className = ["swatch", entry.line && "line", entry.arrow && "arrow", entry.ring && "ring"].filter(Boolean).join(" ");
  swatch.style.background = entry.color;
  if (entry.ring) swatch.style.borderColor = entry.color;
  li.append(swatch, document.createTextNode(entry.text));
  return li;
}

function writeLegend() {
  const legend = $("legend");
  legend.replaceChildren(...WARP_LEGEND.map(legendLine));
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
  $("avoid").textContent = state.avoid.length ? `Avoiding: ${state.avoid.join(", ")}` : "";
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
  state.overlays = OVERLAYS.map((o) => o.id).filter((o) => (o === id ? on : state.overlays.includes(o)));
  if (on) await loadOverlay(findOverlay(id));
  refresh();
}

function showInfo(text) {
  $("info").textContent = text;
}

// ---- courses and routes -----------------------------------------------

function courseText(answer) {
  if (!answer.sectors || !answer.sectors.length) return `No course from ${answer.from} to ${answer.to}.`;
  const courses = answer.shortest_courses === 1 ? "1 shortest course" : `${answer.shortest_courses}${answer.shortest_courses_saturated ? " or more" : ""} shortest courses`;
  return `Course from ${answer.from} to ${answer.to}: ${answer.length} warps, ${courses}\n${answer.sectors.join(" > ")}`;
}

async function askCourse() {
  if (state.selected.length !== 2) {
    state.course = null;
    $("course").textContent = state.selected.length ? `From ${state.selected[0]}: click where to.` : "";
    refresh();
    return;
  }
  const [from, to] = state.selected;
  const avoid = state.avoid.length ? `&avoid=${state.avoid.join(",")}` : "";
  try {
    const answer = await fetchJson(`/api/course?from=${from}&to=${to}${avoid}`);
    state.course = answer.sectors && answer.sectors.length ? answer.sectors : null;
    $("course").textContent = courseText(answer);
  } catch (error) {
    state.course = null;
    $("course").textContent = error.message;
  }
  refresh();
}

const warpsText = (n) => (n === 1 ? "1 warp" : `${n} warps`);

// The route as the route command lists it: the stops in their order, then
// each leg.
function routeText(answer) {
  const avoiding = answer.avoid.length ? ` avoiding ${answer.avoid.join(", ")}` : "";
  if (answer.length === null) {
    const blocked = answer.legs.findIndex((leg) => leg.length === null);
    if (blocked < 0) return `No route through ${answer.stops.join(", ")}${answer.back ? " and back" : ""}${avoiding}.`;
    const leg = answer.legs[blocked];
    return `No known course for leg ${blocked + 1}, from ${leg.from} to ${leg.to}${avoiding}.`;
  }
  const stops = answer.back ? [...answer.stops, answer.stops[0]] : answer.stops;
  const lines = [`Route ${stops.join(" > ")}${avoiding}${answer.best_order ? ", in the best order" : ""}: ${warpsText(answer.length)}`];
  for (const leg of answer.legs) lines.push(`${leg.from} to ${leg.to}, ${warpsText(leg.length)}: ${leg.sectors.join(" > ")}`);
  return lines.join("\n");
}

// Returns the sectors of a route's legs one after the other, each stop once.
function routeSectors(answer) {
  if (answer.length === null) return null;
  const sectors = [];
  for (const leg of answer.legs) sectors.push(...(sectors.length ? leg.sectors.slice(1) : leg.sectors));
  return sectors;
}

async function askRoute(event) {
  event.preventDefault();
  const stops = $("stops").value.replace(/\s+/g, "");
  let query = `/api/route?stops=${encodeURIComponent(stops)}`;
  if ($("best-order").checked) query += "&best_order=1";
  if ($("back").checked) query += "&back=1";
  if (state.avoid.length) query += `&avoid=${state.avoid.join(",")}`;
  state.selected = [];
  try {
    const answer = await fetchJson(query);
    state.course = routeSectors(answer);
    state.route = state.course ? answer.stops : null;
    $("course").textContent = routeText(answer);
  } catch (error) {
    state.course = null;
    state.route = null;
    $("course").textContent = error.message;
  }
  refresh();
}

function clearCourse() {
  state.selected = [];
  state.course = null;
  state.route = null;
  state.found = null;
  $("course").textContent = "";
  refresh();
}

function clickSector(sector, altKey) {
  if (altKey) {
    state.avoid = state.avoid.includes(sector) ? state.avoid.filter((s) => s !== sector) : [...state.avoid, sector];
  } else {
    state.selected = state.selected.length === 1 ? [state.selected[0], sector] : [sector];
  }
  state.route = null;
  askCourse();
}

// Selects sector alone and centres the map on it.
function pickSector(sector) {
  if (!goToSector(sector)) return;
  state.selected = [sector];
  state.route = null;
  askCourse();
}

// ---- hovering ---------------------------------------------------------

const descriptions = new Map(); // "version:sector" -> its description line

// Redraws one sector alone: hovering a sector of a large map must not
// make the whole map again.
function refreshSector(sector) {
  if (renderer) renderer.refresh({ partialGraph: { nodes: [String(sector)] }, skipIndexation: true });
}

async function hoverSector(sector) {
  state.hovered = sector;
  refreshSector(sector);
  const key = `${state.version}:${sector}`;
  if (!descriptions.has(key)) {
    try {
      const answer = await fetchJson(`/api/sector/${sector}`);
      descriptions.set(key, answer.sectors[0].description);
    } catch (error) {
      descriptions.set(key, error.message);
    }
  }
  if (state.hovered === sector) showInfo(descriptions.get(key));
}

// ---- camera -----------------------------------------------------------

function goToSector(sector) {
  if (!renderer) {
    showInfo("The map is being laid out; try again when it is drawn.");
    return false;
  }
  const display = renderer.getNodeDisplayData(String(sector));
  if (!display) {
    showInfo(`Sector ${sector} is not on this map.`);
    return false;
  }
  state.found = sector;
  renderer.getCamera().animate({ x: display.x, y: display.y, ratio: 0.15 }, { duration: 250 });
  refresh();
  return true;
}

let urlTimer = null;
function saveUrl() {
  clearTimeout(urlTimer);
  urlTimer = setTimeout(() => {
    const camera = renderer ? renderer.getCamera().getState() : undefined;
    history.replaceState(null, "", writeUrlState({ ...state, camera: camera && { x: camera.x, y: camera.y, ratio: camera.ratio } }));
  }, 100);
}

// ---- versions ---------------------------------------------------------

const sleep = (ms) => new Promise((resolve) => { setTimeout(resolve, ms); });

// Returns the map document of the whole universe. While the server lays it
// out (202), says so and asks again; the rest of the page works meanwhile.
async function fetchUniverse() {
  for (;;) {
    const response = await fetch("/api/universe", { cache: "no-store" });
    const text = await response.text();
    if (!response.ok) throw new Error(text.trim() || `${response.status} ${response.statusText}`);
    const doc = JSON.parse(text);
    if (response.status !== 202) {
      $("progress").hidden = true;
      return doc;
    }
    const { sectors, seconds } = doc.laying_out;
    $("progress").hidden = false;
    $("progress").textContent = `Laying out ${sectors.toLocaleString("en")} sectors\u2026 ${seconds} s`;
    await sleep(500);
  }
}

async function loadMap() {
  const doc = state.around
    ? await fetchJson(`/api/around/${state.around}?depth=${state.depth}`)
    : await fetchUniverse();
  state.version = doc.version;
  state.overlayData.clear();
  drawDocument(doc);
  await Promise.all(state.overlays.map((id) => loadOverlay(findOverlay(id))).filter(Boolean));
}

async function watchVersion() {
  try {
    const answer = await fetchJson("/api/version");
    state.warning = answer.warning;
    $("warning").hidden = !answer.warning;
    $("warning").textContent = answer.warning || "";
    if (answer.version !== state.version) {
      await loadMap();
      if (state.selected.length === 2) await askCourse();
      refresh();
    }
  } catch (error) {
    state.warning = `The server does not answer: ${error.message}`;
    $("warning").hidden = false;
    $("warning").textContent = state.warning;
  }
  setTimeout(watchVersion, 1000);
}

// ---- start ------------------------------------------------------------

function bindControls() {
  $("search-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const sector = Number($("search").value.trim());
    if (Number.isInteger(sector) && sector > 0) goToSector(sector);
    else showInfo(`'${$("search").value}' is not a sector number.`);
  });
  $("fit").addEventListener("click", () => renderer && renderer.getCamera().reset({ duration: 250 }));
  $("zoom-in").addEventListener("click", () => renderer && renderer.getCamera().zoomIn({ duration: 200 }));
  $("zoom-out").addEventListener("click", () => renderer && renderer.getCamera().zoomOut({ duration: 200 }));
  $("around-form").addEventListener("submit", async (event) => {
    event.preventDefault();
    const sector = Number($("around").value.trim());
    if (!Number.isInteger(sector) || sector < 1) return showInfo(`'${$("around").value}' is not a sector number.`);
    state.around = sector;
    state.depth = Number($("depth").value);
    try {
      await loadMap();
      renderer.getCamera().setState({ x: 0.5, y: 0.5, ratio: 1, angle: 0 });
    } catch (error) {
      showInfo(error.message);
    }
    refresh();
  });
  $("whole").addEventListener("click", async () => {
    state.around = null;
    await loadMap();
    renderer.getCamera().setState({ x: 0.5, y: 0.5, ratio: 1, angle: 0 });
    refresh();
  });
  $("route-form").addEventListener("submit", askRoute);
  document.addEventListener("keydown", (event) => {
    if (event.key === "Escape") {
      clearCourse();
      return;
    }
    if (event.target instanceof HTMLInputElement || event.target instanceof HTMLSelectElement || !renderer) return;
    if (event.key === "f") renderer.getCamera().reset({ duration: 250 });
    if (event.key === "+" || event.key === "=") renderer.getCamera().zoomIn({ duration: 200 });
    if (event.key === "-") renderer.getCamera().zoomOut({ duration: 200 });
  });
}

async function start() {
  buildOverlayControls();
  bindControls();
  if (state.around) {
    $("around").value = String(state.around);
    $("depth").value = String(state.depth);
  }
  await loadMap();
  const large = graph.order > LARGE_MAP;
  renderer = new Sigma(graph, $("map"), {
    primitives: { edges: { extremities: [extremityArrow({ lengthRatio: 7, widthRatio: 5 })] } },
    // A large map keeps moving smoothly: its warps and labels are left out
    // while the view moves.
    settings: { itemSizesReference: "screen", labelRenderedSizeThreshold: 7, hideEdgesOnMove: large, hideLabelsOnMove: large },
    nodeReducer,
    edgeReducer,
  });
  renderer.on("enterNode", ({ node }) => hoverSector(Number(node)));
  renderer.on("leaveNode", ({ node }) => { state.hovered = null; refreshSector(Number(node)); });
  renderer.on("clickNode", ({ node, event }) => clickSector(Number(node), event.original.altKey));
  renderer.getCamera().on("updated", saveUrl);
  if (initial.camera) renderer.getCamera().setState(initial.camera);
  if (state.selected.length === 2) await askCourse();
  refresh();
  await new Promise((resolve) => renderer.once("afterRender", resolve).refresh());
  setTimeout(watchVersion, 1000);
  resolveReady(true);
}

window.halcyraMap = {
  ready,
  // Returns the centre of sector in CSS pixels of the viewport, or null.
  screenPosition(sector) {
    const display = renderer && renderer.getNodeDisplayData(String(sector));
    if (!display) return null;
    const point = renderer.framedGraphToViewport(display);
    const box = $("map").getBoundingClientRect();
    return { x: box.left + point.x, y: box.top + point.y };
  },
  // Returns how sector is drawn: {color, size, ringed}, or null.
  sectorStyle(sector) {
    const display = renderer && renderer.getNodeDisplayData(String(sector));
    if (!display) return null;
    return { color: display.color, size: display.size, ringed: display.backdropVisibility === "visible" };
  },
  // Returns how the warp between two sectors is drawn: {head, bothWays}
  // (head "arrow" at the sector a one-way warp leads to), or null.
  warp(from, to) {
    const edge = graph.edges(String(from), String(to)).find((e) => graph.getEdgeAttribute(e, "kind") === "warp")
      ?? graph.edges(String(to), String(from)).find((e) => graph.getEdgeAttribute(e, "kind") === "warp");
    const display = edge && renderer.getEdgeDisplayData(edge);
    if (!display) return null;
    return { from: Number(graph.source(edge)), to: Number(graph.target(edge)), head: display.head, bothWays: graph.getEdgeAttribute(edge, "bothWays") };
  },
  state() {
    return {
      selected: [...state.selected],
      course: state.course ? [...state.course] : null,
      route: state.route ? [...state.route] : null,
      avoid: [...state.avoid],
      overlays: [...state.overlays],
      hovered: state.hovered,
      version: state.version,
      sectors: graph.order,
      found: state.found,
      around: state.around,
      warning: state.warning,
      changes: changesState(state), // the changes listed, or null
      moving: renderer ? renderer.getCamera().isAnimating() : false,
      // The trade pairs drawn as links.
      pairLinks: renderer ? graph.filterEdges((e, a) => a.kind === "pair" && renderer.getEdgeDisplayData(e)?.visibility !== "hidden").length : 0,
    };
  },
};

start().catch((error) => {
  $("warning").hidden = false;
  $("warning").textContent = `The map could not be drawn: ${error.message}`;
});
