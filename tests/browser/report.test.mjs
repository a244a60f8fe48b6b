// The HTML report in a real browser: Debian's Chromium, headless, driven
// through playwright-core. Every page is checked for requests beyond its
// own file and for console errors; each check takes a screenshot and
// looks for drawn bars. The times and why-chains the page shows are
// compared with what pprsolve prints for the same view.
//
// Environment: PPR_BIN (the folder of pprsolve and pprgen), PPR_SOURCE
// (the source tree), PPR_OUT (where pages and screenshots go).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { launchBrowser } from "./launch.mjs";

const bin = process.env.PPR_BIN;
const source = process.env.PPR_SOURCE;
const out = process.env.PPR_OUT || join(process.cwd(), "browser-out");
mkdirSync(out, { recursive: true });

function pprsolve(...args) {
  return execFileSync(join(bin, "pprsolve"), args, { stdio: ["ignore", "pipe", "ignore"], maxBuffer: 1 << 28 })
    .toString();
}
// `pprsolve` that may exit 1 (a solve that reported a message).
function pprsolveAnyway(...args) {
  try {
    return pprsolve(...args);
  } catch (error) {
    if (error.status === 1) return error.stdout.toString();
    throw error;
  }
}

// A generated plant: small enough that every row is drawn at once.
const generated = join(out, "generated-flow.json");
const plants = [
  { name: "assembly-line", model: join(source, "examples/assembly-line.json"), mode: "product-flow" },
  { name: "coffee-machine", model: join(source, "examples/coffee-machine.json"), mode: "system-zero-wrap" },
  { name: "two-stations", model: join(source, "examples/two-stations.json"), mode: "classic" },
  { name: "generated", model: generated, mode: "product-flow" },
  // Rows the view moves after the solve, and their drivers; containers that
  // end together.
  { name: "moved-driver", model: join(source, "tests/models/tool/system-zero-moved-driver.json"), mode: "system-zero" },
  { name: "end-together", model: join(source, "tests/models/tool/end-together-containers.json"), mode: "classic" },
];

