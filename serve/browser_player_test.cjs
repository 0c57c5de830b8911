// The web map as a player keeps it open, in a real browser: Debian's
// chromium driven by puppeteer-core with real mouse and keyboard events,
// checking the page's state through window.halcyraMap against
// halcyra-chart's own answers: the sector panel, the questions asked from
// a sector, the focus on a sector's warps, the colours for every viewer,
// the keyboard, the address with Back and Forward, the orientation aids
// and small windows. Run by CTest:
//   node browser_player_test.cjs --program halcyra-chart --chromium chromium
//        --sample sample.txt --source SOURCE_FOLDER --work folder
//        [--screenshots folder] [--only words of a case's name]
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
const { VISIONS, difference, closestPair } = require("./colour_vision.cjs");

function chart(...commandLine) {
  try {
    return execFileSync(args.program, commandLine, { encoding: "utf8" });
  } catch (error) {
    return error.stdout;
  }
}
const json = (...commandLine) => JSON.parse(chart(...commandLine, "--json"));
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
const sorted = (list) => [...list].sort((a, b) => a - b);
const pause = (ms) =>
  new Promise((resolve) => {
    setTimeout(resolve, ms);
  });

async function press(page, ...keys) {
  for (const key of keys) await page.keyboard.press(key);
}

// Gives the map the keyboard's focus with a real click on empty space near
// its corner... a click there would deselect nothing, but a click may land
// on a sector: Tab is used instead, from the last header control.
async function focusMap(page) {
  await page.focus("#side-toggle");
  await page.keyboard.press("Tab");
  check(
    (await page.evaluate(() => document.activeElement.id)) === "map",
    "Tab from the header does not reach the map",
  );
}

// Waits until the panel shows sector.
async function panelOf(page, sector) {
  await until(page, (s) => s.panel === sector, `the panel of ${sector}`);
  await page.waitForFunction(
    (n) =>
      !document.getElementById("panel").hidden &&
      document.querySelector("#panel h2")?.textContent === `Sector ${n}`,
    {},
    sector,
  );
}

async function clearAll(page) {
  await page.keyboard.press("Escape");
  await until(
    page,
    (s) => s.course === null && s.panel === null && s.answers.length === 0,
    "Escape clears",
  );
}

const cases = [];
const test = (name, run) => cases.push({ name, run });

// ---- the sector panel -----------------------------------------------------

test("the panel tells what the sector answer knows, warps as links, one-way ones marked", async ({
  page,
  database,
}) => {
  // The Star Dock with a note and a one-way warp out, a sector in a bubble,
  // one with fighters, an unexplored one, a port, a dead end and a sector
  // of its tunnel.
  const tunnel = json("deadends", database).tunnels.find((t) => t.length >= 3);
  const inside = tunnel.sectors[1].sector;
  for (const sector of [787, 1, 69, 15, 2, tunnel.dead_end, inside]) {
    await clearAll(page);
    await clickSector(page, sector);
    await panelOf(page, sector);
    await page.waitForFunction(
      (n) => document.querySelector("#panel h2")?.textContent === `Sector ${n}`,
      {},
      sector,
    );
    const known = json("sector", database, String(sector)).sectors[0];
    const links = async (row) =>
      page.$$eval(
        "#panel dt",
        (dts, r) => {
          const dt = dts.find((d) => d.textContent === r);
          return [...dt.nextElementSibling.querySelectorAll("a")].map((a) => ({
            n: Number(a.dataset.sector),
            oneWay: a.nextElementSibling?.className === "one-way",
          }));
        },
        row,
      );
    const out = await links("warps out");
    const into = await links("warps in");
    check(
      same(
        out.map((l) => l.n),
        known.warps_out,
      ),
      `${sector}: warps out ${JSON.stringify(out)}, known ${known.warps_out}`,
    );
    check(
      same(
        into.map((l) => l.n),
        known.warps_in,
      ),
      `${sector}: warps in ${JSON.stringify(into)}, known ${known.warps_in}`,
    );
    for (const l of out)
      check(
        l.oneWay === !known.warps_in.includes(l.n),
        `${sector}: warp out to ${l.n} one way? ${l.oneWay}`,
      );
    for (const l of into)
      check(
        l.oneWay === !known.warps_out.includes(l.n),
        `${sector}: warp in from ${l.n} one way? ${l.oneWay}`,
      );
    const text = await page.$eval("#panel", (e) => e.innerText);
    const facts = [known.description.replace(/\s+/g, " ").trim()];
    if (known.port_class)
      facts.push(
        known.port_class,
        ...Object.entries(known.trading).map(([g, t]) => `${g} ${t.amount} at ${t.percent}%`),
      );
    if (known.note) facts.push(known.note);
    if (known.bubble) facts.push(`${known.bubble.kind}, behind gate ${known.bubble.gate}`);
    if (known.marks.includes("fighters")) facts.push("fighters");
    if (!known.explored) facts.push("no warps out of it are known");
    if (sector === tunnel.dead_end)
      facts.push(`dead end: its tunnel is ${tunnel.length} sectors long`);
    if (sector === inside) facts.push(`in the tunnel of dead end ${tunnel.dead_end}`);
    if (sector === 787) facts.push("not in a tunnel");
    if (sector === 787) facts.push("Star Dock here");
    else if (known.to_star_dock !== null)
      facts.push(`${known.to_star_dock} warps to it, ${known.from_star_dock} warps from it`);
    for (const fact of facts)
      check(
        text.replace(/\s+/g, " ").includes(fact),
        `${sector}: the panel lacks '${fact}':\n${text}`,
      );
  }
  // A warp followed from the panel moves it there.
  await clearAll(page);
  await clickSector(page, 787);
  await panelOf(page, 787);
  await page.click('#panel a[data-sector="882"]');
  await panelOf(page, 882);
});

