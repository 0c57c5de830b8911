// The web map's server and Debian's chromium for the browser test and the
// measuring script: halcyra-chart serve on a free port, a headless browser
// with WebGL in software, and a page opened until the map is drawn.
"use strict";
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

// Starts program serve database --port 0; resolves to {child, url} once it
// prints where it serves.
function startServer(program, database) {
  return new Promise((resolve, reject) => {
    const child = spawn(program, ["serve", database, "--port", "0"], { stdio: ["ignore", "pipe", "pipe"] });
    let out = "";
    let err = "";
    child.stdout.on("data", (chunk) => {
      out += chunk;
      const match = out.match(/^Serving .* at (http:\/\/127\.0\.0\.1:\d+\/) \(Ctrl-C to stop\)\n/);
      if (match) resolve({ child, url: match[1] });
    });
    child.stderr.on("data", (chunk) => { err += chunk; });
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
  const flags = ["--headless", "--disable-gpu", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
    `--user-data-dir=${profile}`, "--window-size=1280,800"];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: executable, headless: true, args: flags,
    defaultViewport: { width: 1280, height: 800 }, userDataDir: profile });
  return browser;
}

// Opens the map in a new page and waits until it is drawn; page.readyMs is
// the time from the request to the page's ready promise. Errors of the
// page, of its console and answers of 400 or more are kept in page.problems.
async function openMap(browser, url) {
  const page = await browser.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("console", (message) => { if (message.type() === "error") problems.push(`console: ${message.text()}`); });
  page.on("response", (response) => { if (response.status() >= 400) problems.push(`${response.status()} for ${response.url()}`); });
  const start = performance.now();
  await page.goto(url);
  await page.waitForFunction(() => window.halcyraMap !== undefined);
  await page.evaluate(() => window.halcyraMap.ready);
  page.readyMs = performance.now() - start;
  page.problems = problems;
  return page;
}


module.exports = { startServer, stopServer, launch, openMap };
