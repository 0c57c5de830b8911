// Which sector is under the pointer, found from a grid of the sectors'
// places rather than by reading back a drawn frame: on a large map drawn
// in software a frame takes most of a second, a look in the grid a
// fraction of a millisecond.

const CELLS = 128;

export class HitIndex {
  // places: [[sector, x, y]] in framed graph coordinates.
  constructor(places) {
    let [minX, minY, maxX, maxY] = [Infinity, Infinity, -Infinity, -Infinity];
    for (const [, x, y] of places) {
      minX = Math.min(minX, x);
      maxX = Math.max(maxX, x);
      minY = Math.min(minY, y);
      maxY = Math.max(maxY, y);
    }
    this.minX = minX;
    this.minY = minY;
    this.cell = Math.max(maxX - minX, maxY - minY, 1e-9) / CELLS;
    this.cells = new Map();
    for (const place of places) {
      const key = this.key(this.column(place[1]), this.column(place[2], true));
      if (!this.cells.has(key)) this.cells.set(key, []);
      this.cells.get(key).push(place);
    }
  }

  column(value, isY) {
    return Math.floor((value - (isY ? this.minY : this.minX)) / this.cell);
  }

  key(i, j) {
    return i * 100003 + j;
  }

  // Returns the sector nearest point (framed) within radius (framed), or null.
  nearest(point, radius) {
    const [i0, i1] = [this.column(point.x - radius), this.column(point.x + radius)];
    const [j0, j1] = [this.column(point.y - radius, true), this.column(point.y + radius, true)];
    if ((i1 - i0 + 1) * (j1 - j0 + 1) > 4096) return null;
    let best = null;
    let bestDistance = radius;
    for (let i = i0; i <= i1; ++i) {
      for (let j = j0; j <= j1; ++j) {
        for (const [sector, x, y] of this.cells.get(this.key(i, j)) || []) {
          const d = Math.hypot(x - point.x, y - point.y);
          if (d <= bestDistance) {
            best = sector;
            bestDistance = d;
          }
        }
      }
    }
    return best;
  }
}