test("the panel's buttons: course from here, course to here, avoid, local view, nearest port", async ({
  page,
  database,
}) => {
  await clearAll(page);
  await clickSector(page, 500);
  await panelOf(page, 500);
  await page.click('#panel button[data-action="course-from"]');
  await until(page, (s) => same(s.selected, [500]) && s.course === null, "course from 500");
  await search(page, 1);
  await page.keyboard.press("Enter");
  await panelOf(page, 1);
  const expected = json("course", database, "500", "1");
  await until(page, (s) => same(s.course, expected.sectors), "the course 500 > 1");
  // From the panel of 1 again: from 500 to 1 with "to here".
  await page.click('#panel button[data-action="course-from"]');
  await until(page, (s) => same(s.selected, [1]), "course from 1");
  await page.click('#panel a[data-sector="621"]');
  await panelOf(page, 621);
  await page.click('#panel button[data-action="course-to"]');
  await until(
    page,
    (s) => same(s.course, json("course", database, "1", "621").sectors),
    "course to 621",
  );
  await page.click('#panel button[data-action="avoid"]');
  await until(page, (s) => same(s.avoid, [621]), "621 avoided");
  await page.waitForFunction(
    () =>
      document.querySelector('#panel button[data-action="avoid"]')?.textContent === "Stop avoiding",
  );
  await page.click('#panel button[data-action="avoid"]');
  await until(page, (s) => s.avoid.length === 0, "621 no longer avoided");
  await page.click('#panel button[data-action="local"]');
  await until(page, (s) => s.local && s.local.centre === 621, "the local view of 621");
  await page.click("#whole");
  await until(page, (s) => s.local === null, "the whole map");
  await page.select("#nearest-kind", "port:SSB");
  await page.click('#panel button[data-action="nearest-port"]');
  const nearest = json("nearest", database, "621", "--port", "SSB").sectors.map((s) => s.sector);
  await until(
    page,
    (s) => s.answers.length === 1 && same(s.answers[0].sectors, nearest),
    "the nearest SSB ports from 621",
  );
});

// ---- the questions --------------------------------------------------------

