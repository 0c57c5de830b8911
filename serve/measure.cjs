// How fast the web map answers: the page ready in a headless chromium from
// the request while the map is still being laid out, the layout's time
// (from the server's start to the map's first answer), the page ready again
// (each run a new page), each endpoint of the API over HTTP (its first
// answer and the median of the runs after it), and a server started again
// reading the layout kept, and the frames drawn a second while the view is
// dragged and zoomed with the mouse. Layouts are kept in a new folder under
// --work.
//   NODE_PATH=build/dev/serve/web/node_modules node serve/measure.cjs
//        --program build/dev/chart/halcyra-chart --database examples/sample.txt
//        [--sectors N] [--chromium chromium] [--runs 5] [--work /tmp/halcyra-measure]
"use strict";
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const {
  startServer,
  stopServer,
  launch,
  openMap,
  commandLineArguments,
} = require("./browser_tools.cjs");

const args = {
  chromium: "chromium",
  runs: "5",
  work: path.join(os.tmpdir(), "halcyra-measure"),
  ...commandLineArguments(),
};

// The questions the page asks, and one of every other endpoint.
const TARGETS = [
  "/api/universe",
  "/api/version",
  "/api/course?from=1&to=500",
  "/api/sector/787",
  "/api/nearest?from=1&buys=O&limit=10",
  "/api/pairs?limit=50",
  "/api/route?stops=1,50,300&best_order=1",
  "/api/bubbles",
  "/api/deadends",
  "/api/bottlenecks",
  "/api/traffic?limit=100",
  "/api/traffic?weights=uniform",
  "/api/dispersion/787",
  "/api/around/787?depth=2",
];

// Resolves to the status of target's answer.
function statusOf(url, target) {
  return new Promise((resolve, reject) => {
    http
      .get(new URL(target, url), { agent: false }, (response) => {
        response.resume();
        response.on("end", () => resolve(response.statusCode));
      })
      .on("error", reject);
  });
}

// Resolves to the milliseconds from start until /api/universe answers 200.
async function laidOut(url, start) {
  while ((await statusOf(url, "/api/universe")) === 202)
    await new Promise((resolve) => setTimeout(resolve, 50));
  return performance.now() - start;
}

// Resolves to the time in milliseconds from the request to the answer's end.
function timeRequest(url, target) {
  return new Promise((resolve, reject) => {
    const start = process.hrtime.bigint();
    http
      .get(new URL(target, url), { agent: false }, (response) => {
        response.on("data", () => {});
        response.on("end", () => {
          if (response.statusCode !== 200) reject(new Error(`${target}: ${response.statusCode}`));
          else resolve(Number(process.hrtime.bigint() - start) / 1e6);
        });
      })
      .on("error", reject);
  });
}

// Returns the path of program: itself when it names a folder, else the
// first found on PATH.
function onPath(program) {
  if (program.includes("/")) return program;
  const found = (process.env.PATH || "")
    .split(":")
    .map((dir) => path.join(dir, program))
    .find((file) => fs.existsSync(file));
  return found || program;
}

