// The questions a player asks from the selected sector: the nearest port of
// a class, a port buying or selling a good, the nearest unexplored sector
// or the Star Dock (nearest), the trade pairs near it (pairs --from), and
// every shortest course (course --all). Each turns into its API question
// and its answer into entries to list and marks to draw.
import { PORT_CLASSES } from "./palette.js";

const warps = (n) => (n === 1 ? "1 warp" : `${n} warps`);

// The kinds of nearest question: value of the select -> query and words.
export const NEAREST_KINDS = [
  ...PORT_CLASSES.map((cls) => ({
    value: `port:${cls}`,
    text: `port ${cls}`,
    query: `port=${cls}`,
  })),
  ...["F", "O", "E"].flatMap((good) => [
    { value: `buys:${good}`, text: `port buying ${good}`, query: `buys=${good}` },
    { value: `sells:${good}`, text: `port selling ${good}`, query: `sells=${good}` },
  ]),
  { value: "unexplored", text: "unexplored sector", query: "unexplored=1" },
  { value: "star_dock", text: "Star Dock", query: "star_dock=1" },
];

const avoiding = (avoid) => (avoid.length ? `&avoid=${avoid.join(",")}` : "");

// Returns {question, path, read(answer) -> {sectors, links, ranked, entries:
// [{text, sectors, course}]}} for the nearest kind value from sector.
export function nearestQuestion(value, from, avoid) {
  const kind = NEAREST_KINDS.find((k) => k.value === value) || NEAREST_KINDS[0];
  return {
    question: `nearest ${kind.text} from ${from}`,
    path: `/api/nearest?from=${from}&${kind.query}&limit=10${avoiding(avoid)}`,
    read: (answer) => {
      const entries = answer.sectors.map((s) => ({
        text: `${s.sector}${s.port_class ? ` ${s.port_class}` : ""}: ${warps(s.length)}`,
        sectors: [s.sector],
      }));
      return {
        sectors: answer.sectors.map((s) => s.sector),
        links: [],
        ranked: true,
        entries,
        summary: answer.found
          ? `${answer.found} found, the nearest ${entries.length} listed`
          : "none found",
      };
    },
  };
}

// The trade pairs with a known course from sector, within reach warps.
export function pairsQuestion(from, within, avoid) {
  return {
    question: `trade pairs within ${within} of ${from}`,
    path: `/api/pairs?from=${from}&within=${within}&sort=reach&limit=10${avoiding(avoid)}`,
    read: (answer) => {
      const entries = answer.pairs.map((p) => ({
        text:
          `${p.first.sector} ${p.first.port_class} & ${p.second.sector} ${p.second.port_class}:` +
          ` ${warps(p.reach)} away, ${p.amount} a trip`,
        sectors: [p.first.sector, p.second.sector],
      }));
      return {
        sectors: entries.flatMap((e) => e.sectors),
        links: entries.map((e) => e.sectors),
        ranked: false,
        entries,
        summary: answer.found
          ? `${answer.found} found, the nearest ${entries.length} listed`
          : "none found",
      };
    },
  };
}

// Every shortest course from one sector to another.
export function everyCourseQuestion(from, to, avoid) {
  return {
    question: `every shortest course from ${from} to ${to}`,
    path: `/api/course?from=${from}&to=${to}&all=1&limit=20${avoiding(avoid)}`,
    read: (answer) => {
      const courses = answer.courses || [];
      const entries = courses.map((course, i) => ({
        text: `${i + 1}: ${course.join(" > ")}`,
        sectors: course,
        course,
      }));
      const count = answer.shortest_courses;
      const summary = !courses.length
        ? `no known course from ${from} to ${to}`
        : `${count}${answer.shortest_courses_saturated ? " or more" : ""} shortest` +
          ` course${count === 1 ? "" : "s"} of ${warps(answer.length)}` +
          (courses.length < count ? `, the first ${courses.length} listed` : "");
      return {
        sectors: [...new Set(courses.flat())],
        links: [],
        ranked: false,
        entries,
        summary,
        courses,
      };
    },
  };
}