test("questions from the selected sector, each answer listed, clickable and drawn", async ({
  page,
  database,
}) => {
  await clearAll(page);
  await clickSector(page, 787);
  await panelOf(page, 787);
  const table = [
    ["port:BBS", ["--port", "BBS"]],
    ["buys:F", ["--buys", "F"]],
    ["sells:O", ["--sells", "O"]],
    ["unexplored", ["--unexplored"]],
    ["star_dock", ["--star-dock"]],
  ];
  for (const [kind, options] of table) {
    const expected = json("nearest", database, "787", ...options).sectors.map((s) => s.sector);
    await page.select("#nearest-kind", kind);
    await page.click("#nearest-form button");
    await until(
      page,
      (s) =>
        s.answers.length === 1 &&
        same(s.answers[0].sectors, expected) &&
        s.answers[0].question.includes(" from 787"),
      `nearest ${kind}`,
    );
    const listed = await page.$$eval("#answers button", (b) => b.length);
    check(
      listed === expected.length,
      `${kind}: ${listed} entries listed, ${expected.length} answered`,
    );
    for (const sector of expected.slice(0, 2)) {
      check(
        (await page.evaluate((n) => window.halcyraMap.sectorStyle(n), sector)).rings.includes(
          "answer",
        ),
        `${kind}: ${sector} not drawn as an answer`,
      );
    }
  }
  const pairs = json(
    "pairs",
    database,
    "--from",
    "787",
    "--within",
    "4",
    "--sort",
    "reach",
    "--limit",
    "10",
  ).pairs;
  await page.click("#pairs-within", { clickCount: 3 });
  await page.keyboard.type("4");
  await page.keyboard.press("Enter");
  await until(
    page,
    (s) =>
      s.answers.length === 1 &&
      same(
        s.answers[0].sectors,
        pairs.flatMap((p) => [p.first.sector, p.second.sector]),
      ),
    "trade pairs within 4 of 787",
  );
  // An entry clicked selects its sector.
  await page.click("#answers li:nth-child(2) button");
  await panelOf(page, pairs[1].first.sector);

  await clearAll(page);
  await clickSector(page, 1);
  await clickSector(page, 500);
  await until(page, (s) => s.course !== null, "a course 1 > 500");
  const every = json("course", database, "1", "500", "--all");
  await page.click("#every-course");
  await until(
    page,
    (s) => s.answers.length === 1 && same(s.answers[0].sectors, [...new Set(every.courses.flat())]),
    "every shortest course",
  );
  const title = await page.$eval("#answer-title", (e) => e.textContent);
  check(
    title.includes(`${every.shortest_courses} shortest courses of ${every.length} warps`),
    `title: ${title}`,
  );
  const s = await state(page);
  check(
    same(s.course, every.courses[0]) && same(s.courses, every.courses.slice(1)),
    `courses drawn: ${JSON.stringify(s)}`,
  );
  await page.click("#answers li:nth-child(2) button");
  await until(page, (t) => same(t.course, every.courses[1]), "the second course picked");
});

// ---- focus ---------------------------------------------------------------

test("hover and selection highlight a sector's warps out and in; the course is zoomed to", async ({
  page,
  database,
}) => {
  await clearAll(page);
  await until(page, (s) => s.highlighted.length === 0, "nothing highlighted");
  // A sector with a one-way warp, hovered, then selected, then another hovered.
  const neighbourhood = (n) => {
    const known = json("sector", database, String(n)).sectors[0];
    return sorted([...new Set([n, ...known.warps_out, ...known.warps_in])]);
  };
  await search(page, 787);
  const at = await position(page, 787);
  await page.mouse.move(at.x, at.y);
  await until(
    page,
    (s) => s.hovered === 787 && same(s.highlighted, neighbourhood(787)),
    "787 and its warps highlighted",
  );
  await page.mouse.click(at.x, at.y);
  await panelOf(page, 787);
  await page.mouse.move(5, 300);
  await until(
    page,
    (s) => s.hovered === null && same(s.highlighted, neighbourhood(787)),
    "the selection keeps its highlight",
  );
  // Selection is a ring, never a new fill.
  const plain = await page.evaluate(() => window.halcyraMap.sectorStyle(500));
  await clickSector(page, 500);
  await until(page, (s) => s.course !== null, "a course 787 > 500");
  const selected = await page.evaluate(() => window.halcyraMap.sectorStyle(500));
  check(
    selected.color === plain.color &&
      selected.rings.includes("selected") &&
      selected.rings.includes("course end"),
    `500 selected: ${JSON.stringify(selected)}, before ${JSON.stringify(plain)}`,
  );
  // The view zooms to the course: every sector of it on the map.
  await page.click("#fit");
  await settle(page);
  await search(page, 100);
  await page.click("#show-course");
  await settle(page);
  const box = await page.evaluate(() => {
    const r = document.getElementById("map").getBoundingClientRect();
    return { l: r.left, t: r.top, r: r.right, b: r.bottom };
  });
  for (const sector of (await state(page)).course) {
    const p = await position(page, sector);
    check(
      p.x >= box.l && p.x <= box.r && p.y >= box.t && p.y <= box.b,
      `course sector ${sector} off the view at ${JSON.stringify(p)}`,
    );
  }
});

