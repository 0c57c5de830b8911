#!/usr/bin/env node
// Checks the house rule of the source tree: each folder includes only from
// the folders on the floors below its own, and no header includes itself
// back through others. Prints each include that runs upward or sideways and
// each circle of includes, and exits 1 when there is one.
//
//   node tools/check-includes.mjs [ROOT]
//
// The floors, from the bottom up. A folder may include its own files and
// those of every folder on a lower floor; folders on one floor are strangers
// to each other. A new folder is one entry here.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";

const FLOORS = [
  ["console", "files"],
  ["testing"],
  ["universe"],
  ["routes", "team"],
  ["traffic"],
  ["maps", "shell"],
  ["chart"],
  ["serve", "fuzz"],
  ["bench"],
];
// Folders outside the house: tools stand apart and include nothing of it.
const APART = ["tools"];

const root = process.argv[2] || process.cwd();
const floorOf = new Map();
FLOORS.forEach((folders, floor) => folders.forEach((f) => floorOf.set(f, floor)));

const files = execFileSync("git", ["ls-files", "*.cpp", "*.h"], { cwd: root, encoding: "utf8" })
  .split("\n")
  .filter(Boolean);
const known = new Set(files);
const problems = [];
const edges = new Map(); // file -> the project's files it includes

for (const file of files) {
  const folder = file.split("/")[0];
  const text = readFileSync(join(root, file), "utf8");
  const includes = [];
  for (const [, target] of text.matchAll(/^\s*#\s*include\s+"([^"]+)"/gm)) {
    const to = target.split("/")[0];
    if (known.has(target)) includes.push(target);
    if (!target.includes("/") || to === folder) continue;
    if (!floorOf.has(to) && !APART.includes(to)) continue; // a generated or outside header
    if (APART.includes(folder) || APART.includes(to)) {
      problems.push(`${file}: includes ${target}, but ${APART.includes(folder) ? folder : to}/ stands apart`);
    } else if (!floorOf.has(folder)) {
      problems.push(`${file}: ${folder}/ has no floor in tools/check-includes.mjs`);
    } else if (floorOf.get(to) >= floorOf.get(folder)) {
      const way = floorOf.get(to) === floorOf.get(folder) ? "sideways" : "upward";
      problems.push(`${file}: includes ${target}, ${way} from ${folder}/ to ${to}/`);
    }
  }
  edges.set(file, includes);
}

// Circles of includes between files, by a depth-first walk.
const colour = new Map(); // file -> 1 while on the walk's path, 2 when done
const path = [];
function walk(file) {
  colour.set(file, 1);
  path.push(file);
  for (const next of edges.get(file) || []) {
    if (colour.get(next) === 1) {
      problems.push(`circle of includes: ${path.slice(path.indexOf(next)).concat(next).join(" -> ")}`);
    } else if (!colour.has(next)) {
      walk(next);
    }
  }
  path.pop();
  colour.set(file, 2);
}
for (const file of files) if (!colour.has(file)) walk(file);

for (const problem of problems) console.log(problem);
if (problems.length > 0) {
  console.log(`check-includes: ${problems.length} include(s) break the floors' order`);
  process.exit(1);
}
