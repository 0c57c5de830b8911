// The sector matcher on the web map in a real browser: Debian's chromium
// driven by puppeteer-core with real mouse and keyboard events. The
// nearest question with several conditions, the find answer (listed,
// marked, an entry clicked) and the standing avoid marks (passed to the
// questions, kept in the address, restored by Back), each checked against
// halcyra-chart's own answer. Run by CTest:
//   node browser_find_test.cjs --program halcyra-chart --chromium chromium
//        --sample sample.txt --work folder
"use strict";
const { spawnSync } = require("node:child_process");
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
  clickSector,
  check,
  commandLineArguments,
} = require("./browser_tools.cjs");
const args = commandLineArguments();

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// Returns the command's JSON answer (exit 0, or 1 for none found).
function json(database, ...command) {
  const run = spawnSync(args.program, [command[0], database, ...command.slice(1), "--json"], {
    encoding: "utf8",
  });
  check(run.status === 0 || run.status === 1, `${command.join(" ")}: ${run.stderr}`);
  return JSON.parse(run.stdout);
}

async function clearAll(page) {
  await page.keyboard.press("Escape");
  await until(page, (s) => s.course === null && s.answers.length === 0, "Escape clears");
}

// Sets the question form to conditions with real clicks and typing:
// {kind, minAmount, deadEnd, fighters, lane, note}.
async function setConditions(page, conditions) {
  await page.select("#nearest-kind", conditions.kind || "any");
  await page.click("#min-amount", { clickCount: 3 });
  await page.keyboard.press("Backspace");
  if (conditions.minAmount) await page.keyboard.type(conditions.minAmount);
  for (const [id, on] of [
    ["#cond-dead-end", conditions.deadEnd],
    ["#cond-fighters", conditions.fighters],
    ["#cond-lane", conditions.lane],
    ["#cond-note", conditions.note !== undefined],
  ]) {
    const checked = await page.$eval(id, (box) => box.checked);
    if (checked !== Boolean(on)) await page.click(id);
  }
  await page.click("#cond-note-text", { clickCount: 3 });
  await page.keyboard.press("Backspace");
  if (conditions.note) await page.keyboard.type(conditions.note);
}

const answered = (s) => (s.answers.length === 1 ? s.answers[0] : null);

async function nearestWithConditions(page, database) {
  await clearAll(page);
  await clickSector(page, 787);
  await until(page, (s) => s.panel === 787, "the panel of 787");
  // Each row: the form's conditions, the same on the command line.
  const table = [
    [{ kind: "sells:E", minAmount: "2000" }, ["--sells", "E", "--min-amount", "2000"]],
    [
      { kind: "buys:O", minAmount: "1500", lane: true },
      ["--buys", "O", "--min-amount", "1500", "--lane"],
    ],
    [{ deadEnd: true, fighters: true }, ["--dead-end", "--fighters"]],
    [{ note: "PIRATES" }, ["--note", "PIRATES"]],
    [{ kind: "port:SBS", note: "trade" }, ["--port", "SBS", "--note", "trade"]],
  ];
  for (const [conditions, options] of table) {
    const expected = json(database, "nearest", "787", ...options).sectors.map((s) => s.sector);
    check(expected.length > 0, `the sample has an answer for ${options.join(" ")}`);
    await setConditions(page, conditions);
    await page.click("#ask-nearest");
    await until(
      page,
      (s) =>
        answered(s) &&
        !answered(s).find &&
        same(answered(s).sectors, expected) &&
        answered(s).question.includes("from 787"),
      `nearest ${options.join(" ")}: ${expected}`,
    );
    for (const sector of expected) {
      const style = await page.evaluate((n) => window.halcyraMap.sectorStyle(n), sector);
      check(style.rings.includes("answer"), `${sector} of the answer is not ringed`);
    }
  }
  // min amount without a good bought or sold: the command's reason.
  await setConditions(page, { kind: "star_dock", minAmount: "5" });
  await page.click("#ask-nearest");
  const usage = spawnSync(
    args.program,
    ["nearest", database, "787", "--star-dock", "--min-amount", "5"],
    {
      encoding: "utf8",
    },
  );
  check(usage.status === 2, `nearest --star-dock --min-amount 5 ended ${usage.status}`);
  const reason = usage.stderr
    .trim()
    .split("\n")[0]
    .replace(/^halcyra-chart: (error: )?/, "");
  await until(
    page,
    (s) => answered(s) && answered(s).sectors.length === 0,
    "the refused question answered",
  );
  const title = await page.$eval("#answer-title", (p) => p.textContent);
  check(title.includes("min-amount") || title.includes(reason), `the refusal shows '${title}'`);
}

