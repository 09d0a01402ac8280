// Times the web page (build-web/kelmar.html, `make web`) in Debian's chromium, headless, opened
// from disk, on the starts bench/terminal_bench.sh times the terminal program on
// (bench/random_start.sh), each given to the page as a #rle= link with the grid's rule suffix:
//   the browser's own frame rate (animation frames a second);
//   speed 0 on the 78 x 21 start on the torus: generations and frames presented a second, and the
//     share of a core the page's main thread used;
//   warp from each start (78 x 21 and 78 x 46, torus and plane) to the end-of-run prompt
//     (generation 99 999): generations reached a second, the best of a few runs.
// The generation is read from the status line in the page memory (the page's test hook), and the
// times are the page's own clock: from the key's arrival to the present that shows the prompt.
// Run by hand: `make web`, `npm ci` in tests/web (for puppeteer-core), then
//   node bench/web_speed.mjs [path/to/kelmar.html]
// KELMAR_BENCH_WARP_RUNS sets the runs per start (5), CHROMIUM the browser (/usr/bin/chromium).
import {execFileSync} from 'node:child_process';
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

const root = path.join(path.dirname(fileURLToPath(import.meta.url)), '..');
const pageUrl =
    pathToFileURL(path.resolve(process.argv[2] ?? path.join(root, 'build-web/kelmar.html'))).href;
const warpRuns = Number(process.env.KELMAR_BENCH_WARP_RUNS ?? 5);
const GENERATIONS = 99999;
const SPEED0_SECONDS = 5;

// puppeteer-core lives with the browser tests, which install it.
const fromTests = createRequire(path.join(root, 'tests/web/package.json'));
const {default: puppeteer} = await import(pathToFileURL(fromTests.resolve('puppeteer-core')).href);

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The start as a link: its RLE with the grid's rule, as bgolly is given it.
function startLink(rows, border) {
  const rle =
      execFileSync(path.join(root, 'bench/random_start.sh'), [String(rows)], {encoding: 'utf8'});
  const grid = `:${border === 'torus' ? 'T' : 'P'}78,${rows}`;
  return '#rle=' + encodeURIComponent(rle.replace('rule = B3/S23', `rule = B3/S23${grid}`));
}

const screenText = (page) => page.evaluate(() => window.kelmarTest?.screen().join('\n') ?? '');
const statusLine = (page) => page.evaluate(() => window.kelmarTest.text(window.kelmarTest.lines()));

async function until(check, what, ms = 30000) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(5)) {
    if (await check()) return;
  }
  throw new Error(`the page never showed ${what}`);
}

// Every key the page queued taken, and the screen as presented the same for a tenth of a second.
async function settled(page) {
  await page.waitForFunction(() => window.kelmarTest.pending() === 0);
  let before = '';
  for (;;) {
    const now = await screenText(page);
    if (now === before) return;
    before = now;
    await sleep(100);
  }
}

// A fresh page with the start on its main screen, past the title box, and the bench's own watch
// on it: when the last key arrived, how many presents, when the end-of-run prompt was presented.
async function startPage(browser, rows, border) {
  const page = await browser.newPage();
  await page.setViewport({width: 800, height: 600});
  await page.goto(pageUrl + startLink(rows, border));
  await until(async () => (await screenText(page)).includes('THE GAME OF LIFE'), 'the title box');
  await page.keyboard.press('Escape');
  await settled(page);
  const status = await statusLine(page);
  if (!/Generation\s+0\s/.test(status)) throw new Error(`not the main screen: ${status}`);
  await page.evaluate(() => {
    const watch = (window.kelmarBench = {keyAt: 0, presents: 0, promptAt: 0});
    window.addEventListener('keydown', () => (watch.keyAt = performance.now()), true);
    const present = Module.kelmar.present;
    Module.kelmar.present = (...args) => {
      present(...args);
      watch.presents++;
      const hook = window.kelmarTest;
      if (!watch.promptAt && hook.text(hook.lines()).includes(' SPACEBAR Continue ')) {
        watch.promptAt = performance.now();
      }
    };
  });
  return page;
}

const generationShown = async (page) =>
    Number(/Generation\s+(\d+)/.exec(await statusLine(page))?.[1]);

// Animation frames a second, counted in the page over two seconds.
function countFrames() {
  return new Promise((resolve) => {
    const start = performance.now();
    let frames = 0;
    const frame = (now) => {
      frames++;
      if (now - start < 2000) return requestAnimationFrame(frame);
      resolve(frames / ((now - start) / 1000));
    };
    requestAnimationFrame(frame);
  });
}

const taskSeconds = async (page) => (await page.metrics()).TaskDuration;

async function speed0(browser) {
  const page = await startPage(browser, 21, 'torus');
  const fps = await page.evaluate(countFrames);
  const busyBefore = await taskSeconds(page);
  await page.keyboard.press('Space');
  await sleep(SPEED0_SECONDS * 1000);
  const [now, presents, keyAt] = await page.evaluate(
      () => [performance.now(), window.kelmarBench.presents, window.kelmarBench.keyAt]);
  const generation = await generationShown(page);
  const busy = (await taskSeconds(page)) - busyBefore;
  await page.close();
  const seconds = (now - keyAt) / 1000;
  console.log(`headless chromium: ${fps.toFixed(1)} animation frames/s`);
  console.log(
      `speed 0, 78 x 21 torus: ${(generation / seconds).toFixed(1)} generations/s, ` +
      `${(presents / seconds).toFixed(1)} frames presented/s, ` +
      `page's main thread ${(100 * busy / seconds).toFixed(1)}% of a core`);
}

// Generations a second of one warp run from the start to the end-of-run prompt.
async function warpRate(browser, rows, border) {
  const page = await startPage(browser, rows, border);
  await page.keyboard.press('w');
  await settled(page);
  await page.keyboard.press('Space');
  await until(() => page.evaluate(() => window.kelmarBench.promptAt > 0), 'the end-of-run prompt');
  const {keyAt, promptAt} = await page.evaluate(() => window.kelmarBench);
  await page.keyboard.press('Space');  // the prompt goes: the status line shows the generation
  await settled(page);
  const generation = await generationShown(page);
  await page.close();
  if (generation !== GENERATIONS) console.error(`  (the page stopped at generation ${generation})`);
  return {rate: generation / ((promptAt - keyAt) / 1000), ms: promptAt - keyAt};
}

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--allow-file-access-from-files'],
});
try {
  console.log(`${await browser.version()}, ${pageUrl}`);
  await speed0(browser);
  console.log(
      `\nwarp, ${GENERATIONS} generations from the same random start ` +
      `(generations a second, the best of ${warpRuns} runs; the run's time in the page):`);
  console.log(`${'grid'.padEnd(16)} ${'page'.padStart(12)} ${'ms'.padStart(8)}`);
  for (const rows of [21, 46]) {
    for (const border of ['torus', 'plane']) {
      let best = {rate: 0, ms: 0};
      for (let run = 0; run < warpRuns; run++) {
        const result = await warpRate(browser, rows, border);
        if (result.rate > best.rate) best = result;
      }
      console.log(
          `${`78 x ${rows} ${border}`.padEnd(16)} ${best.rate.toFixed(0).padStart(12)} ` +
          `${best.ms.toFixed(2).padStart(8)}`);
    }
  }
} finally {
  await browser.close();
}
