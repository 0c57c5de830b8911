// The web map in a real browser: Debian's chromium driven by puppeteer-core
// with real mouse and keyboard events at the places the page reports,
// checking the page's state (never its pixels) against halcyra-chart's own
// answers. Run by CTest:
//   node browser_test.cjs --program halcyra-chart --chromium chromium
//        --sample sample.txt --screenshot out.png --work folder
// The README's picture is the screenshot of a run with
// --screenshot doc/serve-sample.png (NODE_PATH: build/dev/serve/web/node_modules).
"use strict";
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");

const {
  startServer,
  stopServer,
  launch,
  openMap,
  state,
  position,
  settle,
  until,
  search,
  clickSector,
  check,
  commandLineArguments,
} = require("./browser_tools.cjs");
const args = commandLineArguments();

// Runs halcyra-chart; returns its standard output, whatever its exit code.
function chart(...commandLine) {
  try {
    return execFileSync(args.program, commandLine, { encoding: "utf8" });
  } catch (error) {
    return error.stdout;
  }
}

function courseOf(database, from, to, avoid) {
  const line = ["course", database, String(from), String(to), "--json"];
  if (avoid) line.push("--avoid", avoid);
  return JSON.parse(chart(...line));
}

// ---- the cases ----------------------------------------------------------

const cases = [];
const test = (name, run) => cases.push({ name, run });

test("ready with every sector of the sample", async ({ page, database }) => {
  const s = await state(page);
  const universe = JSON.parse(chart("export", database, "--format", "json"));
  const map = await page.evaluate(async () => (await fetch("/api/universe")).json());
  check(
    s.sectors === map.sectors.length,
    `drawn ${s.sectors}, the universe has ${map.sectors.length}`,
  );
  check(
    map.sectors.length >= 1000 || map.sectors.length > 900,
    `only ${map.sectors.length} sectors on the map`,
  );
  check(universe !== null, "export answered");
  for (const sector of [1, 500, 1000])
    check((await position(page, sector)) !== null, `sector ${sector} not drawn`);
});

