// The view's state in the address, so that a link reopens the same view:
// #x=&y=&ratio= (the camera), sel= (clicked sectors), at= (the sector of the
// panel), avoid=, avoid_marked= (fighters, lane or note:TEXT), ov= (overlays on), around=&depth= (the local view),
// route=&best=1&back=1 (the route's stops and how it was asked).

import { knownMark } from "./questions.js";

function numbers(text) {
  return (text || "")
    .split(",")
    .filter((t) => /^\d+$/.test(t))
    .map(Number);
}

// Returns the whole number text gives when it lies in from..to, else
// undefined.
function whole(text, from, to) {
  if (!/^\d+$/.test(text || "")) return undefined;
  const value = Number(text);
  return value >= from && value <= to ? value : undefined;
}

// Returns the state the address holds, of overlayIds the overlays there
// are; absent parts, and parts it cannot hold (unknown overlay names, a
// camera or sector that is no number), are undefined or left out.
export function readUrlState(hash, overlayIds) {
  const params = new URLSearchParams(hash.replace(/^#/, ""));
  const [x, y, ratio] = ["x", "y", "ratio"].map((k) =>
    params.has(k) ? Number(params.get(k)) : NaN,
  );
  const camera =
    Number.isFinite(x) && Number.isFinite(y) && Number.isFinite(ratio) && ratio > 0
      ? { x, y, ratio }
      : undefined;
  return {
    camera,
    selected: numbers(params.get("sel")),
    avoid: numbers(params.get("avoid")),
    avoidMarked: knownMark(params.get("avoid_marked")) ? params.get("avoid_marked") : null,
    overlays: params.has("ov")
      ? overlayIds.filter((id) => params.get("ov").split(",").includes(id))
      : undefined,
    around: whole(params.get("around"), 1, 65535),
    depth: whole(params.get("depth"), 1, 5),
    panel: numbers(params.get("at"))[0],
    route: params.has("route")
      ? {
          stops: numbers(params.get("route")),
          bestOrder: params.get("best") === "1",
          back: params.get("back") === "1",
        }
      : undefined,
  };
}

// Returns the address part of state.
export function writeUrlState(state) {
  const params = new URLSearchParams();
  if (state.camera) {
    params.set("x", state.camera.x.toFixed(4));
    params.set("y", state.camera.y.toFixed(4));
    params.set("ratio", state.camera.ratio.toFixed(4));
  }
  if (state.selected.length) params.set("sel", state.selected.join(","));
  if (state.panel) params.set("at", String(state.panel));
  if (state.routeAsked) {
    params.set("route", state.routeAsked.stops.join(","));
    if (state.routeAsked.bestOrder) params.set("best", "1");
    if (state.routeAsked.back) params.set("back", "1");
  }
  if (state.avoid.length) params.set("avoid", state.avoid.join(","));
  if (state.avoidMarked) params.set("avoid_marked", state.avoidMarked);
  params.set("ov", state.overlays.join(","));
  if (state.around) {
    params.set("around", String(state.around));
    params.set("depth", String(state.depth));
  }
  return "#" + params.toString().replace(/%2C/g, ",");
}