let browser;
before(async () => {
  execFileSync(join(bin, "pprgen"), ["flow", "--lines", "1", "--stations", "4", "--operations", "6", "--out", generated]);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

// Opens a page, keeping every request but the page's own and every console
// error or uncaught exception.
async function open(file) {
  const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  const url = pathToFileURL(file).href;
  const problems = { requests: [], errors: [] };
  page.on("request", (request) => {
    if (request.url() !== url) problems.requests.push(request.url());
  });
  page.on("console", (message) => {
    if (message.type() === "error") problems.errors.push(message.text());
  });
  page.on("pageerror", (error) => problems.errors.push(error.message));
  await page.goto(url);
  await page.waitForFunction(() => document.body.getAttribute("data-drawn") === "true");
  return { page, problems };
}

// A screenshot, and bars drawn inside the plot with a visible width.
async function shotWithBars(page, name, selector = "#plot .bar") {
  await page.screenshot({ path: join(out, `${name}.png`) });
  const widths = await page.$$eval(selector, (bars) => bars.map((bar) => bar.getBoundingClientRect().width));
  assert.ok(widths.filter((width) => width > 0).length > 0, `${name}: no bar drawn`);
}

async function finish(page, problems) {
  assert.deepEqual(problems.requests, [], "the page asked for other files or hosts");
  assert.deepEqual(problems.errors, [], "the page logged errors");
  await page.close();
}

// The rows drawn: [id, start, end] in display order.
async function drawnRows(page) {
  return page.$$eval("#plot .row", (rows) =>
    rows.map((row) => [row.dataset.id, Number(row.dataset.start), Number(row.dataset.end)]));
}

// What `pprsolve why` prints, one text per step.
function whySteps(model, mode, id) {
  return pprsolve("why", model, id, "--mode", mode).split("\n").slice(1).filter(Boolean)
    .map((line) => line.replace(/^ +\d+\. /, ""));
}

for (const plant of plants) {
  describe(plant.name, () => {
    let file;
    before(() => {
      file = join(out, `${plant.name}.html`);
      pprsolveAnyway("solve", plant.model, "--mode", plant.mode, "--html", file);
    });

    test("draws its bars with no request and no error", async () => {
      const { page, problems } = await open(file);
      assert.equal(await page.$eval("#mode", (select) => select.value), plant.mode);
      const expected = JSON.parse(pprsolveAnyway("solve", plant.model, "--mode", plant.mode, "--format", "json"));
      assert.deepEqual(await drawnRows(page), expected.rows.map((row) => [row.object, row.start, row.end]));
      await shotWithBars(page, `${plant.name}-first`);
      await finish(page, problems);
    });

    test("folding a system hides its rows, unfolding shows them again", async () => {
      const { page, problems } = await open(file);
      const rows = await page.$$eval("#labels .row", (groups) =>
        groups.map((g) => ({ id: g.dataset.id, depth: Number(g.dataset.depth), toggle: !!g.querySelector(".toggle") })));
      // The first station: a row with rows under it below the root, the
      // first of which holds none.
      const at = rows.findIndex((row, index) => index > 0 && row.toggle && !rows[index + 1].toggle);
      assert.ok(at > 0, "no system with rows under it");
      let below = 0;
      while (at + 1 + below < rows.length && rows[at + 1 + below].depth > rows[at].depth) below++;
      const station = rows[at].id;
      await page.click(`#labels .row[data-index] >> nth=${at} >> .toggle`);
      const folded = await page.$$eval("#labels .row", (groups) => groups.map((g) => g.dataset.id));
      assert.equal(folded.length, rows.length - below);
      assert.deepEqual(folded.slice(at + 1), rows.slice(at + 1 + below).map((row) => row.id));
      assert.equal(folded[at], station);
      await shotWithBars(page, `${plant.name}-folded`);
      await page.click(`#labels .row[data-index] >> nth=${at} >> .toggle`);
      assert.equal(await page.$$eval("#labels .row", (groups) => groups.length), rows.length);
      await finish(page, problems);
    });

    test("the why-chain of every row is the one pprsolve why prints", async () => {
      const { page, problems } = await open(file);
      const own = await page.$$eval("#labels .row:not([data-segment])", (groups) => groups.map((g) => g.dataset.index));
      const ownIds = new Set(await page.$$eval("#labels .row:not([data-segment])", (groups) => groups.map((g) => g.dataset.id)));
      for (const index of own) {
        await page.click(`#labels .row[data-index="${index}"] text.name`);
        const id = await page.$eval(`#labels .row[data-index="${index}"]`, (g) => g.dataset.id);
        const shown = await page.$$eval("#why li", (items) => items.map((item) => [item.dataset.id, item.textContent]));
        const expected = whySteps(plant.model, plant.mode, id);
        assert.deepEqual(shown.map((step) => step[1]), expected, `why ${id}`);
        // The chain's own rows are the ones highlighted.
        const highlighted = await page.$$eval("#labels .row.chain", (groups) => groups.map((g) => g.dataset.id));
        const chainIds = new Set(shown.map((step) => step[0]));
        assert.deepEqual([...new Set(highlighted)].sort(), [...chainIds].filter((step) => ownIds.has(step)).sort(), `chain of ${id}`);
      }
      // A part of a drifted operation follows its operation's chain.
      const segment = await page.$("#labels .row[data-segment] text.name");
      if (segment) {
        const id = await page.$eval("#labels .row[data-segment]", (g) => g.dataset.id);
        await segment.click();
        const shown = await page.$$eval("#why li", (items) => items.map((item) => item.textContent));
        assert.deepEqual(shown, whySteps(plant.model, plant.mode, id), `why ${id}, from its segment`);
      }
      // The tooltip of a bar: its times, what drives it, its link and slack.
      const last = own[own.length - 1];
      await page.hover(`#plot .row[data-index="${last}"] .bar`);
      const row = await page.$eval(`#plot .row[data-index="${last}"]`, (g) => ({ ...g.dataset }));
      const tip = await page.$eval("#tip", (div) => div.textContent);
      const expected = JSON.parse(pprsolveAnyway("solve", plant.model, "--mode", plant.mode, "--format", "json"))
        .rows.filter((r) => r.object === row.id && !r.segment)[0];
      assert.match(tip, new RegExp(`\\(${row.id}\\)`));
      const short = (value) => String(Number(value.toFixed(3)));
      assert.ok(tip.includes(`${short(expected.start)} - ${short(expected.end)}`), tip);
      assert.ok(tip.includes(`slack: ${expected.slack === null ? "unknown" : short(expected.slack)}`), tip);
      assert.ok(tip.includes(`driven by: `) && (!expected.drivenBy.from || tip.includes(expected.drivenBy.from)), tip);
      if (expected.drivenBy.kind === "link") assert.ok(tip.includes("link: "), tip);
      await page.check("#critical");
      await shotWithBars(page, `${plant.name}-why-critical`);
      await finish(page, problems);
    });

    test("zoom and pan change the visible time range", async () => {
      const { page, problems } = await open(file);
      const viewBox = async () => (await page.$eval("#plot", (svg) => svg.getAttribute("viewBox"))).split(" ").map(Number);
      const range = async () => page.$eval("#range", (span) => span.textContent);
      const [t0, , span] = await viewBox();
      const before = await range();
      await page.click("#zoom-in");
      const [z0, , zoomed] = await viewBox();
      assert.ok(Math.abs(zoomed - span / 2) < 1e-9 * span, `span ${span} -> ${zoomed}`);
      assert.ok(z0 > t0);
      assert.notEqual(await range(), before);
      // Dragging the plot to the left shows later times.
      const box = await page.$eval("#plot", (svg) => { const r = svg.getBoundingClientRect(); return [r.x, r.y, r.width]; });
      await page.mouse.move(box[0] + box[2] / 2, box[1] + 30);
      await page.mouse.down();
      await page.mouse.move(box[0] + box[2] / 4, box[1] + 30, { steps: 4 });
      await page.mouse.up();
      const [p0, , panned] = await viewBox();
      assert.ok(p0 > z0 && Math.abs(panned - zoomed) < 1e-9 * span);
      await shotWithBars(page, `${plant.name}-zoomed`);
      await page.click("#zoom-fit");
      assert.deepEqual(await viewBox(), [t0, 0, span, (await viewBox())[3]]);
      await finish(page, problems);
    });

    test("switching configuration and view shows the times pprsolve prints for them", async () => {
      const { page, problems } = await open(file);
      const configs = await page.$$eval("#config option", (options) => options.map((option) => option.value));
      const modes = await page.$$eval("#mode option", (options) => options.map((option) => option.value));
      assert.deepEqual(modes, ["classic", "system-zero", "product-flow", "system-zero-wrap"]);
      for (const config of configs.filter(Boolean)) {
        await page.selectOption("#config", config);
        const expected = JSON.parse(pprsolveAnyway("solve", plant.model, "--mode", plant.mode, "--config", config, "--format", "json"));
        assert.deepEqual(await drawnRows(page), expected.rows.map((row) => [row.object, row.start, row.end]), config);
      }
      if (configs.length > 1) await page.selectOption("#config", "");
      const other = plant.mode === "classic" ? "product-flow" : "classic";
      await page.selectOption("#mode", other);
      const expected = JSON.parse(pprsolveAnyway("solve", plant.model, "--mode", other, "--format", "json"));
      assert.deepEqual(await drawnRows(page), expected.rows.map((row) => [row.object, row.start, row.end]));
      await shotWithBars(page, `${plant.name}-${other}`);
      await finish(page, problems);
    });

    test("each warning of check is listed and leads to its row", async () => {
      const { page, problems } = await open(file);
      const expected = JSON.parse(pprsolveAnyway("solve", plant.model, "--mode", plant.mode, "--format", "json")).warnings;
      const listed = await page.$$eval("#warnings li .code", (codes) => codes.map((code) => code.textContent));
      assert.deepEqual(listed, expected.map((warning) => warning.code));
      const linked = await page.$$("#warnings li[data-id]");
      if (linked.length) {
        const id = await linked[0].getAttribute("data-id");
        await linked[0].click();
        assert.equal(await page.$eval("#labels .row.selected", (g) => g.dataset.id), id);
      }
      await shotWithBars(page, `${plant.name}-warnings`);
      await finish(page, problems);
    });
  });
}

describe("the other commands", () => {
  test("happy-path, configs and balance write pages that draw", async () => {
    const model = join(source, "examples/assembly-line.json");
    for (const [command, selector] of [["happy-path", "#plot .bar"], ["configs", "#plot .bar"], ["balance", "svg rect"]]) {
      const file = join(out, `assembly-line-${command}.html`);
      pprsolveAnyway(command, model, "--html", file);
      const { page, problems } = command === "balance" ? await openStatic(file) : await open(file);
      await shotWithBars(page, `assembly-line-${command}`, selector);
      // The stations fold there too.
      if (command !== "balance") assert.ok((await page.$$("#labels .toggle")).length > 5, command);
      await finish(page, problems);
    }
  });
});

describe("large and failed plans", () => {
  test("a plan of 2,000 rows draws the rows in sight, and the right ones after a scroll", async () => {
    const model = join(out, "generated-2000.json");
    const file = join(out, "generated-2000.html");
    execFileSync(join(bin, "pprgen"), ["flow", "--lines", "4", "--stations", "25", "--operations", "20", "--out", model]);
    pprsolveAnyway("solve", model, "--html", file);
    const expected = JSON.parse(pprsolveAnyway("solve", model, "--format", "json")).rows
      .map((row) => [row.object, row.start, row.end]);
    const { page, problems } = await open(file);
    let drawn = await drawnRows(page);
    assert.ok(drawn.length > 20 && drawn.length < 200, `${drawn.length} rows drawn`);
    assert.deepEqual(drawn, expected.slice(0, drawn.length));
    await page.$eval("#scroller", (scroller) => { scroller.scrollTop = scroller.scrollHeight; });
    await page.waitForFunction((last) => document.querySelector("#plot .row:last-child")?.dataset.index === String(last),
                               expected.length - 1);
    drawn = await drawnRows(page);
    assert.deepEqual(drawn, expected.slice(expected.length - drawn.length));
    // "fit rows" zooms onto the times of the rows on screen.
    await page.click("#zoom-rows");
    const [t0, , span] = (await page.$eval("#plot", (svg) => svg.getAttribute("viewBox"))).split(" ").map(Number);
    const tail = drawn.slice(-20);
    assert.ok(t0 > 0 && t0 <= Math.min(...tail.map((row) => row[1])) && t0 + span >= Math.max(...tail.map((row) => row[2])));
    assert.ok(span < expected[0][2] / 4, `span ${span}`);
    await shotWithBars(page, "generated-2000-end");
    await finish(page, problems);
  });

  test("a failed solve shows why, and no bars", async () => {
    const file = join(out, "cycle.html");
    pprsolveAnyway("solve", join(source, "tests/models/tool/tool-cycle.json"), "--html", file);
    const { page, problems } = await open(file);
    assert.match(await page.$eval("#message", (div) => div.textContent), /solve failed/);
    assert.equal((await page.$$("#plot .bar")).length, 0);
    assert.ok((await page.$$("#labels .row")).length > 0);
    await page.screenshot({ path: join(out, "cycle.png") });
    await finish(page, problems);
  });
});

async function openStatic(file) {
  const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  const url = pathToFileURL(file).href;
  const problems = { requests: [], errors: [] };
  page.on("request", (request) => { if (request.url() !== url) problems.requests.push(request.url()); });
  page.on("console", (message) => { if (message.type() === "error") problems.errors.push(message.text()); });
  page.on("pageerror", (error) => problems.errors.push(error.message));
  await page.goto(url);
  return { page, problems };
}
