// The web map's server and Debian's chromium for the browser test and the
// measuring script: halcyra-chart serve on a free port, a headless browser
// with WebGL in software, and a page opened until the map is drawn.
"use strict";
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

// Starts program serve database --port 0 with options.arguments after it
// and options.env added to the environment; resolves to {child, url} once
// it prints where it serves.
function startServer(program, database, options = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn(program, ["serve", database, "--port", "0", ...(options.arguments || [])], {
      stdio: ["ignore", "pipe", "pipe"],
      env: { ...process.env, ...(options.env || {}) },
    });
    let out = "";
    let err = "";
    child.stdout.on("data", (chunk) => {
      out += chunk;
      const match = out.match(/^Serving .* at (http:\/\/127\.0\.0\.1:\d+\/) \(Ctrl-C to stop\)\n/);
      if (match) resolve({ child, url: match[1] });
    });
    child.stderr.on("data", (chunk) => {
      err += chunk;
    });
    child.on("exit", (code) => reject(new Error(`serve ended with ${code}: ${err}`)));
  });
}

// Ends the server with SIGINT; resolves to its exit code.
function stopServer(server) {
  return new Promise((resolve) => {
    server.child.removeAllListeners("exit");
    server.child.on("exit", (code) => resolve(code));
    server.child.kill("SIGINT");
  });
}

// Launches the chromium at executable headless, its profile in a new
// folder under work.
async function launch(executable, work) {
  const profile = fs.mkdtempSync(path.join(work, "profile-"));
  const flags = [
    "--headless",
    "--disable-gpu",
    "--enable-unsafe-swiftshader",
    "--use-angle=swiftshader",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
    `--user-data-dir=${profile}`,
    "--window-size=1280,800",
  ];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: executable,
    headless: true,
    args: flags,
    defaultViewport: { width: 1280, height: 800 },
    userDataDir: profile,
  });
  return browser;
}

// Opens the map in a new page (given to options.beforeLoad first, when
// given) and waits until it is drawn; page.firstPictureMs and page.readyMs
// are the times from the request to the page's first picture and to its
// ready promise. Errors of the
// page, of its console and answers of 400 or more are kept in page.problems.
async function openMap(browser, url, options = {}) {
  const page = await browser.newPage();
  if (options.beforeLoad) await options.beforeLoad(page);
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console: ${message.text()}`);
  });
  page.on("response", (response) => {
    if (response.status() >= 400) problems.push(`${response.status()} for ${response.url()}`);
  });
  const start = performance.now();
  await page.goto(url);
  await page.waitForFunction(() => window.halcyraMap !== undefined);
  await page.evaluate(() => window.halcyraMap.firstPicture);
  page.firstPictureMs = performance.now() - start;
  await page.evaluate(() => window.halcyraMap.ready);
  page.readyMs = performance.now() - start;
  page.problems = problems;
  return page;
}

// ---- driving the page ----------------------------------------------------

const state = (page) => page.evaluate(() => window.halcyraMap.state());
const position = (page, sector) =>
  page.evaluate((s) => window.halcyraMap.screenPosition(s), sector);

async function settle(page) {
  await page.waitForFunction(() => !window.halcyraMap.state().moving);
  await new Promise((resolve) => setTimeout(resolve, 150));
}

async function until(page, test, what) {
  for (let i = 0; i < 100; ++i) {
    if (test(await state(page))) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`timed out waiting: ${what}; state ${JSON.stringify(await state(page))}`);
}

// Types sector into the search field (reached with Tab) and presses Enter.
async function search(page, sector) {
  await page.click("#search");
  await page.keyboard.down("Control");
  await page.keyboard.press("a");
  await page.keyboard.up("Control");
  await page.keyboard.type(String(sector));
  await page.keyboard.press("Enter");
  await until(page, (s) => s.found === sector, `search for ${sector}`);
  await settle(page);
}

async function clickSector(page, sector, modifier) {
  await search(page, sector);
  const at = await position(page, sector);
  if (modifier) await page.keyboard.down(modifier);
  await page.mouse.click(at.x, at.y);
  if (modifier) await page.keyboard.up(modifier);
}

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// Returns the options of the command line, --name value pairs, as
// {name: value}.
function commandLineArguments() {
  const args = {};
  for (let i = 2; i < process.argv.length; i += 2)
    args[process.argv[i].slice(2)] = process.argv[i + 1];
  return args;
}

module.exports = {
  commandLineArguments,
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
};
