// How fast the web map answers: the page ready in a headless chromium from
// the request (each run a new page), and each endpoint of the API over
// HTTP, its first answer and the median of the runs after it.
//   NODE_PATH=build/dev/serve/web/node_modules node serve/measure.cjs
//        --program build/dev/chart/halcyra-chart --database examples/sample.txt
//        [--chromium chromium] [--runs 5] [--work /tmp/halcyra-measure]
"use strict";
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const { startServer, stopServer, launch, openMap } = require("./browser_tools.cjs");

const args = { chromium: "chromium", runs: "5", work: path.join(os.tmpdir(), "halcyra-measure") };
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].slice(2)] = process.argv[i + 1];

// The questions the page asks, and one of every other endpoint.
const TARGETS = [
  "/api/universe", "/api/version", "/api/course?from=1&to=500", "/api/sector/787",
  "/api/nearest?from=1&buys=O&limit=10", "/api/pairs?limit=50", "/api/route?stops=1,50,300&best_order=1",
  "/api/bubbles", "/api/deadends", "/api/bottlenecks", "/api/traffic?limit=100",
  "/api/traffic?weights=uniform", "/api/dispersion/787", "/api/around/787?depth=2",
];

// Resolves to the time in milliseconds from the request to the answer's end.
function timeRequest(url, target) {
  return new Promise((resolve, reject) => {
    const start = process.hrtime.bigint();
    http.get(new URL(target, url), { agent: false }, (response) => {
      response.on("data", () => {});
      response.on("end", () => {
        if (response.statusCode !== 200) reject(new Error(`${target}: ${response.statusCode}`));
        else resolve(Number(process.hrtime.bigint() - start) / 1e6);
      });
    }).on("error", reject);
  });
}

// Returns the path of program: itself when it names a folder, else the
// first found on PATH.
function onPath(program) {
  if (program.includes("/")) return program;
  const found = (process.env.PATH || "").split(":").map((dir) => path.join(dir, program)).find((file) => fs.existsSync(file));
  return found || program;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  fs.mkdirSync(args.work, { recursive: true });
  const runs = Number(args.runs);
  const server = await startServer(args.program, args.database);
  try {
    console.log(`${path.basename(args.database)}: ${runs} runs`);
    for (const target of TARGETS) {
      const first = await timeRequest(server.url, target);
      const after = [];
      for (let i = 0; i < runs; ++i) after.push(await timeRequest(server.url, target));
      console.log(`${target.padEnd(42)} first ${first.toFixed(2).padStart(8)} ms   then ${median(after).toFixed(2).padStart(7)} ms`);
    }
    const browser = await launch(onPath(args.chromium), args.work);
    try {
      const ready = [];
      for (let i = 0; i < runs; ++i) {
        const page = await openMap(browser, server.url);
        ready.push(page.readyMs);
        if (page.problems.length) console.log(`the page reported: ${page.problems.join("; ")}`);
        await page.close();
      }
      console.log(`page ready from the request: first ${Math.round(ready[0])} ms, median ${Math.round(median(ready))} ms`);
    } finally {
      await browser.close();
    }
  } finally {
    await stopServer(server);
  }
}

main().catch((error) => {
  console.error(`measure: ${error.message}`);
  process.exit(1);
});
