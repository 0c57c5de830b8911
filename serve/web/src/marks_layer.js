// The marks drawn above every sector and warp, on a canvas of their own
// over sigma's: the veil that dims the rest of the map, the sector in focus
// with its warps out and in, the local view's numbers and stubs, the
// course or route with its direction and numbered stops, the answers to
// the page's questions, rings for the selected and found sectors and
// crosses for the avoided ones. Drawing them needs no redraw of the map,
// so hovering stays quick on a large universe.
import { COLOURS } from "./palette.js";

const VEIL = "rgba(255, 255, 255, 0.78)";
// Sigma's own label font, so that a label drawn again covers its own.
const LABEL_FONT = "12px sans-serif";

// Draws the arrow head of a line from a to b at the point t of the way.
function arrowHead(ctx, a, b, t, size) {
  const angle = Math.atan2(b.y - a.y, b.x - a.x);
  const x = a.x + (b.x - a.x) * t;
  const y = a.y + (b.y - a.y) * t;
  ctx.beginPath();
  ctx.moveTo(x + Math.cos(angle) * size, y + Math.sin(angle) * size);
  ctx.lineTo(x + Math.cos(angle + 2.5) * size, y + Math.sin(angle + 2.5) * size);
  ctx.lineTo(x + Math.cos(angle - 2.5) * size, y + Math.sin(angle - 2.5) * size);
  ctx.closePath();
  ctx.fill();
}

function line(ctx, a, b, colour, width, dash) {
  ctx.strokeStyle = colour;
  ctx.lineWidth = width;
  ctx.setLineDash(dash || []);
  ctx.beginPath();
  ctx.moveTo(a.x, a.y);
  ctx.lineTo(b.x, b.y);
  ctx.stroke();
  ctx.setLineDash([]);
}

function ring(ctx, p, radius, colour, width, dash) {
  ctx.strokeStyle = colour;
  ctx.lineWidth = width;
  ctx.setLineDash(dash || []);
  ctx.beginPath();
  ctx.arc(p.x, p.y, radius, 0, 2 * Math.PI);
  ctx.stroke();
  ctx.setLineDash([]);
}

function disc(ctx, p, radius, colour) {
  ctx.fillStyle = colour;
  ctx.beginPath();
  ctx.arc(p.x, p.y, radius, 0, 2 * Math.PI);
  ctx.fill();
  ctx.strokeStyle = "#0006";
  ctx.lineWidth = 1;
  ctx.stroke();
}

// A label on a pale box, so that it reads above anything.
function label(ctx, p, text, colour, dx = 8, dy = -8) {
  ctx.font = LABEL_FONT;
  const width = ctx.measureText(text).width;
  ctx.fillStyle = "#fff";
  ctx.fillRect(p.x + dx - 2, p.y + dy - 11, width + 6, 15);
  ctx.fillStyle = colour;
  ctx.fillText(text, p.x + dx, p.y + dy);
}

// A number in a small disc: the stops of a course, the ranks of answers.
function badge(ctx, p, text, colour) {
  ctx.font = "bold 11px system-ui, sans-serif";
  const width = Math.max(16, ctx.measureText(text).width + 8);
  ctx.fillStyle = colour;
  ctx.beginPath();
  ctx.roundRect(p.x - width / 2, p.y - 22, width, 15, 7);
  ctx.fill();
  ctx.fillStyle = "#fff";
  ctx.textAlign = "center";
  ctx.fillText(text, p.x, p.y - 11);
  ctx.textAlign = "start";
}