// Drags the map with the mouse for about seconds, then zooms with the
// wheel; resolves to the frames drawn a second during each.
async function frameRates(page, seconds) {
  const box = await page.$eval("#map", (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  const renders = async () => page.evaluate(() => window.halcyraMap.state().renders);
  let before = await renders();
  let start = performance.now();
  await page.mouse.move(box.x, box.y);
  await page.mouse.down();
  for (let i = 0; performance.now() - start < seconds * 1000; ++i) {
    const angle = i / 10;
    await page.mouse.move(box.x + Math.cos(angle) * 150, box.y + Math.sin(angle) * 100);
    await new Promise((resolve) => setTimeout(resolve, 16));
  }
  await page.mouse.up();
  const drag = ((await renders()) - before) / ((performance.now() - start) / 1000);
  before = await renders();
  start = performance.now();
  for (let i = 0; performance.now() - start < seconds * 1000; ++i) {
    await page.mouse.wheel({ deltaY: i % 40 < 20 ? -60 : 60 });
    await new Promise((resolve) => setTimeout(resolve, 16));
  }
  const zoom = ((await renders()) - before) / ((performance.now() - start) / 1000);
  return { drag, zoom };
}

// Resolves to the milliseconds from a real mouse event on sector to the
// page's answer: hovered (the footer line written) and clicked (the panel
// drawn).
async function answerTimes(page, sector) {
  await page.click("#search", { clickCount: 3 });
  await page.keyboard.type(String(sector));
  await page.keyboard.press("Enter");
  await page.waitForFunction(
    (s) => window.halcyraMap.state().found === s && !window.halcyraMap.state().moving,
    {},
    sector,
  );
  await new Promise((resolve) => setTimeout(resolve, 300));
  const at = await page.evaluate((s) => window.halcyraMap.screenPosition(s), sector);
  await page.mouse.move(at.x + 40, at.y + 40);
  await new Promise((resolve) => setTimeout(resolve, 300));
  const timed = async (act, done) => {
    const start = await page.evaluate(() => performance.now());
    await act();
    const end = await Promise.race([
      page.evaluate(done, sector),
      new Promise((resolve) => {
        setTimeout(() => resolve(NaN), 10000);
      }),
    ]);
    return end - start;
  };
  const hover = await timed(
    () => page.mouse.move(at.x, at.y),
    (s) =>
      new Promise((resolve) => {
        const look = () =>
          window.halcyraMap.state().hovered === s &&
          document.getElementById("info").textContent.includes(`${s}`)
            ? resolve(performance.now())
            : requestAnimationFrame(look);
        look();
      }),
  );
  const click = await timed(
    () => page.mouse.click(at.x, at.y),
    (s) =>
      new Promise((resolve) => {
        const look = () =>
          document.querySelector("#panel h2")?.textContent === `Sector ${s}`
            ? resolve(performance.now())
            : requestAnimationFrame(look);
        look();
      }),
  );
  await page.keyboard.press("Escape");
  return { hover, click };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  fs.mkdirSync(args.work, { recursive: true });
  const runs = Number(args.runs);
  const options = {
    arguments: args.sectors ? ["--sectors", args.sectors] : [],
    env: { XDG_CACHE_HOME: fs.mkdtempSync(path.join(args.work, "cache-")) },
  };
  const browser = await launch(onPath(args.chromium), args.work);
  try {
    console.log(
      `${path.basename(args.database)}${args.sectors ? ` (${args.sectors} sectors)` : ""}: ${runs} runs`,
    );
    let start = performance.now();
    let server = await startServer(args.program, args.database, options);
    try {
      console.log(`serving after ${Math.round(performance.now() - start)} ms`);
      const first = await openMap(browser, server.url);
      console.log(
        `first picture from the request, the map not yet laid out: ${Math.round(first.firstPictureMs)} ms`,
      );
      console.log(
        `page ready from the request, the map not yet laid out: ${Math.round(first.readyMs)} ms`,
      );
      await first.close();
      console.log(
        `map laid out from the server's start: ${Math.round(await laidOut(server.url, start))} ms`,
      );
      const ready = [];
      for (let i = 0; i < runs; ++i) {
        const page = await openMap(browser, server.url);
        ready.push(page.readyMs);
        if (page.problems.length) console.log(`the page reported: ${page.problems.join("; ")}`);
        await page.close();
      }
      console.log(`page ready from the request, laid out: median ${Math.round(median(ready))} ms`);
      const page = await openMap(browser, server.url);
      const rates = [];
      for (let i = 0; i < runs; ++i) rates.push(await frameRates(page, 3));
      const answers = [];
      for (const sector of [500, 787, 2, 300, 999]) answers.push(await answerTimes(page, sector));
      await page.close();
      console.log(
        `hover to its footer line: median ${median(answers.map((a) => a.hover)).toFixed(0)} ms; ` +
          `click to its panel: median ${median(answers.map((a) => a.click)).toFixed(0)} ms`,
      );
      console.log(
        `frames a second, dragged: median ${median(rates.map((r) => r.drag)).toFixed(1)}; ` +
          `zoomed with the wheel: median ${median(rates.map((r) => r.zoom)).toFixed(1)}`,
      );
      for (const target of TARGETS) {
        const once = await timeRequest(server.url, target);
        const after = [];
        for (let i = 0; i < runs; ++i) after.push(await timeRequest(server.url, target));
        console.log(
          `${target.padEnd(42)} first ${once.toFixed(2).padStart(8)} ms   then ${median(after).toFixed(2).padStart(7)} ms`,
        );
      }
    } finally {
      await stopServer(server);
    }
    start = performance.now();
    server = await startServer(args.program, args.database, options);
    try {
      console.log(
        `served again, the layout kept: map there ${Math.round(await laidOut(server.url, start))} ms from the start`,
      );
      const page = await openMap(browser, server.url);
      console.log(`page ready from the request, the layout kept: ${Math.round(page.readyMs)} ms`);
      await page.close();
    } finally {
      await stopServer(server);
    }
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(`measure: ${error.message}`);
  process.exit(1);
});
