// A quick picture of a large universe while the server lays out its map:
// from the database's export, the sectors in rings by their distance from
// the Star Dock (warps taken either way), each ring ordered by the places
// of the sectors that lead to it. It takes some milliseconds where the real
// layout takes seconds, and is replaced as soon as that one is there.

// Returns a map document {sectors, warps} laid out roughly from the export
// answer universe ({star_dock, sectors: [{sector, explored, warps, ...}]}).
export function roughLayout(universe) {
  const records = new Map(universe.sectors.map((s) => [s.sector, s]));
  const neighbours = new Map();
  const link = (a, b) => {
    if (!neighbours.has(a)) neighbours.set(a, []);
    neighbours.get(a).push(b);
  };
  const warps = [];
  const seen = new Set();
  for (const s of universe.sectors) {
    for (const to of s.warps) {
      const back = records.get(to);
      const bothWays = Boolean(back && back.warps.includes(s.sector));
      link(s.sector, to);
      link(to, s.sector);
      const key = bothWays
        ? `${Math.min(s.sector, to)}_${Math.max(s.sector, to)}`
        : `${s.sector}>${to}`;
      if (seen.has(key)) continue;
      seen.add(key);
      warps.push(
        bothWays
          ? { from: Math.min(s.sector, to), to: Math.max(s.sector, to), both_ways: true }
          : { from: s.sector, to, both_ways: false },
      );
    }
  }
  const drawn = [...neighbours.keys()];
  const start =
    universe.star_dock && neighbours.has(universe.star_dock) ? universe.star_dock : drawn[0];
  // Breadth first from the start, then from each sector no warp joins to it.
  const parent = new Map();
  const rings = [[]];
  for (const root of [start, ...drawn]) {
    if (parent.has(root)) continue;
    parent.set(root, null);
    rings[0].push(root);
    let ring = [root];
    for (let depth = 1; ring.length; ++depth) {
      const next = [];
      for (const sector of ring) {
        for (const n of neighbours.get(sector) || []) {
          if (parent.has(n)) continue;
          parent.set(n, sector);
          next.push(n);
        }
      }
      if (!rings[depth]) rings[depth] = [];
      rings[depth].push(...next);
      ring = next;
    }
  }
  const angle = new Map();
  const position = new Map();
  rings.forEach((ring, depth) => {
    const key = (s) => (parent.get(s) === null ? 0 : angle.get(parent.get(s)));
    ring.sort((a, b) => key(a) - key(b));
    ring.forEach((sector, i) => {
      const a = (2 * Math.PI * (i + 0.5)) / ring.length;
      angle.set(sector, a);
      position.set(sector, { x: Math.cos(a) * depth * 100, y: Math.sin(a) * depth * 100 });
    });
  });
  const sectors = drawn.map((sector) => {
    const record = records.get(sector) || { explored: false, port_class: null, marks: [] };
    return {
      sector,
      ...position.get(sector),
      explored: record.explored,
      port_class: record.port_class,
      marks: record.marks || [],
      note: null,
    };
  });
  return { sectors, warps };
}

// Draws the sectors of doc (from roughLayout) as dots on canvas, sized to
// its box, each in the colour colourOf(sector record) gives.
export function drawRoughPicture(canvas, doc, colourOf) {
  const ratio = window.devicePixelRatio || 1;
  const [width, height] = [canvas.clientWidth, canvas.clientHeight];
  canvas.width = Math.round(width * ratio);
  canvas.height = Math.round(height * ratio);
  const ctx = canvas.getContext("2d");
  ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
  ctx.fillStyle = "#fff";
  ctx.fillRect(0, 0, width, height);
  let [minX, minY, maxX, maxY] = [Infinity, Infinity, -Infinity, -Infinity];
  for (const s of doc.sectors) {
    minX = Math.min(minX, s.x);
    maxX = Math.max(maxX, s.x);
    minY = Math.min(minY, s.y);
    maxY = Math.max(maxY, s.y);
  }
  const scale = (Math.min(width, height) - 40) / Math.max(maxX - minX, maxY - minY, 1);
  const [cx, cy] = [
    width / 2 - ((minX + maxX) / 2) * scale,
    height / 2 - ((minY + maxY) / 2) * scale,
  ];
  for (const s of doc.sectors) {
    ctx.fillStyle = colourOf(s);
    ctx.fillRect(cx + s.x * scale - 1.5, cy + s.y * scale - 1.5, 3, 3);
  }
}
