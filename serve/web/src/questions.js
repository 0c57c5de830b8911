// The questions a player asks: the sectors nearest to the selected one that
// meet some conditions (nearest), every sector that meets them (find), the
// trade pairs near it (pairs --from), and every shortest course (course
// --all). Each turns into its API question and its answer into entries to
// list and marks to draw.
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
  { value: "any", text: "sector", query: "" },
];

// The standing avoid marks: every sector with fighters, on a major space
// lane, or whose note holds a text ("note:TEXT").
export function knownMark(mark) {
  return mark === "fighters" || mark === "lane" || /^note:/.test(mark || "");
}

// Returns the words of a standing avoid mark.
export function markText(mark) {
  if (mark === "fighters") return "every sector with fighters";
  if (mark === "lane") return "every sector on a major space lane";
  const text = mark.slice("note:".length);
  return text ? `every sector whose note contains '${text}'` : "every sector with a note";
}

// The query's avoid parameters: the sectors avoided, the standing mark.
export const avoiding = (avoid, mark) =>
  (avoid.length ? `&avoid=${avoid.join(",")}` : "") +
  (mark ? `&avoid_marked=${encodeURIComponent(mark)}` : "");

// Returns {query, text} of the conditions {kind (a value of NEAREST_KINDS),
// minAmount (text), deadEnd, fighters, lane, note (text, or null)}: the
// query without its leading "&", and the words.
export function conditionsOf(conditions) {
  const kind = NEAREST_KINDS.find((k) => k.value === conditions.kind) || NEAREST_KINDS[0];
  const query = kind.query ? [kind.query] : [];
  const words = [];
  const amount = (conditions.minAmount || "").trim();
  if (amount) {
    query.push(`min_amount=${encodeURIComponent(amount)}`);
    words.push(`at least ${amount}`);
  }
  for (const [flag, name, text] of [
    ["deadEnd", "dead_end", "a dead end"],
    ["fighters", "fighters", "with fighters"],
    ["lane", "lane", "on a lane"],
  ])
    if (conditions[flag]) {
      query.push(`${name}=1`);
      words.push(text);
    }
  if (conditions.note !== null && conditions.note !== undefined) {
    query.push(`note=${encodeURIComponent(conditions.note)}`);
    words.push(conditions.note ? `note containing '${conditions.note}'` : "with a note");
  }
  return {
    query: query.join("&"),
    text: [kind.text, ...words].join(", "),
  };
}

// Returns {question, path, read(answer) -> {sectors, links, ranked, entries:
// [{text, sectors, course, centre}]}} for the sectors nearest to from that
// meet conditions.
export function nearestQuestion(conditions, from, avoid, mark) {
  const asked = conditionsOf(conditions);
  return {
    question: `nearest ${asked.text} from ${from}`,
    path: `/api/nearest?from=${from}${asked.query ? `&${asked.query}` : ""}&limit=10${avoiding(avoid, mark)}`,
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

// The most entries a find answer lists; every sector found is drawn.
export const FIND_LISTED = 500;

// Every sector that meets conditions, each listed with its description
// line; a click on one centres the map on it.
export function findQuestion(conditions) {
  const asked = conditionsOf(conditions);
  return {
    question: `every ${asked.text}`,
    path: `/api/find${asked.query ? `?${asked.query}` : ""}`,
    read: (answer) => {
      const entries = answer.sectors.slice(0, FIND_LISTED).map((s) => ({
        text: s.description,
        sectors: [s.sector],
        centre: true,
      }));
      const found = answer.sectors.length;
      return {
        sectors: answer.sectors.map((s) => s.sector),
        links: [],
        ranked: false,
        entries,
        find: true,
        summary: !found
          ? "none found"
          : `${found} found` +
            (entries.length < found ? `, the first ${entries.length} listed` : ""),
      };
    },
  };
}

// The trade pairs with a known course from sector, within reach warps.
export function pairsQuestion(from, within, avoid, mark) {
  return {
    question: `trade pairs within ${within} of ${from}`,
    path: `/api/pairs?from=${from}&within=${within}&sort=reach&limit=10${avoiding(avoid, mark)}`,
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
export function everyCourseQuestion(from, to, avoid, mark) {
  return {
    question: `every shortest course from ${from} to ${to}`,
    path: `/api/course?from=${from}&to=${to}&all=1&limit=20${avoiding(avoid, mark)}`,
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
