// How soon the HTML report draws its first bars: writes the report of a
// generated plant of about N rows with pprsolve, opens it in headless
// Chromium and reads the time from navigation start to the first frame
// after the script drew the rows in sight (median of several loads), and
// the time until the whole page (every other view) is read.
//
//   node bench/html-first-draw.mjs BUILD_DIR [ROWS...]   (default 2000 20000)
import { execFileSync } from "node:child_process";
import { mkdtempSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { launchBrowser } from "../tests/browser/launch.mjs";

const build = resolve(process.argv[2] || "build");
const sizes = process.argv.slice(3).map(Number);
const loads = 5;
const work = mkdtempSync(join(tmpdir(), "ppr-first-draw-"));
// pprgen flow: lines x stations systems of 20 operations each, about
// 21 rows per station.
const plants = { 2000: ["--lines", "4", "--stations", "25"], 20000: ["--lines", "10", "--stations", "100"] };

const browser = await launchBrowser();
for (const rows of sizes.length ? sizes : [2000, 20000]) {
  const shape = plants[rows] || ["--lines", "1", "--stations", String(Math.max(1, Math.round(rows / 21)))];
  const model = join(work, `plant-${rows}.json`);
  const html = join(work, `plant-${rows}.html`);
  execFileSync(join(build, "bin/pprgen"), ["flow", ...shape, "--operations", "20", "--out", model]);
  execFileSync(join(build, "bin/pprsolve"), ["solve", model, "--html", html], { stdio: ["ignore", "ignore", "ignore"] });
  const times = [], loaded = [];
  let shown = 0;
  for (let load = 0; load < loads; load++) {
    const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
    await page.goto(pathToFileURL(html).href, { waitUntil: "commit" });
    await page.waitForFunction(() => window.pprFirstBars, null, { timeout: 60000, polling: 10 });
    times.push(await page.evaluate(() => window.pprFirstBars.frame));
    shown = await page.evaluate(() => document.querySelectorAll("#plot .bar").length);
    // The whole page read, every other view with it.
    await page.waitForLoadState("load");
    loaded.push(await page.evaluate(() => performance.getEntriesByType("navigation")[0].loadEventStart));
    await page.close();
  }
  times.sort((a, b) => a - b);
  loaded.sort((a, b) => a - b);
  const rowsInPlant = JSON.parse(execFileSync(join(build, "bin/pprsolve"), ["solve", model, "--format", "json"],
    { stdio: ["ignore", "pipe", "ignore"], maxBuffer: 1 << 30 })).rows.length;
  console.log(`${rowsInPlant} rows (${(statSync(html).size / 1e6).toFixed(1)} MB page): first bars in ` +
              `${times[Math.floor(loads / 2)].toFixed(0)} ms (median of ${loads}, ` +
              `${times[0].toFixed(0)}-${times[loads - 1].toFixed(0)}), ${shown} bars drawn; ` +
              `whole page read in ${loaded[Math.floor(loads / 2)].toFixed(0)} ms`);
}
await browser.close();
