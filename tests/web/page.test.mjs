// The web page in a real browser: Debian's chromium, headless, driven through its DevTools
// protocol. The page is opened from disk as a user opens it; the page memory is read through the
// page's test hook (window.kelmarTest), the canvas through its pixels.
import assert from 'node:assert/strict';
import path from 'node:path';
import {after, before, beforeEach, describe, test} from 'node:test';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {gzipSync} from 'node:zlib';

import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const pagePath = process.env.KELMAR_PAGE ?? path.join(here, '../../build-web/kelmar.html');
const pageUrl = pathToFileURL(path.resolve(pagePath)).href;
const SHOTS = process.env.KELMAR_SHOTS;  // a folder for the README's screenshot, when set

let browser, page;

before(async () => {
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--allow-file-access-from-files'],
  });
});
after(async () => browser?.close());

const screen = () => page.evaluate(() => window.kelmarTest.screen());
const text = async (line, from, to) => (await screen())[line - 1].slice(from - 1, to);

// Waits until the page shows what `check` looks for (it is given the screen's lines).
async function showing(check, what, ms = 10000) {
  const until = Date.now() + ms;
  let lines = [];
  while (Date.now() < until) {
    // A page starting again (a dropped file) has no screen for a moment.
    lines = await screen().catch(() => []);
    if (check(lines)) return lines;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  assert.fail(`the page never showed ${what}; it shows:\n${lines.join('\n')}`);
}
// The attribute of every cell, line by line.
const attrs = () => page.evaluate(() => window.kelmarTest.screen().flatMap((l, y) =>
    [...l].map((_, x) => window.kelmarTest.attr(x + 1, y + 1))));

// Keys sent one after another with no wait between them, as fast as the browser takes them.
async function pressAll(keys) {
  for (const key of keys) {
    if (key.startsWith('Alt+')) {
      await page.keyboard.down('Alt');
      await page.keyboard.press(key.slice(4));
      await page.keyboard.up('Alt');
    } else {
      await page.keyboard.press(key);
    }
  }
}

const shows = (needle, ms) => showing((lines) => lines.some((l) => l.includes(needle)), needle, ms);

// The keys taken and their effect on the screen: the page as presented the same for a quarter
// second (a busy machine may take a while to present it).
async function settled() {
  await page.waitForFunction(() => window.kelmarTest.pending() === 0, {timeout: 10000});
  const snapshot = () => page.evaluate(() => window.kelmarTest.screen().join('\n'));
  let before = await snapshot();
  for (let waited = 0; waited < 10000; waited += 250) {
    await new Promise((resolve) => setTimeout(resolve, 250));
    const now = await snapshot();
    if (now === before) return;
    before = now;
  }
}

async function open(hash = '') {
  page = await browser.newPage();
  await page.setViewport({width: 800, height: 600});
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(pageUrl + hash);
  await shows('THE GAME OF LIFE');
  assert.deepEqual(errors, []);
}

// A file dropped on the page, as a file manager drops it.
const drop = (name, bytes) => page.evaluate((n, b) => {
  const data = new DataTransfer();
  data.items.add(new File([new Uint8Array(b)], n));
  document.dispatchEvent(new DragEvent('drop', {dataTransfer: data, cancelable: true}));
}, name, bytes).catch(() => {});  // the page may be gone already, starting again

// Past the title box: a page started with a pattern shows it on the main screen; one without
// opens the File menu, which Esc closes.
async function mainScreen(hash) {
  await open(hash);
  await page.keyboard.press('Escape');
  await settled();
  if (!hash) {
    // The title box empties the keyboard as it closes: the next key waits for the menu.
    await shows('Load file');
    await page.keyboard.press('Escape');
    await settled();
  }
  await shows(' Generation ');
}

describe('the page', () => {
  beforeEach(async () => page?.close());

  test('opens from disk with the title box, drawn with the font and the palette', async () => {
    await open();
    const lines = await screen();
    const line = lines.findIndex((l) => l.includes('THE GAME OF LIFE')) + 1;
    const column = lines[line - 1].indexOf('THE GAME OF LIFE') + 1;
    // Each cell of the title's first word, pixel by pixel, against its glyph in its colours.
    for (let at = column; at < column + 3; at++) {
      const cell = await page.evaluate((c, l) => {
        const hook = window.kelmarTest;
        const pixels = document.getElementById('screen').getContext('2d')
            .getImageData((c - 1) * 8, (l - 1) * 16, 8, 16).data;
        const code = hook.text(l).codePointAt(c - 1);
        return {pixels: Array.from(pixels), glyph: hook.font(code), attr: hook.attr(c, l),
                palette: hook.palette};
      }, at, line);
      const ink = cell.palette[cell.attr & 15], paper = cell.palette[(cell.attr >> 4) & 7];
      assert.notDeepEqual(ink, paper);
      assert.ok(cell.glyph.some((row) => row !== 0));
      for (let y = 0; y < 16; y++) {
        for (let x = 0; x < 8; x++) {
          const want = cell.glyph[y] & (0x80 >> x) ? ink : paper;
          const got = cell.pixels.slice((y * 8 + x) * 4, (y * 8 + x) * 4 + 3);
          assert.deepEqual(got, want, `cell ${at},${line} pixel ${x},${y}`);
        }
      }
    }
    if (SHOTS) await page.screenshot({path: path.join(SHOTS, 'kelmar-web.png')});
  });

  test('the first key leaves the title for the main screen and its File menu', async () => {
    await open();
    await page.keyboard.press('Escape');
    await settled();
    assert.equal(await text(3, 4, 12), 'Load file');
    await page.keyboard.press('Escape');
    await settled();
    assert.match(await text(25, 1, 40), /Generation\s+0\s+Population\s+0/);
  });

  test('F opens the File menu, and a click on a menu title opens that menu', async () => {
    await mainScreen();
    await page.keyboard.press('f');
    await settled();
    assert.equal(await text(3, 4, 12), 'Load file');
    await page.keyboard.press('Escape');
    await settled();
    assert.notEqual(await text(3, 4, 12), 'Load file');
    const box = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
    const column = (await text(1, 1, 80)).indexOf('File') + 1;
    await page.mouse.click(box.x + (column - 0.5) * (box.width / 80), box.y + box.height / 50);
    await settled();
    assert.equal(await text(3, 4, 12), 'Load file');
  });

  test('Space runs a random field to the end-of-run prompt', async () => {
    await mainScreen();
    await page.keyboard.press('f');
    await settled();
    await page.keyboard.press('1');  // Random life
    await settled();
    assert.doesNotMatch(await text(25, 1, 40), /Population\s+0 /);
    await page.keyboard.press('Space');
    await settled();
    await page.keyboard.press('w');  // warp: as fast as it goes, a frame now and then
    await shows(' SPACEBAR Continue ', 120000);
  });

  test('E, then Alt+E and F7, F8 reach edit mode\'s menu and block commands', async () => {
    await mainScreen();
    await page.keyboard.press('e');
    await settled();
    await page.keyboard.press('Insert');  // a cell at the cursor
    await settled();
    const edited = await screen();
    await pressAll(['Alt+e']);  // the edit menu, over the field
    await settled();
    assert.notDeepEqual(await screen(), edited);
    await page.keyboard.press('Escape');
    await settled();
    await page.keyboard.press('F7');  // the block's first corner
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('F8');  // its second: the block is marked
    await settled();
    const marked = await attrs();
    await page.keyboard.press('Escape');  // out of edit mode: the mark goes
    await settled();
    const unmarked = await attrs();
    assert.notDeepEqual(marked, unmarked);
    assert.match(await text(25, 1, 40), /Population\s+1 /);
  });

  test('About shows the viewer over the 50-line screen, and Esc gives that screen back',
       async () => {
    await mainScreen();
    await page.keyboard.press('l');
    await settled();
    await page.keyboard.press('s');  // the Life menu's screen height: 50 lines on VGA
    await settled();
    await page.keyboard.press('l');
    await settled();
    const look = async () => ({
      lines: await screen(), cursor: await page.evaluate(() => window.kelmarTest.cursor()),
      attrs: await attrs()});
    // Twice: the first leaves the menu's highlight on About, the second must change nothing.
    const looks = [];
    for (let round = 0; round < 2; round++) {
      looks.push(await look());
      assert.equal(looks[round].lines.length, 50);
      await page.keyboard.press('a');  // About LIFE...
      await shows('Esc  back to KELMAR');
      const viewer = await screen();
      assert.equal(viewer.length, 25);
      assert.match(viewer[0], /KELMAR - The Game of Life\s+About LIFE\.\.\./);
      await page.keyboard.press('PageDown');
      await shows('Lines 22-');
      await page.keyboard.press('Escape');
      await settled();
    }
    assert.deepEqual(await look(), looks[1]);
  });

  test('keys sent without a pause all reach the main screen\'s menus', async () => {
    await mainScreen('#rle=' + encodeURIComponent('o!'));
    // Delay 5; the Gen menu's limit, 123; the Life menu's 50 lines.
    await pressAll(['d', '5', 'g', 'm', '1', '2', '3', 'Enter', 'l', 's']);
    await settled();
    const lines = await screen();
    assert.match(lines[0], /Gen +123 .*Delay 5/);
    assert.equal(lines.length, 50);
  });

  test('keys sent without a pause all reach edit mode: cells, a block, Alt+K', async () => {
    await mainScreen('#rle=' + encodeURIComponent('o!'));
    await pressAll(['e', 'ArrowDown', 'Insert', 'ArrowDown', 'Insert', 'ArrowDown', 'Insert', 'F7',
                    'ArrowUp', 'ArrowUp', 'F8', 'Alt+k']);
    await settled();
    assert.match(await page.evaluate(() => window.kelmarTest.copied()),
                 /^x = 1, y = 3, rule = B3\/S23\no\$o\$o!/);
    assert.match(await text(25, 1, 40), /Population\s+4 /);
  });

  test('a saved field survives a reload, among the samples and the library', async () => {
    await mainScreen('#rle=' + encodeURIComponent('3o!'));
    await page.keyboard.press('f');
    await settled();
    await page.keyboard.press('s');
    await settled();
    await shows('INPUT FILENAME FOR SAVED SCREEN');
    await page.keyboard.type('keepme');
    await page.keyboard.press('Enter');
    await settled();
    await page.reload();
    await shows('THE GAME OF LIFE');
    await page.keyboard.press('Escape');  // the main screen with the link's pattern
    await settled();
    await page.keyboard.press('f');
    await settled();
    await page.keyboard.press('l');
    await settled();
    for (const name of ['KEEPME', 'GLIDER', 'GOSPER']) await shows(name);
  });

  test('Alt+K copies the marked block as RLE, and the page\'s button as a link that opens it',
       async () => {
    await mainScreen();
    await page.keyboard.press('e');
    await settled();
    await page.keyboard.press('Insert');  // a cell at the cursor, the block's first corner on it
    await settled();
    for (const key of ['F7', 'ArrowRight', 'ArrowDown', 'F8']) {
      await page.keyboard.press(key);
      await settled();
    }
    await pressAll(['Alt+k']);
    await settled();
    const rle = await page.evaluate(() => window.kelmarTest.copied());
    assert.match(rle, /^x = 2, y = 2, rule = B3\/S23\no/);
    await page.click('#copy-link');
    const link = await page.evaluate(() => window.kelmarTest.copied());
    assert.equal(link, pageUrl + '#rle=' + encodeURIComponent(rle));
    // Keys are the program's again after the click, never the button's.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    await mainScreen(link.slice(pageUrl.length));
    assert.match(await text(25, 1, 40), /Population\s+1 /);
  });

  test('a pasted RLE in edit mode lands on the field; a bad one is refused in a box', async () => {
    await mainScreen();
    await page.keyboard.press('e');
    await settled();
    const paste = (text) => page.evaluate((t) => {
      const data = new DataTransfer();
      data.setData('text/plain', t);
      document.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data}));
    }, text);
    await paste('x = 3, y = 1, rule = B3/S23\n3o!\n');
    await settled();
    await paste('x = 1, y = 1, rule = B36/S23\no!\n');
    await shows('Cannot paste - the rule is B36/S23');
    await page.keyboard.press('Escape');  // the box
    await settled();
    await page.keyboard.press('Escape');  // edit mode, with the first paste's cells kept
    await settled();
    assert.match(await text(25, 1, 40), /Population\s+3 /);
  });

  test('the download buttons give the field as .LIF and as RLE, and either opens it again',
       async () => {
    await mainScreen('#rle=' + encodeURIComponent('x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!'));
    await page.click('#save-rle');
    const rle = await page.evaluate(() => window.kelmarTest.downloaded());
    assert.equal(rle.name, 'KELMAR.RLE');
    assert.match(Buffer.from(rle.bytes).toString(), /^x = 3, y = 3, rule = B3\/S23\nbo\$2bo\$3o!/);
    await page.click('#save-lif');
    const lif = await page.evaluate(() => window.kelmarTest.downloaded());
    assert.equal(lif.name, 'KELMAR.LIF');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    // The .LIF dropped back on the page: the same glider, the same cells.
    const lines = await screen();
    await drop('KELMAR.LIF', lif.bytes);
    await shows('THE GAME OF LIFE');
    await page.keyboard.press('Escape');
    await settled();
    assert.deepEqual((await screen()).slice(2, 23), lines.slice(2, 23));
  });

  test('a dropped file starts the page again with it', async () => {
    await mainScreen('#rle=' + encodeURIComponent('o!'));
    const glider = '#N Dropped glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n';
    await drop('../GLIDE.RLE', [...Buffer.from(glider)]);
    await shows('THE GAME OF LIFE');
    await page.keyboard.press('Escape');
    await settled();
    assert.match(await text(25, 1, 40), /Population\s+5 /);
    assert.equal(await page.title(), 'Dropped glider');
    assert.ok(!page.url().includes('#rle='));
  });

  test('a dropped gzip file is unpacked by the browser; a damaged one is said, the field kept',
       async () => {
    await mainScreen('#rle=' + encodeURIComponent('o!'));
    const packed = gzipSync('#N Packed glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n');
    await drop('GLIDE.RLE.gz', [...packed]);
    await shows('THE GAME OF LIFE');
    await page.keyboard.press('Escape');
    await settled();
    assert.match(await text(25, 1, 40), /Population\s+5 /);
    assert.equal(await page.title(), 'Packed glider');
    await drop('GLIDE.RLE.gz', [...packed.subarray(0, 20)]);
    await page.waitForFunction(() => document.getElementById('say').textContent !== '');
    assert.match(await page.$eval('#say', (say) => say.textContent),
                 /^The dropped file: damaged or cut short packed data$/);
    assert.match(await text(25, 1, 40), /Population\s+5 /);
  });

  test('a start pattern\'s own name is the tab\'s title, as plain text', async () => {
    await open('#rle=' + encodeURIComponent('#N <b>Glider</b> \x1b]0;x\x07\nbo$2bo$3o!'));
    await page.keyboard.press('Escape');
    await settled();
    const title = await page.title();
    assert.match(title, /^<b>Glider<\/b> /);
    assert.doesNotMatch(title, /\x1b|\x07/);
    assert.equal(await page.$('title b'), null);
  });

  test('a #rle= link starts with its pattern on the field', async () => {
    await open('#rle=' + encodeURIComponent('x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!'));
    await page.keyboard.press('Escape');  // the title box; then the pattern, no File menu
    await settled();
    assert.doesNotMatch((await screen()).join('\n'), /Load file/);
    assert.match(await text(25, 1, 40), /Population\s+5 /);
    // The field's live cells, as a picture from their top left corner.
    const lines = await screen();
    const live = [];
    lines.slice(2, 23).forEach((l, y) => [...l.slice(1, 79)].forEach((c, x) => {
      if (c !== '·' && c !== ' ') live.push([x, y]);
    }));
    const left = Math.min(...live.map(([x]) => x)), top = Math.min(...live.map(([, y]) => y));
    assert.deepEqual(live.map(([x, y]) => [x - left, y - top]).sort(),
                     [[1, 0], [2, 1], [0, 2], [1, 2], [2, 2]].sort());
  });
});
