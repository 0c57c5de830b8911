// The web map of a large universe in a real browser: a generated universe
// of some thousands of sectors, served with --sectors, laid out while the
// page says so, then a course by click; served again, the layout is read
// from the cache folder and the map answers at once. Run by CTest:
//   node browser_large_test.cjs --program halcyra-chart --generator generate_universe
//        --chromium chromium --sectors 5000 --work folder
"use strict";
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const {
  startServer,
  stopServer,
  launch,
  openMap,
  state,
  until,
  clickSector,
  check,
  commandLineArguments,
} = require("./browser_tools.cjs");
const args = commandLineArguments();

const sectors = Number(args.sectors);

// Resolves to the status of the first answer to /api/universe.
function universeStatus(url) {
  return new Promise((resolve, reject) => {
    http
      .get(new URL("/api/universe", url), { agent: false }, (response) => {
        response.resume();
        response.on("end", () => resolve(response.statusCode));
      })
      .on("error", reject);
  });
}

// Keeps every text the page's progress line shows in window.progressSeen.
async function watchProgress(page) {
  await page.evaluateOnNewDocument(() => {
    window.progressSeen = [];
    document.addEventListener("DOMContentLoaded", () => {
      const line = document.getElementById("progress");
      new MutationObserver(() => {
        if (!line.hidden) window.progressSeen.push(line.textContent);
      }).observe(line, { childList: true, characterData: true, subtree: true, attributes: true });
    });
  });
}

// Returns the --json answer of halcyra-chart course from to on database.
function course(database, from, to) {
  return JSON.parse(
    execFileSync(
      args.program,
      ["course", database, String(from), String(to), "--sectors", String(sectors), "--json"],
      { encoding: "utf8" },
    ),
  );
}

async function main() {
  fs.rmSync(args.work, { recursive: true, force: true });
  fs.mkdirSync(args.work, { recursive: true });
  const database = path.join(args.work, `realistic-${sectors}.txt`);
  execFileSync(args.generator, [
    "--profile",
    "realistic",
    "--seed",
    "1",
    "--sectors",
    String(sectors),
    "-o",
    database,
  ]);
  // A course of a few warps from sector 1 to click.
  const to = [sectors / 2, sectors / 3, sectors - 7, 2]
    .map(Math.round)
    .find((s) => course(database, 1, s).sectors.length > 2);
  check(to !== undefined, "no course from sector 1 to click");
  const expected = course(database, 1, to);
  const serveOptions = {
    arguments: ["--sectors", String(sectors)],
    env: { XDG_CACHE_HOME: path.join(args.work, "cache") },
  };
  const browser = await launch(args.chromium, args.work);
  let failed = 0;
  const report = (ok, name, detail) => {
    if (!ok) failed += 1;
    console.log(`${ok ? "ok    " : "FAILED"}  ${name}${detail ? `: ${detail}` : ""}`);
  };
  try {
    // The first time: laid out while the page says so.
    let server = await startServer(args.program, database, serveOptions);
    try {
      const page = await openMap(browser, server.url, { beforeLoad: watchProgress });
      console.log(
        `page ready in ${Math.round(page.readyMs)} ms from the request (${sectors} sectors, laid out)`,
      );
      const s = await state(page);
      const map = await page.evaluate(async () => (await fetch("/api/universe")).json());
      report(
        s.sectors === map.sectors.length && map.sectors.length > sectors * 0.9,
        "ready with every sector",
        `drawn ${s.sectors} of ${map.sectors.length}`,
      );
      const first = await page.evaluate(() => window.halcyraMap.firstPicture);
      report(
        first.sectors > 0 && page.firstPictureMs <= page.readyMs,
        "a first picture before the page is ready",
        `${JSON.stringify(first)} after ${Math.round(page.firstPictureMs)} ms, ready after ${Math.round(page.readyMs)} ms`,
      );
      const seen = await page.evaluate(() => window.progressSeen);
      const saying = `Laying out ${sectors.toLocaleString("en")} sectors`;
      report(
        seen.some((text) => text.startsWith(saying)),
        "the page says the map is being laid out",
        JSON.stringify(seen.slice(0, 2)),
      );
      try {
        // Dragged, the map is a moving picture of its last frame; let go, it is drawn again.
        const box = await page.$eval("#map", (e) => {
          const r = e.getBoundingClientRect();
          return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
        });
        const before = (await state(page)).camera;
        await page.mouse.move(box.x, box.y);
        await page.mouse.down();
        for (let i = 1; i <= 10; ++i) await page.mouse.move(box.x + i * 12, box.y + i * 6);
        const during = await state(page);
        await page.mouse.up();
        await until(page, (st) => !st.raster && !st.moving, "drawn again after the drag");
        const after = (await state(page)).camera;
        report(
          during.raster && after.x < before.x,
          "a drag moves a picture of the map, then the map is drawn again",
          `raster during the drag: ${during.raster}; the camera from ${JSON.stringify(before)} to ${JSON.stringify(after)}`,
        );
      } catch (error) {
        report(false, "a drag moves a picture of the map", error.message);
      }
      try {
        await clickSector(page, 1);
        await clickSector(page, to);
        await until(page, (st) => st.course !== null, "a course");
        const got = (await state(page)).course;
        report(
          JSON.stringify(got) === JSON.stringify(expected.sectors),
          `a course by click, 1 to ${to}`,
          `${got} against ${expected.sectors}`,
        );
      } catch (error) {
        report(false, `a course by click, 1 to ${to}`, error.message);
      }
      report(page.problems.length === 0, "no errors on the page", page.problems.join("; "));
      await page.close();
    } finally {
      report((await stopServer(server)) === 0, "serve ends with 0 on SIGINT");
    }
    // Served again: the layout is read from the cache folder.
    server = await startServer(args.program, database, serveOptions);
    try {
      report((await universeStatus(server.url)) === 200, "served again, the map is there at once");
      const page = await openMap(browser, server.url);
      console.log(
        `page ready in ${Math.round(page.readyMs)} ms from the request (${sectors} sectors, layout kept)`,
      );
      report((await state(page)).sectors > sectors * 0.9, "ready again with every sector");
      await page.close();
    } finally {
      await stopServer(server);
    }
  } finally {
    await browser.close();
  }
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.log(`FAILED  ${error.stack}`);
  process.exit(1);
});