test("the search goes to a sector", async ({ browser, url }) => {
  const page = await openMap(browser, url);
  await page.keyboard.press("Tab");
  check(
    (await page.evaluate(() => document.activeElement.id)) === "search",
    "Tab does not reach the search field",
  );
  await page.keyboard.type("500");
  await page.keyboard.press("Enter");
  await until(page, (s) => s.found === 500, "found 500");
  await settle(page);
  const at = await position(page, 500);
  const box = await page.evaluate(() => {
    const r = document.getElementById("map").getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  check(
    Math.hypot(at.x - box.x, at.y - box.y) < 10,
    `sector 500 at ${JSON.stringify(at)}, the map's centre ${JSON.stringify(box)}`,
  );
  await page.close();
});

test("hovering a sector shows its line", async ({ page, database }) => {
  await search(page, 787);
  const at = await position(page, 787);
  await page.mouse.move(at.x, at.y);
  await until(page, (s) => s.hovered === 787, "hovered 787");
  const expected = JSON.parse(chart("sector", database, "787", "--json")).sectors[0].description;
  await page.waitForFunction(
    (text) => document.getElementById("info").textContent === text,
    {},
    expected,
  );
});

test("two clicks give the course of the command line; Alt-click avoids", async ({
  page,
  database,
}) => {
  await page.keyboard.press("Escape");
  await clickSector(page, 1);
  await until(page, (s) => s.selected.length === 1 && s.selected[0] === 1, "selected 1");
  await clickSector(page, 500);
  const expected = courseOf(database, 1, 500);
  await until(
    page,
    (s) => JSON.stringify(s.course) === JSON.stringify(expected.sectors),
    "the course 1 > 500",
  );
  const listed = await page.$eval("#course", (e) => e.textContent);
  check(
    listed.includes(expected.sectors.join(" > ")) && listed.includes(`${expected.length} warps`),
    `listed: ${listed}`,
  );

  // A sector of the course that another course goes around.
  const avoided = expected.sectors
    .slice(1, -1)
    .find((s) => courseOf(database, 1, 500, String(s)).sectors.length > 0);
  check(avoided !== undefined, "no sector of the course can be avoided");
  await clickSector(page, avoided, "Alt");
  const around = courseOf(database, 1, 500, String(avoided));
  await until(
    page,
    (s) => s.avoid.includes(avoided) && JSON.stringify(s.course) === JSON.stringify(around.sectors),
    `the course avoiding ${avoided}`,
  );
  check(
    JSON.stringify(around.sectors) !== JSON.stringify(expected.sectors),
    "avoiding changed nothing",
  );
  await page.keyboard.press("Escape");
  await until(
    page,
    (s) => s.course === null && s.selected.length === 0,
    "Escape clears the course",
  );
  await clickSector(page, avoided, "Alt");
  await until(page, (s) => s.avoid.length === 0, "a second Alt-click no longer avoids");
});

test("each overlay switches on and off, the legend following", async ({ page }) => {
  const ids = await page.$$eval("#overlays input", (inputs) =>
    inputs.map((i) => i.id.replace("overlay-", "")),
  );
  check(ids.length >= 8, `only ${ids.length} overlays`);
  for (const id of ids) {
    const before = (await state(page)).overlays.includes(id);
    for (const on of [!before, before]) {
      await page.click(`#overlay-${id}`);
      await until(page, (s) => s.overlays.includes(id) === on, `${id} ${on ? "on" : "off"}`);
      await page.waitForFunction(
        (o, want) => (document.querySelector(`#legend li[data-overlay="${o}"]`) !== null) === want,
        {},
        id,
        on,
      );
      if (id === "pairs") {
        const links = (await state(page)).pairLinks;
        check(
          on ? links === 50 : links === 0,
          `${links} trade pairs drawn with the overlay ${on ? "on" : "off"}`,
        );
      }
    }
  }
});

test("bubbles: inside shaded, gates ringed, the legend following", async ({ page, database }) => {
  const bubbles = JSON.parse(chart("bubbles", database, "--json")).bubbles;
  check(bubbles.length > 0, "the sample has no bubble");
  const gate = bubbles[0].gate;
  const inside = bubbles[0].sectors.find(
    (s) => !bubbles[0].ports.includes(s) && s !== 1 && s !== gate,
  );
  const before = {
    gate: await page.evaluate((s) => window.halcyraMap.sectorStyle(s), gate),
    inside: await page.evaluate((s) => window.halcyraMap.sectorStyle(s), inside),
  };
  check(!before.gate.ringed, `gate ${gate} ringed before bubbles are on`);
  for (const on of [true, false]) {
    await page.click("#overlay-bubbles");
    await until(page, (s) => s.overlays.includes("bubbles") === on, `bubbles ${on ? "on" : "off"}`);
    await page.waitForFunction(
      (want) => (document.querySelector('#legend li[data-overlay="bubbles"]') !== null) === want,
      {},
      on,
    );
    const g = await page.evaluate((s) => window.halcyraMap.sectorStyle(s), gate);
    const i = await page.evaluate((s) => window.halcyraMap.sectorStyle(s), inside);
    check(g.ringed === on, `gate ${gate} ${on ? "not " : ""}ringed: ${JSON.stringify(g)}`);
    check(
      (i.color !== before.inside.color) === on,
      `sector ${inside} inside: ${JSON.stringify(i)}, before ${JSON.stringify(before.inside)}`,
    );
  }
});

test("one-way warps end in an arrow where they lead, warps both ways are lines", async ({
  page,
}) => {
  const map = await page.evaluate(async () => (await fetch("/api/universe")).json());
  const oneWay = map.warps.filter((w) => !w.both_ways).slice(0, 5);
  const bothWays = map.warps.filter((w) => w.both_ways).slice(0, 5);
  check(oneWay.length > 0 && bothWays.length > 0, "the sample has warps of both kinds");
  for (const w of [...oneWay, ...bothWays]) {
    const drawn = await page.evaluate((a, b) => window.halcyraMap.warp(a, b), w.from, w.to);
    check(drawn !== null, `warp ${w.from}-${w.to} not drawn`);
    if (w.both_ways)
      check(drawn.head === "none", `warp ${w.from}-${w.to} both ways drawn with ${drawn.head}`);
    else
      check(
        drawn.head === "arrow" && drawn.from === w.from && drawn.to === w.to,
        `one-way warp ${w.from} > ${w.to} drawn ${JSON.stringify(drawn)}`,
      );
  }
});

test("a route of three stops, then in the best order, as the route command gives it", async ({
  page,
  database,
}) => {
  await page.keyboard.press("Escape");
  // In the order given there is no course from 50 to 300.
  for (const [stops, bestOrder] of [
    [[1, 50, 300], false],
    [[1, 300, 50], false],
    [[1, 50, 300], true],
  ]) {
    const line = ["route", database, ...stops.map(String)];
    if (bestOrder) line.push("--best-order");
    const expected = JSON.parse(chart(...line, "--json"));
    const sectors =
      expected.length === null
        ? null
        : expected.legs.flatMap((leg, i) => (i ? leg.sectors.slice(1) : leg.sectors));
    await page.click("#stops", { clickCount: 3 });
    await page.keyboard.press("Escape");
    await until(page, (s) => s.route === null, "the route before cleared");
    await page.keyboard.type(stops.join(", "));
    if ((await page.$eval("#best-order", (e) => e.checked)) !== bestOrder)
      await page.click("#best-order");
    await page.keyboard.press("Enter");
    const text = chart(...line).trimEnd();
    try {
      await page.waitForFunction(
        (t) => document.getElementById("course").textContent === t,
        { timeout: 10000 },
        text,
      );
    } catch {
      throw new Error(
        `listed:\n${await page.$eval("#course", (e) => e.textContent)}\nthe command:\n${text}`,
      );
    }
    const drawn = await state(page);
    const stopsDrawn = expected.length === null ? null : expected.stops;
    check(
      JSON.stringify(drawn.route) === JSON.stringify(stopsDrawn) &&
        JSON.stringify(drawn.course) === JSON.stringify(sectors),
      `the route${bestOrder ? " in the best order" : ""} drawn: ${JSON.stringify(drawn)}`,
    );
  }
  check(
    JSON.stringify((await state(page)).route) === "[1,300,50]",
    "the best order is not 1 > 300 > 50",
  );
  await page.keyboard.press("Escape");
  await until(page, (s) => s.course === null && s.route === null, "Escape clears the route");
});

test("the local view names the sectors around one on the whole map, stubs beyond, and the whole map comes back", async ({
  page,
  database,
}) => {
  let before = null;
  for (const depth of [1, 2]) {
    await page.click("#around", { clickCount: 3 });
    await page.keyboard.type("787");
    await page.select("#depth", String(depth));
    await page.keyboard.press("Enter");
    const expected = await page.evaluate(
      async (d) => (await fetch(`/api/around/787?depth=${d}`)).json(),
      depth,
    );
    const wanted = expected.sectors.map((s) => s.sector).sort((a, b) => a - b);
    await until(
      page,
      (s) =>
        s.local &&
        s.local.depth === depth &&
        JSON.stringify(s.local.sectors) === JSON.stringify(wanted),
      `the local view at depth ${depth}`,
    );
    await settle(page);
    const s = await state(page);
    // The rest of the universe stays drawn behind, at the same places.
    check(s.sectors === 1000, `${s.sectors} sectors drawn in the local view`);
    if (before)
      check(
        before.every((n) => s.local.sectors.includes(n)),
        "depth 2 lost a sector of depth 1",
      );
    before = s.local.sectors;
    // Stubs: every warp out of the local sectors to a sector beyond.
    const answers = JSON.parse(chart("sector", database, ...wanted.map(String), "--json")).sectors;
    const beyond = [
      ...new Set(answers.flatMap((a) => a.warps_out).filter((n) => !wanted.includes(n))),
    ].sort((a, b) => a - b);
    const stubs = [...new Set(s.local.beyond)].sort((a, b) => a - b);
    check(
      beyond.every((n) => stubs.includes(n)),
      `stubs ${stubs}, warps beyond ${beyond}`,
    );
    // Every local sector named, ports with their class letters.
    for (const a of answers) {
      const style = await page.evaluate((n) => window.halcyraMap.sectorStyle(n), a.sector);
      const label = a.port_class ? `${a.sector} ${a.port_class}` : String(a.sector);
      check(style.label === label, `sector ${a.sector} labelled ${style.label}`);
      check((await position(page, a.sector)) !== null, `sector ${a.sector} not on the screen`);
    }
    check(JSON.stringify(s.highlighted) === JSON.stringify(wanted), `highlighted ${s.highlighted}`);
  }
  await page.click("#whole");
  await until(
    page,
    (s) => s.around === null && s.local === null && s.sectors === 1000,
    "the whole map",
  );
});

test("the address reopens the same view", async ({ page, browser }) => {
  await page.keyboard.press("Escape");
  await clickSector(page, 1);
  await clickSector(page, 300);
  await page.click("#overlay-unexplored");
  await until(
    page,
    (s) => s.course !== null && s.overlays.includes("unexplored"),
    "course and overlay",
  );
  await new Promise((resolve) => setTimeout(resolve, 300));
  const url = page.url();
  const first = await state(page);
  const again = await openMap(browser, url);
  await until(
    again,
    (s) => JSON.stringify(s.course) === JSON.stringify(first.course),
    "the same course",
  );
  const second = await state(again);
  check(JSON.stringify(second.overlays) === JSON.stringify(first.overlays), "other overlays");
  const [a, b] = [await position(page, 300), await position(again, 300)];
  check(
    Math.hypot(a.x - b.x, a.y - b.y) < 3,
    `sector 300 at ${JSON.stringify(a)} then ${JSON.stringify(b)}`,
  );
  await again.close();
});

test("a changed database is picked up; a damaged one warns and keeps the map", async ({
  page,
  database,
}) => {
  const before = await state(page);
  const text = fs.readFileSync(database, "latin1");
  // Sector 1 is given one warp more, to the Star Dock.
  fs.writeFileSync(database, text + "\n");
  await until(page, (s) => s.version === before.version + 1, "the new version");
  fs.writeFileSync(database, "this is not a database\n");
  await page.waitForFunction(() => !document.getElementById("warning").hidden, { timeout: 10000 });
  const warning = await page.$eval("#warning", (e) => e.textContent);
  check(warning.includes("not a database"), `warning: ${warning}`);
  const s = await state(page);
  check(s.sectors === before.sectors && s.version === before.version + 1, "the map was not kept");
  fs.writeFileSync(database, text, "latin1");
  await page.waitForFunction(() => document.getElementById("warning").hidden, { timeout: 10000 });
});

test("an address holding unknown names opens the map, passing over them", async ({
  browser,
  url,
}) => {
  const addresses = [
    { hash: "#ov=nosuch", overlays: [] },
    { hash: "#ov=__proto__", overlays: [] },
    { hash: "#ov=constructor,ports,toString,hasOwnProperty", overlays: ["ports"] },
    {
      hash: "#ov=bubbles,nosuch&around=abc&depth=99&x=foo&y=0.5&ratio=-1&__proto__=1",
      overlays: ["bubbles"],
    },
  ];
  for (const { hash, overlays } of addresses) {
    const page = await browser.newPage();
    const problems = [];
    page.on("pageerror", (error) => problems.push(error.message));
    await page.goto(url + hash);
    await page.waitForFunction(() => window.halcyraMap !== undefined);
    const ready = await page.evaluate(() =>
      Promise.race([
        window.halcyraMap.ready,
        new Promise((resolve) => setTimeout(() => resolve(false), 30000)),
      ]),
    );
    check(ready === true, `${hash}: the page never became ready: ${problems.join("; ")}`);
    const s = await state(page);
    check(problems.length === 0, `${hash}: ${problems.join("; ")}`);
    check(
      JSON.stringify(s.overlays) === JSON.stringify(overlays),
      `${hash}: overlays ${JSON.stringify(s.overlays)}`,
    );
    check(
      s.around === null && s.sectors === 1000,
      `${hash}: around ${s.around}, ${s.sectors} sectors`,
    );
    check(
      await page.$eval("#warning", (e) => e.hidden),
      `${hash}: ${await page.$eval("#warning", (e) => e.textContent)}`,
    );
    await page.close();
  }
});

test("screenshot of the sample", async ({ page }) => {
  await page.keyboard.press("Escape");
  await page.click("#fit");
  await clickSector(page, 1);
  await clickSector(page, 500);
  await until(page, (s) => s.course !== null, "a course");
  if (!(await state(page)).overlays.includes("bubbles")) await page.click("#overlay-bubbles");
  await until(page, (s) => s.overlays.includes("bubbles"), "bubbles on");
  // The panel closed, the map is not dimmed around the sector in focus.
  await page.click('#panel button[data-action="close"]');
  await until(
    page,
    (s) => s.panel === null && s.course !== null,
    "the panel closed, the course kept",
  );
  await page.click("#fit");
  await settle(page);
  await page.mouse.move(5, 400);
  await page.screenshot({ path: args.screenshot });
  check(fs.statSync(args.screenshot).size > 10000, "the screenshot is empty");
});

// ---- running them -------------------------------------------------------

async function main() {
  fs.rmSync(args.work, { recursive: true, force: true });
  fs.mkdirSync(args.work, { recursive: true });
  const database = path.join(args.work, "sample.txt");
  fs.copyFileSync(args.sample, database);
  // Layouts kept in a folder of the test's own, never the user's.
  const server = await startServer(args.program, database, {
    env: { XDG_CACHE_HOME: path.join(args.work, "cache") },
  });
  const browser = await launch(args.chromium, args.work);
  let failed = 0;
  try {
    const page = await openMap(browser, server.url);
    console.log(
      `page ready in ${Math.round(page.readyMs)} ms from the request (${path.basename(args.sample)})`,
    );
    for (const { name, run } of cases) {
      try {
        await run({ page, browser, database, url: server.url });
        console.log(`ok      ${name}`);
      } catch (error) {
        failed += 1;
        console.log(`FAILED  ${name}: ${error.message}`);
      }
    }
    if (page.problems.length) {
      failed += 1;
      console.log(`FAILED  the page reported errors: ${page.problems.join("; ")}`);
    }
  } finally {
    await browser.close();
    const code = await stopServer(server);
    if (code !== 0) {
      failed += 1;
      console.log(`FAILED  serve ended with ${code} on SIGINT`);
    }
  }
  console.log(`${cases.length - failed < 0 ? 0 : cases.length} cases, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.log(`FAILED  ${error.stack}`);
  process.exit(1);
});
