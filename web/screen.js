// The page's side of the web backend (src/platform/web/web.cpp): the screen drawn from the page
// memory with the VGA font and palette, the browser's keys and mouse as the PC's, the waits the
// program returns to the browser for, and the storage. The program finds it at Module.kelmar.
'use strict';

const kelmarPage = (() => {
  const COLUMNS = 80;
  const CELL_W = 8, CELL_H = 16;
  const PALETTE = [
    [0x00, 0x00, 0x00], [0x00, 0x00, 0xaa], [0x00, 0xaa, 0x00], [0x00, 0xaa, 0xaa],
    [0xaa, 0x00, 0x00], [0xaa, 0x00, 0xaa], [0xaa, 0x55, 0x00], [0xaa, 0xaa, 0xaa],
    [0x55, 0x55, 0x55], [0x55, 0x55, 0xff], [0x55, 0xff, 0x55], [0x55, 0xff, 0xff],
    [0xff, 0x55, 0x55], [0xff, 0x55, 0xff], [0xff, 0xff, 0x55], [0xff, 0xff, 0xff],
  ];
  // Each colour as one pixel of the canvas's image: its bytes are red, green, blue and opacity in
  // that order, which a 32-bit word on a little-endian machine (every browser's) holds backwards.
  const PIXEL = PALETTE.map(
      ([red, green, blue]) => (0xff000000 | (blue << 16) | (green << 8) | red) >>> 0);
  const BLINK_MS = 267;   // the VGA's blink: 16 frames of 60 on, 16 off
  const CURSOR_MS = 133;  // the cursor's: twice as fast
  const font = Uint8Array.from(atob(KELMAR_FONT), (c) => c.charCodeAt(0));
  const codeOf = new Map(KELMAR_CP437.map((unicode, code) => [unicode, code]));

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const page = new Uint8Array(COLUMNS * 50 * 2);  // the page as the canvas shows it
  let lines = 25;
  let image = context.createImageData(COLUMNS * CELL_W, lines * CELL_H);
  let pixels = new Uint32Array(image.data.buffer);
  let cursor = {column: 1, line: 1, shown: false};
  let blinkDark = false, cursorDark = false, blinkTimer = 0, blinking = false;

  // ---- The screen ----

  function drawCell(index) {
    const code = page[index * 2], attr = page[index * 2 + 1];
    const column = index % COLUMNS, line = Math.floor(index / COLUMNS);
    const ink = PIXEL[attr & 0x0f], paper = PIXEL[(attr >> 4) & 0x07];
    const hidden = (attr & 0x80) !== 0 && blinkDark;
    const cursorHere = cursor.shown && !cursorDark && cursor.column === column + 1 &&
        cursor.line === line + 1;
    for (let row = 0; row < CELL_H; row++) {
      let bits = hidden ? 0 : font[code * CELL_H + row];
      if (cursorHere && (row === 13 || row === 14)) bits = 0xff;  // the BIOS's underline, 13-14
      let at = (line * CELL_H + row) * COLUMNS * CELL_W + column * CELL_W;
      for (let bit = 0x80; bit; bit >>= 1) pixels[at++] = bits & bit ? ink : paper;
    }
  }

  // The cells of `source` (the page presented) that differ from what the canvas shows, and those
  // `force` names, are drawn again; only the band of lines that holds them goes to the canvas.
  // Notes whether a cell blinks.
  function redraw(source, force) {
    let first = lines, last = -1;
    blinking = false;
    for (let index = 0; index < COLUMNS * lines; index++) {
      const code = source[index * 2], attr = source[index * 2 + 1];
      if (attr & 0x80) blinking = true;
      if (!force(index) && page[index * 2] === code && page[index * 2 + 1] === attr) continue;
      page[index * 2] = code;
      page[index * 2 + 1] = attr;
      drawCell(index);
      const line = Math.floor(index / COLUMNS);
      first = Math.min(first, line);
      last = line;
    }
    if (last < 0) return;
    context.putImageData(image, 0, 0, 0, first * CELL_H, COLUMNS * CELL_W,
                         (last - first + 1) * CELL_H);
  }

  function fit() {
    const room = document.getElementById('say').offsetHeight + 16;
    const scale = Math.max(1, Math.floor(Math.min(
        window.innerWidth / (COLUMNS * CELL_W), (window.innerHeight - room) / (lines * CELL_H))));
    canvas.style.width = `${COLUMNS * CELL_W * scale}px`;
    canvas.style.height = `${lines * CELL_H * scale}px`;
  }

  function cursorIndex() {
    return (cursor.line - 1) * COLUMNS + cursor.column - 1;
  }

  // Blinking cells and the cursor keep a timer; a page with neither keeps none.
  function tickBlink() {
    const now = performance.now();
    const dark = Math.floor(now / BLINK_MS) % 2 === 1;
    const cursorNow = Math.floor(now / CURSOR_MS) % 2 === 1;
    const blinkChanged = dark !== blinkDark, cursorChanged = cursorNow !== cursorDark;
    blinkDark = dark;
    cursorDark = cursorNow;
    if (blinkChanged || cursorChanged) {
      const at = cursorIndex();
      redraw(page, (index) => (blinkChanged && (page[index * 2 + 1] & 0x80) !== 0) ||
                              (cursorChanged && index === at));
    }
  }

  function keepBlinkTimer() {
    const wanted = blinking || cursor.shown;
    if (wanted && !blinkTimer) blinkTimer = setInterval(tickBlink, CURSOR_MS / 2);
    if (!wanted && blinkTimer) {
      clearInterval(blinkTimer);
      blinkTimer = 0;
    }
  }

  function present(bytes, newLines, column, line, cursorShown) {
    const resized = newLines !== lines;
    if (resized) {
      lines = newLines;
      canvas.height = lines * CELL_H;
      image = context.createImageData(COLUMNS * CELL_W, lines * CELL_H);
      pixels = new Uint32Array(image.data.buffer);
      fit();
    }
    const before = cursorIndex();
    cursor = {column, line, shown: cursorShown !== 0};
    const after = cursorIndex();
    redraw(bytes, (index) => resized || index === before || index === after);
    keepBlinkTimer();
  }

  // ---- Input: a queue the program takes one at a time ----

  const queue = [], pastes = [];
  let wake = null;

  function push(packed) {
    queue.push(packed);
    if (wake) wake();
  }
  const KEY = 0, MOUSE = 1 << 28, SCROLL_LOCK = 2 << 28, PASTE = 3 << 28;
  const key = (code, extended = false, shifted = false) =>
    push(KEY | code | (extended ? 0x100 : 0) | (shifted ? 0x200 : 0));
  // Alt+letter: the program knows the scan code of each letter's key.
  const altKey = (letter, shifted) => push(KEY | letter | 0x400 | (shifted ? 0x200 : 0));

  function waitFor(makeTimer) {
    return new Promise((resolve) => {
      let timer = 0;
      const done = () => {
        wake = null;
        if (timer) clearTimeout(timer);
        resolve();
      };
      if (queue.length) return resolve();
      wake = done;
      timer = makeTimer(done);
    });
  }
  const waitInput = (ms) => waitFor((done) => (ms >= 0 ? setTimeout(done, ms) : 0));
  // The next animation frame; a hidden tab gets none, and a timer stands in, slowly.
  const waitFrame = () => waitFor((done) => {
    requestAnimationFrame(done);
    return setTimeout(done, 250);
  });
  const channel = new MessageChannel();
  let breathed = null;
  channel.port1.onmessage = () => breathed && breathed();
  const breathe = () => new Promise((resolve) => {
    breathed = resolve;
    channel.port2.postMessage(0);
  });

  // ---- Keys: the browser's as the PC's ----

  const EXTENDED = {
    F1: 0x3b, F2: 0x3c, F3: 0x3d, F4: 0x3e, F5: 0x3f, F6: 0x40, F7: 0x41, F8: 0x42, F9: 0x43,
    F10: 0x44, Home: 0x47, ArrowUp: 0x48, PageUp: 0x49, ArrowLeft: 0x4b, ArrowRight: 0x4d,
    End: 0x4f, ArrowDown: 0x50, PageDown: 0x51, Insert: 0x52, Delete: 0x53,
  };
  const PLAIN = {Enter: 13, Escape: 27, Backspace: 8};

  // Answers whether the key was the program's; the browser then does nothing with it.
  function takeKey(event) {
    if (event.metaKey) return false;
    const letter = /^Key([A-Z])$/.exec(event.code);
    if (event.ctrlKey && !event.altKey) {
      // Ctrl+W and Ctrl+T leave or open a tab; Ctrl+V pastes through the paste event.
      if (letter && 'WTV'.includes(letter[1])) return false;
      if (letter && letter[1] === 'S') return push(SCROLL_LOCK), true;
      if (letter) return key(letter[1].charCodeAt(0) & 0x1f), true;
      return event.key !== 'Control';
    }
    if (event.key === 'ScrollLock') return push(SCROLL_LOCK), true;
    if (event.altKey && letter) return altKey(letter[1].charCodeAt(0), event.shiftKey), true;
    if (event.altKey) return event.key !== 'Alt';  // no PC key: nothing, and no browser menu
    if (event.key in EXTENDED) return key(EXTENDED[event.key], true, event.shiftKey), true;
    if (event.key === 'Tab') return (event.shiftKey ? key(0x0f, true) : key(9)), true;
    if (event.key in PLAIN) return key(PLAIN[event.key]), true;
    if ([...event.key].length === 1) {
      const code = codeOf.get(event.key.codePointAt(0));
      if (code !== undefined && code >= 0x20) key(code);
      return true;
    }
    return /^F1[12]$/.test(event.key) ? false : event.key !== 'Shift';
  }

  document.addEventListener('keydown', (event) => {
    startSound();
    if (takeKey(event)) event.preventDefault();
  });

  // A paste as the keys it types: printable ASCII, Tab, and Enter for each line end.
  document.addEventListener('paste', (event) => {
    const text = (event.clipboardData || window.clipboardData).getData('text');
    event.preventDefault();
    pastes.push(text.replace(/\r\n?|\n/g, '\r').replace(/[^\r\t\x20-\x7e]/g, ''));
    push(PASTE);
  });

  // ---- The mouse, as the terminal reports it: cells of the page, from 1 ----

  const PRESS = 0, RELEASE = 1, DRAG = 2, WHEEL_UP = 3, WHEEL_DOWN = 4, NO_BUTTON = 3;
  let dragCell = null;
  function cellAt(event) {
    const box = canvas.getBoundingClientRect();
    const column = Math.floor((event.clientX - box.left) / (box.width / COLUMNS)) + 1;
    const line = Math.floor((event.clientY - box.top) / (box.height / lines)) + 1;
    return {column: Math.min(Math.max(column, 1), COLUMNS), line: Math.min(Math.max(line, 1), lines)};
  }
  function mouse(action, button, cell) {
    push(MOUSE | action | (button << 3) | (cell.column << 8) | (cell.line << 16));
  }
  const buttonOf = (event) => [0, 1, 2][event.button] ?? 0;
  canvas.addEventListener('mousedown', (event) => {
    canvas.focus();
    dragCell = cellAt(event);
    mouse(PRESS, buttonOf(event), dragCell);
    event.preventDefault();
  });
  window.addEventListener('mouseup', (event) => {
    if (!dragCell) return;
    dragCell = null;
    mouse(RELEASE, buttonOf(event), cellAt(event));
  });
  window.addEventListener('mousemove', (event) => {
    if (!dragCell) return;
    const cell = cellAt(event);
    if (cell.column === dragCell.column && cell.line === dragCell.line) return;
    dragCell = cell;
    mouse(DRAG, [0, 2, 1][Math.log2(event.buttons & 7) | 0] ?? 0, cell);
  });
  canvas.addEventListener('wheel', (event) => {
    event.preventDefault();
    if (event.deltaY) mouse(event.deltaY < 0 ? WHEEL_UP : WHEEL_DOWN, NO_BUTTON, cellAt(event));
  }, {passive: false});
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // ---- The speaker ----

  let audio = null, tone = null;
  function startSound() {
    if (!audio && window.AudioContext) audio = new AudioContext();
  }
  function sound(hertz) {
    if (tone) {
      tone.stop();
      tone = null;
    }
    if (!hertz || !audio) return;
    tone = audio.createOscillator();
    tone.type = 'square';
    tone.frequency.value = hertz;
    const gain = audio.createGain();
    gain.gain.value = 0.05;
    tone.connect(gain).connect(audio.destination);
    tone.start();
  }

  // ---- The clipboard, the storage, the address, the end ----

  let copied = '', block = '';
  function copy(text) {
    copied = text;
    if (navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {});
  }
  // The program copies only blocks (Alt+K); the button gives the last one as a link that opens
  // this page with it.
  const copyLink = document.getElementById('copy-link');
  function copyBlock(text) {
    block = text;
    copyLink.disabled = false;
    copy(text);
  }
  copyLink.addEventListener('click', () => {
    copy(location.href.replace(/#.*$/s, '') + '#rle=' + encodeURIComponent(block));
    canvas.focus();  // keys stay the program's, never the button's
  });

  let saving = false, saveAgain = false;
  let storedFS = null;
  function saveStorage() {
    if (!storedFS) return;
    if (saving) return void (saveAgain = true);
    saving = true;
    storedFS.syncfs(false, () => {
      saving = false;
      if (saveAgain) {
        saveAgain = false;
        saveStorage();
      }
    });
  }
  async function mountStorage(path, FS, IDBFS) {
    try {
      FS.mount(IDBFS, {}, path);
      await new Promise((resolve, reject) =>
        FS.syncfs(true, (error) => (error ? reject(error) : resolve())));
      storedFS = FS;
      return 1;
    } catch (error) {
      say('The browser keeps no files for this page: what you save lasts until it is closed.');
      return 0;
    }
  }

  function addressPattern() {
    const match = /^#rle=(.*)$/s.exec(location.hash);
    if (!match) return '';
    try {
      return decodeURIComponent(match[1].replace(/\+/g, ' '));
    } catch (error) {
      return match[1];
    }
  }

  // The download buttons: the field as the program holds it now, as a file of the browser's.
  let downloaded = null;
  function download(rle) {
    const at = Module._kelmar_field_file(rle ? 1 : 0);
    const bytes = HEAPU8.slice(at, at + Module._kelmar_field_size());
    downloaded = {name: rle ? 'KELMAR.RLE' : 'KELMAR.LIF', bytes: Array.from(bytes)};
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = downloaded.name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    canvas.focus();
  }
  document.getElementById('save-lif').addEventListener('click', () => download(false));
  document.getElementById('save-rle').addEventListener('click', () => download(true));

  // A file dropped on the page: the page starts again with it, as `kelmar FILE` starts with a
  // file. The bytes wait in the tab's session storage over the reload, and any #rle= goes.
  const DROPPED = 'kelmar-dropped';
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', async (event) => {
    event.preventDefault();
    const file = event.dataTransfer?.files[0];
    if (!file) return;
    let bytes = new Uint8Array(await file.arrayBuffer()), name = file.name;
    // gzip (1F 8B) is unpacked here by the browser, the program having no zlib in a page; one
    // that does not unpack is said at once, and the page goes on with its field.
    if (bytes[0] === 0x1f && bytes[1] === 0x8b && window.DecompressionStream) {
      try {
        bytes = await gunzip(bytes);
      } catch (error) {
        return say('The dropped file: ' + error.message);
      }
      name = name.replace(/\.gz$/i, '');
    }
    let binary = '';
    for (let at = 0; at < bytes.length; at += 0x8000) {
      binary += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
    }
    try {
      sessionStorage.setItem(DROPPED, JSON.stringify({name, bytes: btoa(binary)}));
    } catch (error) {
      return say('The browser will not hold that file for the page: save it in its folder and ' +
                 'use File, Load.');
    }
    history.replaceState(null, '', location.pathname + location.search);
    location.reload();
  });
  // Unpacks gzip as `kelmar FILE` does, up to 16 MiB; throws with the reason in the program's
  // words. The browser takes one member only: files joined with cat count as damaged here.
  const LARGEST_UNPACKED = 16 * 1024 * 1024;
  async function gunzip(bytes) {
    const reader = new Blob([bytes]).stream()
        .pipeThrough(new DecompressionStream('gzip')).getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      let step;
      try {
        step = await reader.read();
      } catch (error) {
        throw new Error('damaged or cut short packed data');
      }
      if (step.done) return new Uint8Array(await new Blob(parts).arrayBuffer());
      size += step.value.length;
      if (size > LARGEST_UNPACKED) {
        reader.cancel().catch(() => {});
        throw new Error('it unpacks to more than 16 MiB, far beyond any pattern file');
      }
      parts.push(step.value);
    }
  }

  // Writes the dropped file where the program can read it; its path, or '' when none waits.
  function droppedFile(FS) {
    const held = sessionStorage.getItem(DROPPED);
    if (!held) return '';
    sessionStorage.removeItem(DROPPED);
    const {name, bytes} = JSON.parse(held);
    const base = name.replace(/^.*[/\\]/, '').replace(/\0/g, '');
    const path = '/tmp/dropped/' + (/^\.*$/.test(base) ? 'DROPPED' : base);
    FS.mkdirTree('/tmp/dropped');
    FS.writeFile(path, Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0)));
    return path;
  }

  function say(text) {
    document.getElementById('say').textContent = text;
    fit();
  }

  function ended() {
    say('KELMAR has ended. Reload the page to start it again.');
  }

  window.addEventListener('resize', fit);
  fit();
  canvas.focus();

  // For the browser tests: the page as presented, as text and attributes.
  window.kelmarTest = {
    lines: () => lines,
    cursor: () => ({...cursor}),
    text: (line) => Array.from({length: COLUMNS}, (_, column) =>
        String.fromCodePoint(KELMAR_CP437[page[((line - 1) * COLUMNS + column) * 2]])).join(''),
    screen: () => Array.from({length: lines}, (_, line) => window.kelmarTest.text(line + 1)),
    attr: (column, line) => page[((line - 1) * COLUMNS + column - 1) * 2 + 1],
    font: (code) => Array.from(font.subarray(code * CELL_H, code * CELL_H + CELL_H)),
    palette: PALETTE,
    copied: () => copied,
    downloaded: () => downloaded,
    pending: () => queue.length,
  };

  return {present, nextInput: () => (queue.length ? queue.shift() : -1),
          takePaste: () => pastes.shift() ?? '', waitInput, waitFrame, breathe, sound,
          copy: copyBlock,
          saveStorage, mountStorage, addressPattern, droppedFile, say, ended};
})();

var Module = {
  kelmar: kelmarPage,
  canvas: document.getElementById('screen'),
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
};
