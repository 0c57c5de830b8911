// The overlays a player switches on and off: what each asks the server,
// how it marks the sectors or links them, and its lines in the legend.
import { CHANGES_OVERLAY } from "./changes.js";

import { COLOURS as C, PORT_CLASSES, portColour, portLine } from "./palette.js";

// Each overlay: id, label, on by default, the API question it needs (or
// none), mark(sector, data) -> {color, size, zIndex} or null, links(data) ->
// [[a, b]], legend(data) -> [{color, text, line}].
export const OVERLAYS = [
  {
    id: "ports",
    label: "Port classes",
    on: true,
    mark: (s) => (s.port_class ? { color: portColour(s.port_class) } : null),
    legend: () => PORT_CLASSES.map((cls) => ({ color: portColour(cls), text: portLine(cls) })),
  },
  {
    id: "stardock",
    label: "Star Dock and sector 1",
    on: true,
    mark: (s) =>
      s.marks.includes("star_dock")
        ? { color: C["Star Dock"], size: 9, zIndex: 3 }
        : s.sector === 1
          ? { color: C["sector 1"], size: 8, zIndex: 3 }
          : null,
    legend: () => [
      { color: C["Star Dock"], text: "Star Dock" },
      { color: C["sector 1"], text: "sector 1" },
    ],
  },
  {
    id: "unexplored",
    label: "Unexplored sectors",
    on: false,
    mark: (s) => (s.explored ? null : { color: C.unexplored, size: 4 }),
    legend: () => [{ color: C.unexplored, text: "unexplored" }],
  },
  {
    id: "deadends",
    label: "Dead ends and tunnels",
    on: false,
    question: "/api/deadends",
    prepare: (data) => {
      const marks = new Map();
      for (const tunnel of data.tunnels || []) {
        for (const step of tunnel.sectors)
          marks.set(step.sector, step.back_door ? "door" : "tunnel");
        marks.set(tunnel.dead_end, "end");
      }
      return marks;
    },
    mark: (s, marks) =>
      ({
        end: { color: C["dead end"], size: 6, zIndex: 2 },
        tunnel: { color: C.tunnel, size: 5, zIndex: 1 },
        door: { color: C["back door"], size: 6, zIndex: 2 },
      })[marks.get(s.sector)] || null,
    legend: () => [
      { color: C["dead end"], text: "dead end" },
      { color: C.tunnel, text: "tunnel" },
      { color: C["back door"], text: "back door" },
    ],
  },
  {
    id: "bottlenecks",
    label: "Bottlenecks",
    on: false,
    question: "/api/bottlenecks",
    prepare: (data) => new Set((data.bottles || []).map((b) => b.end)),
    mark: (s, ends) =>
      ends.has(s.sector) ? { color: C["bottle opens out"], size: 8, zIndex: 2 } : null,
    legend: () => [{ color: C["bottle opens out"], text: "a bottle opens out" }],
  },
  {
    id: "bubbles",
    label: "Bubbles",
    on: false,
    question: "/api/bubbles",
    prepare: (data) => {
      const marks = new Map();
      for (const bubble of data.bubbles || []) {
        for (const s of bubble.sectors || [])
          marks.set(typeof s === "number" ? s : s.sector, "inside");
        const gates = bubble.gates || (bubble.gate ? [bubble.gate] : []);
        for (const g of gates) marks.set(typeof g === "number" ? g : g.sector, "gate");
      }
      return marks;
    },
    // Inside shaded; each gate ringed: a pale disc on a dark backdrop, labelled.
    mark: (s, marks) =>
      ({
        inside: { color: C["inside a bubble"], size: 5 },
        gate: {
          color: C["inside a bubble"],
          size: 7,
          zIndex: 2,
          backdropVisibility: "visible",
          backdropArea: "node",
          backdropColor: C["bubble gate"],
          backdropPadding: 3,
          backdropCornerRadius: 0,
          backdropShadowBlur: 0,
          backdropShadowColor: "#00000000",
          labelVisibility: "visible",
        },
      })[marks.get(s.sector)] || null,
    legend: () => [
      { color: C["inside a bubble"], text: "inside a bubble" },
      { color: C["bubble gate"], text: "gate (ringed)", ring: true },
    ],
  },
  {
    id: "traffic",
    label: "Traffic (busiest)",
    on: false,
    question: "/api/traffic?limit=100",
    prepare: (data) => new Map((data.sectors || []).map((s, rank) => [s.sector, rank])),
    mark: (s, ranks) => {
      if (!ranks.has(s.sector)) return null;
      const busiest = ranks.get(s.sector) < 25;
      return {
        color: busiest ? C["busiest 25"] : C["busy, to 100"],
        size: busiest ? 7 : 5,
        zIndex: 2,
      };
    },
    legend: () => [
      { color: C["busiest 25"], text: "busiest 25" },
      { color: C["busy, to 100"], text: "busy, to 100" },
    ],
  },
  {
    id: "pairs",
    label: "Trade pairs",
    on: false,
    question: "/api/pairs?limit=50",
    links: (data) => (data.pairs || []).map((p) => [p.first.sector, p.second.sector]),
    legend: () => [{ color: C["trade pair"], text: "trade pair (best 50)", line: true }],
  },
  CHANGES_OVERLAY,
];

export const PAIR_COLOUR = C["trade pair"];

// Returns the overlay named id, or undefined.
export function findOverlay(id) {
  return OVERLAYS.find((overlay) => overlay.id === id);
}
