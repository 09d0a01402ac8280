// Writes the page: web/kelmar.html with the font, the screen's script and the program's script
// (the wasm inside it) put in, so that kelmar.html is one file that opens from disk.
// The font comes from Linux console fonts (PSF 1 or 2 with a Unicode table), cut from one VGA font
// for different alphabets: each PC character takes the glyph of its Unicode character, as
// src/platform/cp437.cpp gives it, from the first of the fonts that has it.
// Usage: node make_page.mjs SOURCE_DIR FONT.psf.gz[,FONT.psf.gz...] kelmar.js OUT.html
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [sourceDir, fontPaths, programPath, outPath] = process.argv.slice(2);

function fail(message) {
  console.error(`make_page: ${message}`);
  process.exit(1);
}

// The PC character set's Unicode table, read from the program's own source.
function readCp437() {
  const source = fs.readFileSync(path.join(sourceDir, 'src/platform/cp437.cpp'), 'utf8');
  const start = source.indexOf('kCp437 = {');
  const codes = source.slice(start, source.indexOf('};', start)).match(/0x[0-9A-Fa-f]{4}/g);
  if (start < 0 || !codes || codes.length !== 256) fail('cannot read the table in cp437.cpp');
  return codes.map(Number);
}

// The glyphs (one byte a row, 8 pixels wide) and, for each Unicode character, its glyph.
function readFont(file) {
  let data = fs.readFileSync(file);
  if (file.endsWith('.gz')) data = zlib.gunzipSync(data);
  const glyphOf = new Map();
  let glyphs, count, height, table;
  if (data[0] === 0x36 && data[1] === 0x04) {  // PSF 1: UCS-2 entries, FFFFh ends a glyph's
    const mode = data[2];
    height = data[3];
    count = mode & 1 ? 512 : 256;
    glyphs = data.subarray(4, 4 + count * height);
    if (!(mode & 2)) fail(`${file} has no Unicode table`);
    table = data.subarray(4 + count * height);
    let at = 0;
    for (let glyph = 0; glyph < count; glyph++) {
      let inSequence = false;
      for (;;) {
        const unit = table.readUInt16LE(at);
        at += 2;
        if (unit === 0xffff) break;
        if (unit === 0xfffe) inSequence = true;
        else if (!inSequence && !glyphOf.has(unit)) glyphOf.set(unit, glyph);
      }
    }
  } else if (data.readUInt32LE(0) === 0x864ab572) {  // PSF 2: UTF-8 entries, FFh ends a glyph's
    const headerSize = data.readUInt32LE(8);
    count = data.readUInt32LE(16);
    const charSize = data.readUInt32LE(20);
    height = data.readUInt32LE(24);
    if (data.readUInt32LE(28) !== 8 || charSize !== height) fail(`${file} is not 8 pixels wide`);
    if (!(data.readUInt32LE(12) & 1)) fail(`${file} has no Unicode table`);
    glyphs = data.subarray(headerSize, headerSize + count * charSize);
    let at = headerSize + count * charSize;
    for (let glyph = 0; glyph < count; glyph++) {
      const end = data.indexOf(0xff, at);
      let entry = data.subarray(at, end);
      if (entry.indexOf(0xfe) >= 0) entry = entry.subarray(0, entry.indexOf(0xfe));
      for (const character of entry.toString('utf8')) {
        if (!glyphOf.has(character.codePointAt(0))) glyphOf.set(character.codePointAt(0), glyph);
      }
      at = end + 1;
    }
  } else {
    fail(`${file} is no PSF font`);
  }
  if (height !== 16) fail(`${file} is ${height} pixels high, not 16`);
  return {glyphs, glyphOf};
}

const cp437 = readCp437();
const fonts = fontPaths.split(',').map(readFont);
const bitmap = Buffer.alloc(256 * 16);
const missing = [];
// Characters the console fonts keep under a neighbour's name: no-break space is a blank as on the
// PC, and the pointers of 10h and 11h are the fonts' triangles.
const ALSO = new Map([[0xa0, 0x20], [0x25ba, 0x25b6], [0x25c4, 0x25c0]]);
cp437.forEach((unicode, code) => {
  const has = (font, character) => font.glyphOf.has(character);
  let font = fonts.find((candidate) => has(candidate, unicode));
  let wanted = unicode;
  if (!font && ALSO.has(unicode)) {
    wanted = ALSO.get(unicode);
    font = fonts.find((candidate) => has(candidate, wanted));
  }
  if (!font) return void missing.push(code.toString(16));
  const glyph = font.glyphOf.get(wanted);
  font.glyphs.copy(bitmap, code * 16, glyph * 16, glyph * 16 + 16);
});
if (missing.length) fail(`no font has the PC characters ${missing.join(' ')}`);

// A script's text inside <script>: nothing in it may close the element.
const inline = (text) => text.replace(/<\/(script)/gi, '<\\/$1');
const template = fs.readFileSync(path.join(sourceDir, 'web/kelmar.html'), 'utf8');
const scripts = [
  `const KELMAR_FONT = "${bitmap.toString('base64')}";`,
  `const KELMAR_CP437 = ${JSON.stringify(cp437)};`,
  fs.readFileSync(path.join(sourceDir, 'web/screen.js'), 'utf8'),
  fs.readFileSync(programPath, 'utf8'),
].map((text) => `<script>\n${inline(text)}\n</script>`).join('\n');
if (!template.includes('<!-- SCRIPTS -->')) fail('web/kelmar.html has no <!-- SCRIPTS --> mark');
fs.writeFileSync(outPath, template.replace('<!-- SCRIPTS -->', () => scripts));
