// The mini-map: every sector as a dot, drawn once for each map, and the
// frame of the view over it; a click there moves the view to that place.

export class Minimap {
  constructor(canvas, onPick) {
    this.canvas = canvas;
    this.dots = document.createElement("canvas");
    this.box = null;
    canvas.addEventListener("click", (event) => {
      if (!this.box) return;
      const rect = canvas.getBoundingClientRect();
      onPick(
        this.toFramed(
          (event.clientX - rect.left) / rect.width,
          (event.clientY - rect.top) / rect.height,
        ),
      );
    });
  }

  // Draws points [{x, y}] (framed graph coordinates), flipped when the
  // framed y grows upwards on the screen.
  setPoints(points, yUp) {
    const { width, height } = this.canvas;
    let [minX, minY, maxX, maxY] = [Infinity, Infinity, -Infinity, -Infinity];
    for (const p of points) {
      minX = Math.min(minX, p.x);
      maxX = Math.max(maxX, p.x);
      minY = Math.min(minY, p.y);
      maxY = Math.max(maxY, p.y);
    }
    const span = Math.max(maxX - minX, maxY - minY) || 1;
    this.box = { minX, minY, span, yUp, width, height };
    this.dots.width = width;
    this.dots.height = height;
    const ctx = this.dots.getContext("2d");
    ctx.fillStyle = "#f8f9fb";
    ctx.fillRect(0, 0, width, height);
    ctx.fillStyle = "#5d6577";
    for (const p of points) {
      const q = this.toMini(p);
      ctx.fillRect(q.x, q.y, 1, 1);
    }
  }

  toMini(p) {
    const { minX, minY, span, yUp, width, height } = this.box;
    const scale = Math.min(width, height) - 8;
    const x = 4 + ((p.x - minX) / span) * scale + (width - 8 - scale) / 2;
    const fy = ((p.y - minY) / span) * scale;
    return { x, y: 4 + (yUp ? scale - fy : fy) + (height - 8 - scale) / 2 };
  }

  toFramed(fx, fy) {
    const { minX, minY, span, yUp, width, height } = this.box;
    const scale = Math.min(width, height) - 8;
    const x = ((fx * width - 4 - (width - 8 - scale) / 2) / scale) * span + minX;
    let y = (fy * height - 4 - (height - 8 - scale) / 2) / scale;
    if (yUp) y = 1 - y;
    return { x, y: y * span + minY };
  }

  // Draws the dots and the frame of the view, corners a and b (framed).
  drawView(a, b) {
    if (!this.box) return;
    const ctx = this.canvas.getContext("2d");
    ctx.drawImage(this.dots, 0, 0);
    const p = this.toMini(a);
    const q = this.toMini(b);
    ctx.strokeStyle = "#d0021b";
    ctx.lineWidth = 1.5;
    ctx.strokeRect(
      Math.min(p.x, q.x),
      Math.min(p.y, q.y),
      Math.abs(q.x - p.x),
      Math.abs(q.y - p.y),
    );
  }
}