// Draws view onto ctx (already cleared and scaled to CSS pixels). view:
// {width, height, at(sector) -> {x, y} or null, sector(n) -> record,
// shown(sector) -> {color, size}, focus: {sector, out, in} or null,
// local: {sectors: Set, beyond: [[from, to]]} or null, course, route,
// courses (other shortest courses), answer: {sectors, links}, selected,
// found, avoid}.
export function drawMarks(ctx, view) {
  const dimmed = view.focus || view.local;
  if (dimmed) {
    ctx.fillStyle = VEIL;
    ctx.fillRect(0, 0, view.width, view.height);
  }
  // Redraws a sector above the veil, with its label where sigma puts it.
  const redraw = (sector, colour = "#222") => {
    const p = view.at(sector);
    if (!p) return null;
    const shown = view.shown(sector);
    const size = Math.max(3, shown.size);
    disc(ctx, p, size, shown.color);
    if (shown.label) label(ctx, p, shown.label, colour, size + 3, 4);
    return p;
  };
  if (view.local) {
    for (const [from, to] of view.local.beyond) {
      const a = view.at(from);
      const b = view.at(to);
      if (!a || !b) continue;
      // A stub: a third of the way towards the sector beyond, its number grey.
      const end = { x: a.x + (b.x - a.x) * 0.35, y: a.y + (b.y - a.y) * 0.35 };
      line(ctx, a, end, COLOURS["one-way warp"], 1.2, [4, 3]);
      label(ctx, end, String(to), "#6b6b6b", 3, 4);
    }
    for (const [from, to] of view.local.warps) {
      const a = view.at(from);
      const b = view.at(to);
      if (a && b) line(ctx, a, b, COLOURS["one-way warp"], 1.2);
    }
    for (const sector of view.local.sectors)
      redraw(sector, sector === view.local.centre ? "#000" : "#222");
    const centre = view.at(view.local.centre);
    if (centre) ring(ctx, centre, 11, "#000", 1.5, [2, 2]);
  }
  if (view.focus) {
    const { sector, out, into } = view.focus;
    const p = view.at(sector);
    if (p) {
      for (const n of into) {
        const q = view.at(n);
        if (!q) continue;
        line(ctx, q, p, COLOURS["warp in"], 2, out.includes(n) ? [] : [5, 3]);
        ctx.fillStyle = COLOURS["warp in"];
        if (!out.includes(n)) arrowHead(ctx, q, p, 0.7, 7);
      }
      for (const n of out) {
        const q = view.at(n);
        if (!q) continue;
        line(ctx, p, q, COLOURS["warp out"], 2, into.includes(n) ? [] : [5, 3]);
        ctx.fillStyle = COLOURS["warp out"];
        arrowHead(ctx, p, q, 0.7, 7);
      }
      for (const n of new Set([...out, ...into]))
        redraw(n, out.includes(n) ? COLOURS["warp out"] : COLOURS["warp in"]);
      redraw(sector, "#000");
    }
  }
  if (view.answer) {
    for (const [a, b] of view.answer.links) {
      const p = view.at(a);
      const q = view.at(b);
      if (p && q) line(ctx, p, q, COLOURS["trade pair"], 4);
    }
    view.answer.sectors.forEach((sector, i) => {
      const p = view.at(sector);
      if (!p) return;
      ring(ctx, p, 9, COLOURS.answer, 3);
      if (view.answer.ranked) badge(ctx, p, String(i + 1), COLOURS.answer);
    });
  }
  for (const other of view.courses || []) {
    for (let i = 1; i < other.length; ++i) {
      const a = view.at(other[i - 1]);
      const b = view.at(other[i]);
      if (a && b) line(ctx, a, b, COLOURS.course, 1.5, [6, 4]);
    }
  }
  if (view.course) {
    const points = view.course.map((s) => view.at(s));
    ctx.fillStyle = COLOURS.course;
    for (let i = 1; i < points.length; ++i) {
      const [a, b] = [points[i - 1], points[i]];
      if (!a || !b) continue;
      line(ctx, a, b, "#fff", 7);
      line(ctx, a, b, COLOURS.course, 4);
      ctx.fillStyle = COLOURS.course;
      arrowHead(ctx, a, b, 0.55, 8);
    }
    view.course.forEach((sector, i) => {
      const p = points[i];
      if (!p) return;
      disc(ctx, p, 5, COLOURS.course);
      if (!view.route && i > 0 && i < view.course.length - 1)
        badge(ctx, p, String(i), COLOURS.course);
    });
    if (view.route) {
      view.route.forEach((sector, i) => {
        const p = view.at(sector);
        if (p) badge(ctx, p, `${i + 1}`, COLOURS.course);
      });
    }
    const start = points[0];
    const end = points[points.length - 1];
    if (start) {
      ring(ctx, start, 10, COLOURS["course start"], 4);
      label(ctx, start, "start", "#000", -14, 24);
    }
    if (end) {
      ring(ctx, end, 10, COLOURS["course end"], 4);
      label(ctx, end, "end", "#000", -10, 24);
    }
  }
  for (const sector of view.avoid) {
    const p = view.at(sector);
    if (!p) continue;
    ctx.strokeStyle = COLOURS.avoided;
    ctx.lineWidth = 3;
    ctx.beginPath();
    ctx.moveTo(p.x - 7, p.y - 7);
    ctx.lineTo(p.x + 7, p.y + 7);
    ctx.moveTo(p.x + 7, p.y - 7);
    ctx.lineTo(p.x - 7, p.y + 7);
    ctx.stroke();
  }
  for (const sector of view.selected) {
    const p = view.at(sector);
    if (p) ring(ctx, p, 13, COLOURS.selected, 3.5);
  }
  if (view.found !== null) {
    const p = view.at(view.found);
    if (p) ring(ctx, p, 17, COLOURS.found, 2.5, [5, 3]);
  }
}
