// The "changes since opened" overlay in a real browser: Debian's chromium
// driven by puppeteer-core with real mouse events, the database replaced
// while the page is open, the page's list checked against halcyra-chart
// diff on the file as first read and the file as it is now. Run by CTest:
//   node browser_changes_test.cjs --program halcyra-chart --chromium chromium
//        --sample sample.txt --work folder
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
  check,
  commandLineArguments,
} = require("./browser_tools.cjs");
const args = commandLineArguments();

// Returns the diff command's JSON answer of before against after.
function diff(before, after) {
  try {
    return JSON.parse(
      execFileSync(args.program, ["diff", before, after, "--json"], { encoding: "utf8" }),
    );
  } catch (error) {
    return JSON.parse(error.stdout); // exit 1: they differ
  }
}

// Returns text with from replaced by to, which must be there.
function replaced(text, from, to) {
  check(text.includes(from), `the sample holds no '${from}'`);
  return text.replace(from, to);
}

// Replaces the database whole, as a program saving it would: a new file
// renamed over it.
function replaceDatabase(database, text) {
  const next = `${database}.new`;
  fs.writeFileSync(next, text, "latin1");
  fs.renameSync(next, database);
}

// The sectors and kinds of the page's list, and of the diff command's.
const listed = (s) => JSON.stringify(s.changes && s.changes.map((c) => [c.sector, c.change]));
const expected = (answer) => JSON.stringify(answer.changes.map((c) => [c.sector, c.change]));

// Checks that the panel shows the entries of the page's state, and
// returns its lines.
async function checkPanel(page) {
  const s = await state(page);
  const lines = await page.$$eval("#changes-list button", (buttons) =>
    buttons.map((b) => b.textContent),
  );
  check(
    JSON.stringify(lines) === JSON.stringify(s.changes.map((c) => c.text)),
    `the list shows ${lines}`,
  );
  return lines;
}

async function run(page, first, database) {
  const original = fs.readFileSync(database, "latin1");
  let s = await state(page);
  check(
    s.version === 1 && !s.overlays.includes("changes") && s.changes === null,
    `at first: version ${s.version}, overlays ${s.overlays}, changes ${JSON.stringify(s.changes)}`,
  );
  check(await page.$eval("#changes", (e) => e.hidden), "the list shows with the overlay off");

  // While the page is open: a warp added from sector 1 to 5, a note changed.
  let text = replaced(original, "\n1 2 621 804 -1 0\r", "\n1 3 5 621 804 -1 0\r");
  text = replaced(text, "pirates seen", "pirates gone");
  replaceDatabase(database, text);
  await until(page, (t) => t.version === 2, "version 2");

  await page.click("#overlay-changes");
  await until(page, (t) => t.changes !== null, "the changes listed");
  s = await state(page);
  let answer = diff(first, database);
  check(listed(s) === expected(answer), `listed ${listed(s)}, diff says ${expected(answer)}`);
  check(
    listed(s) ===
      JSON.stringify([
        [1, "warp_added"],
        [135, "note_changed"],
      ]),
    `listed ${listed(s)}`,
  );
  const lines = await checkPanel(page);
  check(
    lines[1] === "135: note changed from \u201cpirates seen\u201d to \u201cpirates gone\u201d",
    `entry ${lines[1]}`,
  );
  const marked = await page.evaluate(() => window.halcyraMap.sectorStyle(135));
  const changedColour = (await page.evaluate(() => window.halcyraMap.palette()))[
    "changed since opened"
  ];
  check(
    marked.ringed && marked.color === changedColour,
    `sector 135 drawn ${JSON.stringify(marked)}`,
  );
  const plain = await page.evaluate(() => window.halcyraMap.sectorStyle(500));
  check(!plain.ringed, `sector 500, unchanged, drawn ${JSON.stringify(plain)}`);
  check(
    (await page.$eval('#legend li[data-overlay="changes"]', (e) => e.textContent)) ===
      "changed since opened (2)",
    "the legend's line",
  );

  // A click on an entry selects its sector alone and centres the map on it.
  await page.click("#fit");
  await settle(page);
  const buttons = await page.$$("#changes-list button");
  await buttons[1].click();
  await until(
    page,
    (t) => JSON.stringify(t.selected) === "[135]" && t.found === 135,
    "135 selected",
  );
  await settle(page);
  const at = await position(page, 135);
  const centre = await page.evaluate(() => {
    const r = document.getElementById("map").getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  check(
    Math.hypot(at.x - centre.x, at.y - centre.y) < 10,
    `sector 135 at ${JSON.stringify(at)}, the centre ${JSON.stringify(centre)}`,
  );

  // A newer version brings its changes, still against the first reading.
  text = replaced(text, "   42 buy fuel here\r\n", "");
  text = replaced(text, "\n22\r\n", "\n21\r\n");
  replaceDatabase(database, text);
  await until(
    page,
    (t) => t.version === 3 && t.changes !== null && t.changes.length === 3,
    "version 3 listed",
  );
  s = await state(page);
  answer = diff(first, database);
  check(listed(s) === expected(answer), `listed ${listed(s)}, diff says ${expected(answer)}`);
  check(s.changes[0].sector === 1 && s.changes[1].change === "note_removed", `listed ${listed(s)}`);
  check(
    (await checkPanel(page))[1] === "42: note removed: \u201cbuy fuel here\u201d",
    "the entry of 42",
  );

  // Back as it was first read: nothing listed, and the page says so.
  replaceDatabase(database, original);
  await until(
    page,
    (t) => t.version === 4 && t.changes !== null && t.changes.length === 0,
    "version 4, no changes",
  );
  check(diff(first, database).same === true, "the diff command sees changes");
  const note = await page.$eval("#changes-note", (e) => e.textContent);
  check(note.startsWith("Nothing changed"), `the list says '${note}'`);
  check(
    (await page.$$eval("#changes-list li", (items) => items.length)) === 0,
    "entries left in the list",
  );

  await page.click("#overlay-changes");
  await until(
    page,
    (t) => t.changes === null && !t.overlays.includes("changes"),
    "the overlay off",
  );
  check(await page.$eval("#changes", (e) => e.hidden), "the list stays with the overlay off");
  check(
    !(await page.evaluate(() => window.halcyraMap.sectorStyle(135))).ringed,
    "135 still marked",
  );
}

async function main() {
  fs.rmSync(args.work, { recursive: true, force: true });
  fs.mkdirSync(args.work, { recursive: true });
  const first = path.join(args.work, "first.txt");
  const database = path.join(args.work, "sample.txt");
  fs.copyFileSync(args.sample, first);
  fs.copyFileSync(args.sample, database);
  const server = await startServer(args.program, database, {
    env: { XDG_CACHE_HOME: path.join(args.work, "cache") },
  });
  const browser = await launch(args.chromium, args.work);
  let failed = false;
  try {
    const page = await openMap(browser, server.url);
    await run(page, first, database);
    if (page.problems.length)
      throw new Error(`the page reported errors: ${page.problems.join("; ")}`);
    console.log("ok      the changes since opened, listed, marked and clicked");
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