// ---- colours --------------------------------------------------------------

test("every legend colour stays apart for every viewer, and the port classes are the static map's", async ({
  page,
}) => {
  const colours = await page.evaluate(() => window.halcyraMap.palette());
  const ports = Object.fromEntries(
    Object.entries(colours).filter(([name]) => name.startsWith("port ") && !name.includes("HFS")),
  );
  check(
    Object.keys(ports).length === 8,
    `trading port classes in the palette: ${Object.keys(ports)}`,
  );
  const closestPorts = closestPair(ports);
  check(closestPorts.difference >= 20, `ports too close: ${JSON.stringify(closestPorts)}`);
  const closest = closestPair(colours);
  check(closest.difference >= 10, `legend colours too close: ${JSON.stringify(closest)}`);
  // The simulation itself: a red and a green of the same lightness that
  // deuteranopia merges, which every viewer else tells apart.
  check(
    difference("#d04040", "#8a8a20", "deuteranopia") <
      difference("#d04040", "#8a8a20", "normal") / 2,
    "the deuteranopia simulation does not merge red and olive",
  );
  check(Object.keys(VISIONS).length === 4, "visions");
  const header = fs.readFileSync(path.join(args.source, "maps", "map_style.h"), "utf8");
  const staticColours = header
    .slice(header.indexOf("PortClassColours"))
    .match(/#[0-9a-f]{6}/gi)
    .slice(0, 9);
  const classes = ["BBB", "SBB", "BSB", "SSB", "BBS", "SBS", "BSS", "SSS", "HFS"];
  classes.forEach((cls, code) => {
    const name = cls === "HFS" ? "port HFS (special)" : `port ${cls}`;
    check(
      colours[name] === staticColours[code].toLowerCase(),
      `${name}: ${colours[name]} on the page, ${staticColours[code]} on the static map`,
    );
  });
  // Every name of the palette has its legend line with all overlays on.
  const overlayInputs = await page.$$("#overlays input");
  for (const input of overlayInputs)
    if (!(await input.evaluate((e) => e.checked))) await input.click();
  await until(page, (s) => s.overlays.length === overlayInputs.length, "every overlay on");
  await pause(300);
  const lines = await page.$$eval("#legend li", (items) =>
    items
      .map((li) => ({
        text: li.textContent,
        swatch: getComputedStyle(li.querySelector(".swatch")),
      }))
      .map(({ text }) => text),
  );
  const swatches = await page.$$eval("#legend li .swatch", (items) =>
    items.map((s) => {
      const c = s.classList.contains("ring")
        ? getComputedStyle(s).borderTopColor
        : getComputedStyle(s).backgroundColor;
      const [r, g, b] = c.match(/\d+/g).map(Number);
      return `#${[r, g, b].map((v) => v.toString(16).padStart(2, "0")).join("")}`;
    }),
  );
  for (const [name, colour] of Object.entries(colours)) {
    check(
      swatches.includes(colour),
      `no legend line in ${colour} for ${name}: ${lines.join(" | ")}`,
    );
  }
  for (const input of await page.$$("#overlays input")) {
    const id = await input.evaluate((e) => e.id.replace("overlay-", ""));
    if (!["ports", "stardock"].includes(id)) await input.click();
  }
  await until(page, (s) => s.overlays.length === 2, "the overlays back as they were");
  // Zoomed in, a port names its class.
  await search(page, 500);
  check(
    (await page.evaluate(() => window.halcyraMap.sectorStyle(500))).label === "500 BBS",
    "500 is not labelled with its class",
  );
});

// ---- the keyboard -------------------------------------------------------

test("the keyboard does what the mouse does", async ({ page, database }) => {
  await clearAll(page);
  await page.click("#fit");
  await settle(page);
  await focusMap(page);
  const camera = async () => (await state(page)).camera;
  const table = [
    ["ArrowRight", (a, b) => b.x > a.x],
    ["ArrowLeft", (a, b) => b.x < a.x],
    ["ArrowUp", (a, b) => b.y > a.y],
    ["ArrowDown", (a, b) => b.y < a.y],
    ["+", (a, b) => b.ratio < a.ratio],
    ["-", (a, b) => b.ratio > a.ratio],
  ];
  await press(page, "+");
  await settle(page);
  for (const [key, moved] of table) {
    const before = await camera();
    await press(page, key);
    await settle(page);
    const after = await camera();
    check(
      moved(before, after),
      `${key}: the camera went from ${JSON.stringify(before)} to ${JSON.stringify(after)}`,
    );
  }
  // A course by keyboard alone: / finds, Enter picks, twice.
  for (const sector of [1, 500]) {
    await press(page, "/");
    check(
      (await page.evaluate(() => document.activeElement.id)) === "search",
      "/ does not reach the search field",
    );
    await page.keyboard.type(String(sector));
    await press(page, "Enter");
    await until(page, (s) => s.found === sector, `${sector} found`);
    check(
      (await page.evaluate(() => document.activeElement.id)) === "map",
      "the map does not take the focus after a search",
    );
    await press(page, "Enter");
    await panelOf(page, sector);
  }
  const expected = json("course", database, "1", "500");
  await until(page, (s) => same(s.course, expected.sectors), "the course by keyboard");
  await press(page, "a");
  await until(page, (s) => same(s.avoid, [500]), "a avoids the selected sector");
  await press(page, "/");
  await page.keyboard.type("621");
  await press(page, "Enter", "Enter", "a");
  await until(page, (s) => same(sorted(s.avoid), [500, 621]), "a avoids 621 too");
  await press(page, "x");
  await until(page, (s) => s.avoid.length === 0, "x clears the avoided sectors");
  await press(page, "l");
  await until(page, (s) => s.local && s.local.centre === 621, "l: the local view");
  await press(page, "w");
  await until(page, (s) => s.local === null, "w: the whole map");
  await press(page, "n");
  await until(
    page,
    (s) => s.answers.length === 1 && s.answers[0].question.includes("from 621"),
    "n: the nearest question",
  );
  await press(page, "p");
  await until(page, (s) => !s.side, "p folds the side panel");
  await press(page, "p");
  await until(page, (s) => s.side, "p shows it again");
  await press(page, "?");
  await page.waitForFunction(() => document.getElementById("keys").open);
  const sheet = await page.$eval("#keys", (e) => e.innerText);
  for (const key of ["+ -", "Enter", "Escape", "?"])
    check(sheet.includes(key), `the sheet lacks ${key}`);
  await press(page, "Escape");
  await page.waitForFunction(() => !document.getElementById("keys").open);
  check((await state(page)).panel === 621, "Escape closing the sheet cleared the panel too");
  await press(page, "Escape");
  await until(
    page,
    (s) => s.panel === null && s.course === null && s.answers.length === 0,
    "Escape clears",
  );
});

// ---- the address ----------------------------------------------------------

test("the address keeps the route; Back, Forward and a pasted address move the view", async ({
  page,
  browser,
  url,
  database,
}) => {
  await clearAll(page);
  await page.click("#stops", { clickCount: 3 });
  await page.keyboard.type("1,50,300");
  if (!(await page.$eval("#best-order", (e) => e.checked))) await page.click("#best-order");
  await page.keyboard.press("Enter");
  const route = json("route", database, "1", "50", "300", "--best-order");
  await until(page, (s) => same(s.route, route.stops), "the route drawn");
  await pause(300);
  check(
    page.url().includes("route=1,50,300") && page.url().includes("best=1"),
    `the address ${page.url()}`,
  );
  const again = await openMap(browser, page.url());
  await until(again, (s) => same(s.route, route.stops), "the route again from the address");
  await again.close();
  await page.click("#best-order");

  await clearAll(page);
  await clickSector(page, 1);
  await until(page, (s) => same(s.selected, [1]), "1 selected");
  await pause(300);
  await clickSector(page, 500);
  await until(page, (s) => s.course !== null, "the course 1 > 500");
  await pause(300);
  await page.goBack();
  await until(
    page,
    (s) => same(s.selected, [1]) && s.course === null && s.panel === 1,
    "Back: 1 selected alone",
  );
  await page.goForward();
  await until(
    page,
    (s) => same(s.selected, [1, 500]) && s.course !== null && s.panel === 500,
    "Forward: the course again",
  );
  // An address pasted into the tab, unknown names in it ignored.
  const base = url.replace(/#.*$/, "");
  await page.goto(`${base}#sel=1,300&at=300&ov=ports,nosuch,__proto__&around=787&depth=1`);
  await until(
    page,
    (s) =>
      same(s.course, json("course", database, "1", "300").sectors) &&
      s.panel === 300 &&
      same(s.overlays, ["ports"]) &&
      s.local &&
      s.local.centre === 787,
    "the pasted address",
  );
  await page.goto(`${base}#ov=ports,stardock`);
  await until(
    page,
    (s) => s.course === null && s.panel === null && s.local === null && s.overlays.length === 2,
    "a plain address",
  );
});

test("messages last only until the next action; a course that cannot be found says why", async ({
  page,
  database,
}) => {
  await clearAll(page);
  await page.click("#search", { clickCount: 3 });
  await page.keyboard.type("nine");
  await page.keyboard.press("Enter");
  await until(
    page,
    (s) => s.message.includes("'nine' is not a sector number"),
    "the bad search said so",
  );
  await page.click("#fit");
  await until(page, (s) => s.message === "", "the message gone at the next action");
  // From an unexplored sector; through avoided sectors only.
  const unexplored = 15;
  check(!json("sector", database, String(unexplored)).sectors[0].explored, "15 is explored");
  for (const [from, to, avoid, reason] of [
    [unexplored, 500, null, `sector ${unexplored} is unexplored: no warps out of it are known`],
    [1, 500, "621,804", "avoiding 621, 804: every known course passes an avoided sector"],
  ]) {
    await clearAll(page);
    if (avoid) for (const a of avoid.split(",")) await clickSector(page, Number(a), "Alt");
    await clickSector(page, from);
    await clickSector(page, to);
    await page
      .waitForFunction(
        (r) => document.getElementById("course").textContent.includes(r),
        { timeout: 10000 },
        reason,
      )
      .catch(async () => {
        throw new Error(
          `listed: ${await page.$eval("#course", (e) => e.textContent)}; ${JSON.stringify(await state(page))}`,
        );
      });
    if (avoid) {
      await page.keyboard.press("x");
      await until(page, (s) => s.avoid.length === 0, "x clears");
    }
  }
});

// ---- orientation ----------------------------------------------------------

test("zoom limits, the mini-map, the zoom indicator and double-click to fit", async ({ page }) => {
  await clearAll(page);
  await focusMap(page);
  for (let i = 0; i < 25; ++i) await press(page, "+");
  await settle(page);
  let s = await state(page);
  check(s.camera.ratio >= 0.09, `zoomed in to ${s.camera.ratio}: blank space`);
  const indicator = await page.$eval("#zoom-level", (e) => e.textContent);
  check(
    indicator === `zoom \u00d7${(1 / s.camera.ratio).toFixed(1)}`,
    `indicator ${indicator} at ${s.camera.ratio}`,
  );
  for (let i = 0; i < 25; ++i) await press(page, "-");
  await settle(page);
  s = await state(page);
  check(s.camera.ratio <= 1.5, `zoomed out to ${s.camera.ratio}`);
  // Panning never leaves the map.
  for (let i = 0; i < 30; ++i) await press(page, "ArrowLeft");
  await settle(page);
  s = await state(page);
  check(s.camera.x >= 0, `panned off the map: ${JSON.stringify(s.camera)}`);
  // The mini-map: a click at its top-right corner's quarter moves the view there.
  await page.click("#fit");
  await settle(page);
  const mini = await page.$eval("#minimap", (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  await page.mouse.click(mini.x + mini.w * 0.75, mini.y + mini.h * 0.25);
  await settle(page);
  s = await state(page);
  check(
    s.camera.x > 0.55 && s.camera.y > 0.55,
    `the mini-map click moved the view to ${JSON.stringify(s.camera)}`,
  );
  // Double-click on the map: the whole map.
  await search(page, 300);
  const box = await page.$eval("#map", (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.right - 30, y: r.top + 30 };
  });
  await page.mouse.click(box.x, box.y, { count: 2 });
  await settle(page);
  s = await state(page);
  check(
    Math.abs(s.camera.ratio - 1) < 0.01 && Math.abs(s.camera.x - 0.5) < 0.01,
    `double-click: ${JSON.stringify(s.camera)}`,
  );
});

// ---- small windows ------------------------------------------------------

test("small windows: the side panel folds away, the map keeps the width, a phone can use it", async ({
  browser,
  url,
  database,
}) => {
  for (const [width, height] of [
    [800, 700],
    [390, 844],
  ]) {
    const page = await browser.newPage();
    await page.setViewport({ width, height, isMobile: width < 500, hasTouch: false });
    await page.goto(url.replace(/#.*$/, ""));
    await page.evaluate(() => window.halcyraMap.ready);
    const map = await page.$eval("#map", (e) => e.getBoundingClientRect().width);
    check(map >= width * 0.9, `${width} px: the map is ${map} px wide`);
    const scroll = await page.evaluate(() => document.documentElement.scrollWidth);
    check(scroll <= width, `${width} px: the page is ${scroll} px wide`);
    // Folded for the small window, the side panel opens with the sector's panel first.
    check(!(await state(page)).side, `${width} px: the side panel is not folded at the start`);
    await clickSector(page, 787);
    await panelOf(page, 787);
    await until(page, (s) => s.side, `${width} px: the side panel shown for the panel`);
    const tops = await page.evaluate(() =>
      ["panel", "overlays"].map((id) => document.getElementById(id).getBoundingClientRect().top),
    );
    check(tops[0] < tops[1], `${width} px: the sector's panel is below the overlays (${tops})`);
    const panel = await page.$eval("#panel", (e) => {
      const r = e.getBoundingClientRect();
      return { w: r.width, h: r.height };
    });
    check(panel.w > 200 && panel.h > 50, `${width} px: the panel is ${JSON.stringify(panel)}`);
    const known = json("sector", database, "787").sectors[0];
    await page.click(`#panel a[data-sector="${known.warps_out[0]}"]`);
    await panelOf(page, known.warps_out[0]);
    await page.click("#side-toggle");
    await until(page, (s) => !s.side, `${width} px: folded again`);
    // Folded by the player, it stays folded when another sector is picked.
    await clickSector(page, 500);
    await panelOf(page, 500);
    check(!(await state(page)).side, `${width} px: the side panel the player folded opened again`);
    check(page.problems === undefined || page.problems.length === 0, "errors");
    await page.close();
  }
});

// ---- pictures for the README ------------------------------------------------

test("pictures of the panel and of the local view", async ({ page }) => {
  if (!args.screenshots) return;
  await clearAll(page);
  await clickSector(page, 787);
  await panelOf(page, 787);
  await page.select("#nearest-kind", "port:BBS");
  await page.click("#nearest-form button");
  await until(page, (s) => s.answers.length === 1, "an answer");
  await page.mouse.move(5, 400);
  await settle(page);
  await page.screenshot({ path: path.join(args.screenshots, "serve-panel.png") });
  await clearAll(page);
  await page.click("#around", { clickCount: 3 });
  await page.keyboard.type("787");
  await page.select("#depth", "2");
  await page.keyboard.press("Enter");
  await until(page, (s) => s.local && s.local.depth === 2, "the local view");
  await settle(page);
  await page.mouse.move(5, 400);
  await pause(300);
  await page.screenshot({ path: path.join(args.screenshots, "serve-local.png") });
  await page.click("#whole");
});

// ---- running them -------------------------------------------------------

async function main() {
  fs.rmSync(args.work, { recursive: true, force: true });
  fs.mkdirSync(args.work, { recursive: true });
  const database = path.join(args.work, "sample.txt");
  fs.copyFileSync(args.sample, database);
  const server = await startServer(args.program, database, {
    env: { XDG_CACHE_HOME: path.join(args.work, "cache") },
  });
  const browser = await launch(args.chromium, args.work);
  let failed = 0;
  try {
    const page = await openMap(browser, server.url);
    for (const { name, run } of cases.filter(
      (c) => !args.only || new RegExp(args.only).test(c.name),
    )) {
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
    await stopServer(server);
  }
  console.log(`${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.log(`FAILED  ${error.stack}`);
  process.exit(1);
});