async function findEverySector(page, database) {
  await clearAll(page);
  const table = [
    [{ fighters: true }, ["--fighters"]],
    [
      { kind: "sells:E", minAmount: "2000", note: "a" },
      ["--sells", "E", "--min-amount", "2000", "--note", "a"],
    ],
    [{ deadEnd: true, fighters: true }, ["--dead-end", "--fighters"]],
    [{ note: "no such note anywhere" }, ["--note", "no such note anywhere"]],
  ];
  for (const [conditions, options] of table) {
    const expected = json(database, "find", ...options);
    await setConditions(page, conditions);
    await page.click("#ask-find");
    const sectors = expected.sectors.map((s) => s.sector);
    await until(
      page,
      (s) => answered(s) && answered(s).find && same(answered(s).sectors, sectors),
      `find ${options.join(" ")}: ${sectors}`,
    );
    const s = await state(page);
    check(
      same(
        answered(s).entries,
        expected.sectors.map((e) => e.description),
      ),
      `find ${options.join(" ")} lists ${JSON.stringify(answered(s).entries)}`,
    );
    const listed = await page.$$eval("#answers button", (b) => b.map((e) => e.textContent));
    check(same(listed, answered(s).entries), `the list shows ${listed}`);
    const title = await page.$eval("#answer-title", (p) => p.textContent);
    const count = sectors.length ? `${sectors.length} found` : "none found";
    check(title.endsWith(count), `the count: '${title}', not '${count}'`);
    // It needs no selected sector: none is selected.
    check(s.selected.length === 0, `find selected ${s.selected}`);
  }

  // An entry clicked: its sector selected, its panel opened, the map
  // centred on it.
  await setConditions(page, { fighters: true });
  await page.click("#ask-find");
  const fighters = json(database, "find", "--fighters").sectors.map((s) => s.sector);
  await until(page, (s) => answered(s) && same(answered(s).sectors, fighters), "find --fighters");
  const target = fighters[fighters.length - 1];
  await page.click(`#answers li:last-child button`);
  await until(
    page,
    (s) => same(s.selected, [target]) && s.panel === target,
    `the entry of ${target} selects it`,
  );
  await settle(page);
  const at = await position(page, target);
  const box = await page.$eval("#map", (m) => {
    const r = m.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  check(
    Math.abs(at.x - box.x) < 30 && Math.abs(at.y - box.y) < 30,
    `${target} at ${JSON.stringify(at)}, the map's centre ${JSON.stringify(box)}`,
  );
  const s = await state(page);
  check(answered(s) && answered(s).find, "the find answer stays listed after a click");

  // A note's text left empty: the page asks for it and sends nothing.
  await setConditions(page, { fighters: true, note: "" });
  await page.click("#ask-find");
  await until(page, (t) => /text the note contains/.test(t.message), "an empty note refused");

  // No condition at all: the command's reason, nothing found.
  await setConditions(page, {});
  await page.click("#ask-find");
  await until(
    page,
    (t) => answered(t) && answered(t).sectors.length === 0 && answered(t).find === false,
    "find with no condition refused",
  );
  const refusal = spawnSync(args.program, ["find", database], { encoding: "utf8" });
  check(refusal.status === 2, `find with no condition ended ${refusal.status}`);
}

// The course the page draws from 787 to to, once the plain course is
// replaced by the one that follows the marks.
async function courseDrawn(page, expected, what) {
  await until(page, (s) => same(s.course, expected), `${what}: ${expected}`);
}

async function standingMarks(page, database, url) {
  await clearAll(page);
  const hashOf = () => page.evaluate(() => location.hash);
  // From 787 to 200 the plain course passes a lane; to 1 a mined sector.
  const plain = json(database, "course", "787", "200").sectors;
  const lane = json(database, "course", "787", "200", "--avoid-marked", "lane").sectors;
  check(!same(plain, lane) && lane.length, "787 to 200: the lane changes nothing");
  await page.select("#avoid-marked", "lane");
  await until(page, (s) => s.avoidMarked === "lane", "avoid lanes");
  await clickSector(page, 787);
  await clickSector(page, 200);
  await courseDrawn(page, lane, "787 to 200 off the lanes");
  check(/avoid_marked=lane/.test(await hashOf()), `the address ${await hashOf()}`);
  check(
    (await page.$eval("#avoid", (p) => p.textContent)).includes("major space lane"),
    "the course section does not say the lanes are avoided",
  );

  // The nearest question and the trade pairs from 787 follow the mark too;
  // off the lanes both answers differ from the plain ones.
  await clearAll(page);
  await clickSector(page, 787);
  await until(page, (s) => s.panel === 787, "the panel of 787");
  const sectorsOf = (answer) => answer.sectors.map((n) => n.sector);
  const nearest = sectorsOf(
    json(database, "nearest", "787", "--sells", "E", "--avoid-marked", "lane"),
  );
  check(
    !same(nearest, sectorsOf(json(database, "nearest", "787", "--sells", "E"))),
    "the lanes change no nearest port selling E from 787",
  );
  await setConditions(page, { kind: "sells:E" });
  await page.click("#ask-nearest");
  await until(
    page,
    (s) => answered(s) && same(answered(s).sectors, nearest),
    "nearest selling E from 787 off the lanes",
  );
  const pairsAsked = [
    "pairs",
    "--from",
    "787",
    "--within",
    "5",
    "--sort",
    "reach",
    "--limit",
    "10",
  ];
  const pairsOf = (answer) => answer.pairs.flatMap((p) => [p.first.sector, p.second.sector]);
  const pairs = json(database, ...pairsAsked, "--avoid-marked", "lane");
  check(
    !same(pairsOf(pairs), pairsOf(json(database, ...pairsAsked))),
    "the lanes change no trade pair near 787",
  );
  await page.click("#pairs-form button");
  await until(
    page,
    (s) => answered(s) && same(answered(s).sectors, pairsOf(pairs)),
    "trade pairs near 787 off the lanes",
  );

  // A note's text, typed and entered: the course from 787 to 1 leaves the
  // mines, whatever the letters' case.
  const mines = json(database, "course", "787", "1", "--avoid-marked", "note:MINES").sectors;
  check(!same(mines, json(database, "course", "787", "1").sectors), "787 to 1 passes no mines");
  await clearAll(page);
  await page.click("#avoid-note", { clickCount: 3 });
  await page.keyboard.type("MINES");
  await page.keyboard.press("Enter");
  await until(page, (s) => s.avoidMarked === "note:MINES", "avoid notes of mines");
  await clickSector(page, 787);
  await clickSector(page, 1);
  await courseDrawn(page, mines, "787 to 1 off the mines");
  await new Promise((resolve) => setTimeout(resolve, 300));
  check(/avoid_marked=note%3AMINES/.test(await hashOf()), `the address ${await hashOf()}`);

  // Back past the two clicks and the mark: the lane mark again; Forward
  // as far: the mines and their course.
  let backs = 0;
  while ((await state(page)).avoidMarked === "note:MINES" && backs < 6) {
    await page.goBack();
    backs += 1;
    await new Promise((resolve) => setTimeout(resolve, 300));
  }
  let s = await state(page);
  check(s.avoidMarked === "lane", `Back gives the mark ${s.avoidMarked}`);
  check(
    (await page.$eval("#avoid-marked", (e) => e.value)) === "lane",
    "the control shows no lane",
  );
  for (let i = 0; i < backs; ++i) await page.goForward();
  await until(
    page,
    (t) => t.avoidMarked === "note:MINES" && same(t.course, mines),
    "Forward gives the note mark and its course again",
  );
  check((await page.$eval("#avoid-marked", (e) => e.value)) === "note", "the control shows note");
  check((await page.$eval("#avoid-note", (e) => e.value)) === "MINES", "the control shows MINES");

  // A link opens with its mark; an unknown one is passed over.
  for (const [mark, wanted] of [
    ["lane", "lane"],
    ["fighters", "fighters"],
    ["note%3Aheavy", "note:heavy"],
    ["bogus", null],
    ["note", null],
  ]) {
    await page.goto(`${url}#sel=787,200&avoid_marked=${mark}`);
    await page.waitForFunction(() => window.halcyraMap !== undefined);
    await page.evaluate(() => window.halcyraMap.ready);
    const options = wanted ? ["--avoid-marked", wanted] : [];
    const course = json(database, "course", "787", "200", ...options).sectors;
    await until(
      page,
      (t) => t.avoidMarked === wanted && same(t.course, course),
      `the link with avoid_marked=${mark}`,
    );
  }
  s = await state(page);
  check(s.avoidMarked === null, "the last link keeps a mark");
  await page.select("#avoid-marked", "");
}

async function main() {
  fs.rmSync(args.work, { recursive: true, force: true });
  fs.mkdirSync(args.work, { recursive: true });
  const database = path.join(args.work, "sample.txt");
  fs.copyFileSync(args.sample, database);
  const server = await startServer(args.program, database, {
    env: { XDG_CACHE_HOME: path.join(args.work, "cache") },
  });
  const browser = await launch(args.chromium, args.work);
  let failed = false;
  try {
    const page = await openMap(browser, server.url);
    for (const [name, run] of [
      ["the nearest question with several conditions", nearestWithConditions],
      ["find: every sector that matches, listed, counted, marked, clicked", findEverySector],
      ["the standing avoid marks, in the questions and the address", standingMarks],
    ]) {
      try {
        await run(page, database, server.url);
        console.log(`ok      ${name}`);
      } catch (error) {
        failed = true;
        console.log(`FAILED  ${name}: ${error.stack}`);
      }
    }
    // The refused questions answer 400 on purpose; anything else is a fault.
    const problems = page.problems.filter(
      (p) =>
        !/^400 for .*\/api\/(find|nearest)\?/.test(p) &&
        !/^400 for .*\/api\/find$/.test(p) &&
        !p.startsWith("console: Failed to load resource"),
    );
    if (problems.length) {
      failed = true;
      console.log(`FAILED  the page reported errors: ${problems.join("; ")}`);
    }
  } catch (error) {
    failed = true;
    console.log(`FAILED  ${error.stack}`);
  } finally {
    await browser.close();
    const code = await stopServer(server);
    if (code !== 0) {
      failed = true;
      console.log(`FAILED  serve ended with ${code} on SIGINT`);
    }
  }
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.log(`FAILED  ${error.stack}`);
  process.exit(1);
});
