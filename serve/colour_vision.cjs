// How colours look to viewers with the three kinds of dichromacy: the
// matrices of Machado, Oliveira and Fernandes (2009) at full severity,
// applied in linear RGB, and the difference of two colours in CIELAB
// (CIE76, D65 white). Used by the browser test's colour check.
"use strict";

const VISIONS = {
  normal: [
    [1, 0, 0],
    [0, 1, 0],
    [0, 0, 1],
  ],
  protanopia: [
    [0.152286, 1.052583, -0.204868],
    [0.114503, 0.786281, 0.099216],
    [-0.003882, -0.048116, 1.051998],
  ],
  deuteranopia: [
    [0.367322, 0.860646, -0.227968],
    [0.280085, 0.672501, 0.047413],
    [-0.01182, 0.04294, 0.968881],
  ],
  tritanopia: [
    [1.255528, -0.076749, -0.178779],
    [-0.078411, 0.930809, 0.147602],
    [0.004733, 0.691367, 0.3039],
  ],
};

const toLinear = (c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);

// Returns the linear RGB of "#rrggbb", each 0 to 1.
function linearRgb(hex) {
  const match = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(hex);
  if (!match) throw new Error(`'${hex}' is not a colour #rrggbb`);
  return match.slice(1).map((h) => toLinear(parseInt(h, 16) / 255));
}

// Returns the CIELAB [L, a, b] of linear RGB rgb as a viewer with vision sees it.
function lab(rgb, vision = "normal") {
  const m = VISIONS[vision];
  const seen = m.map((row) =>
    Math.min(1, Math.max(0, row[0] * rgb[0] + row[1] * rgb[1] + row[2] * rgb[2])),
  );
  const [r, g, b] = seen;
  const xyz = [
    (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047,
    0.2126729 * r + 0.7151522 * g + 0.072175 * b,
    (0.0193339 * r + 0.119192 * g + 0.9503041 * b) / 1.08883,
  ];
  const f = (t) => (t > 216 / 24389 ? Math.cbrt(t) : ((24389 / 27) * t + 16) / 116);
  const [fx, fy, fz] = xyz.map(f);
  return [116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)];
}

// Returns the CIE76 difference of two colours "#rrggbb" as vision sees them.
function difference(first, second, vision = "normal") {
  const a = lab(linearRgb(first), vision);
  const b = lab(linearRgb(second), vision);
  return Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// Returns the pair of named colours {name: "#rrggbb"} closest for any
// vision: {first, second, vision, difference}.
function closestPair(colours) {
  let closest = null;
  const names = Object.keys(colours);
  for (const vision of Object.keys(VISIONS)) {
    for (let i = 0; i < names.length; ++i) {
      for (let j = i + 1; j < names.length; ++j) {
        const d = difference(colours[names[i]], colours[names[j]], vision);
        if (!closest || d < closest.difference) {
          closest = { first: names[i], second: names[j], vision, difference: d };
        }
      }
    }
  }
  return closest;
}

module.exports = { VISIONS, difference, closestPair };
