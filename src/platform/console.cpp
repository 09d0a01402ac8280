/*
 * Writes characters with their attributes into video memory, using one cursor, window and
 * attribute kept in `console`. Callers give positions relative to the window, while the stored
 * cursor and edges are screen positions from 1. Window and GotoXY place the cursor; Write moves it
 * on, wraps at the window's right edge and scrolls only the window's own lines.
 */
#include "platform/console.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "platform/backend.h"
#include "platform/machine_state.h"
#include "platform/speaker.h"
#include "platform/video.h"

namespace platform {
namespace state {
// RunNestedProgram copies this aside and puts it back, so anything the console must remember
// belongs in here.
ConsoleState console;
}  // namespace state
using state::console;

namespace {

void FillLine(int line, int from, int to, std::uint8_t attr) {
  std::uint8_t* vram = VideoMemory();
  for (int c = from; c <= to; ++c) {
    vram[CellOffset(c, line)] = ' ';
    vram[CellOffset(c, line) + 1] = attr;
  }
}

void ScrollWindowUp() {
  std::uint8_t* vram = VideoMemory();
  // In bytes, two per cell for character and attribute: a window from column 2 to 79 copies 156
  // per line.
  int width = (console.right - console.left + 1) * 2;
  // From the top down, so each line is copied up before it is itself overwritten.
  for (int line = console.top; line < console.bottom; ++line) {
    std::copy_n(vram + CellOffset(console.left, line + 1), width,
                vram + CellOffset(console.left, line));
  }
  FillLine(console.bottom, console.left, console.right, console.attr);
}

void LineFeed() {
  if (console.line < console.bottom) {
    ++console.line;
  } else {
    ScrollWindowUp();
  }
}

}  // namespace

void Window(int left, int top, int right, int bottom) {
  assert(left >= 1 && left <= right && right <= kColumns);
  assert(top >= 1 && top <= bottom && bottom <= PageLines());
  // Still applies where assertions are compiled out; a refused window leaves the old one and the
  // cursor in place.
  if (left < 1 || top < 1 || right > kColumns || bottom > kMaxLines || left > right ||
      top > bottom) {
    return;
  }
  console.left = left;
  console.top = top;
  console.right = right;
  console.bottom = bottom;
  console.column = left;
  console.line = top;
}

void GotoXY(int x, int y) {
  int column = console.left + x - 1;
  int line = console.top + y - 1;
  // A position outside the window is ignored and the cursor stays where it was.
  if (x < 1 || y < 1 || column > console.right || line > console.bottom) return;
  console.column = column;
  console.line = line;
}

void SetTextAttr(std::uint8_t attr) {
  console.attr = attr;
}
std::uint8_t TextAttr() {
  return console.attr;
}

// A terminal starts with light grey on black, the attribute DOS leaves on a fresh screen.
std::uint8_t StartupTextAttr() {
  return 0x07;
}

void ClrScr() {
  for (int line = console.top; line <= console.bottom; ++line) {
    FillLine(line, console.left, console.right, console.attr);
  }
  console.column = console.left;
  console.line = console.top;
}

// Clears from the cursor to the window's right edge without moving the cursor.
void ClrEol() {
  FillLine(console.line, console.column, console.right, console.attr);
}

void Write(std::uint8_t ch) {
  switch (ch) {
    case 7:
      Sound(800);  // the console's bell: short and not worth a wait
      NoSound();
      return;
    case 8:
      // Moves back without erasing, and stops at the window's left edge.
      if (console.column > console.left) --console.column;
      return;
    case 10:
      // Keeps the column; a new line from the left edge also needs code 13.
      LineFeed();
      return;
    case 13:
      console.column = console.left;
      return;
    default:
      break;
  }
  std::uint8_t* vram = VideoMemory();
  vram[CellOffset(console.column, console.line)] = ch;
  vram[CellOffset(console.column, console.line) + 1] = console.attr;
  // Wraps at once, so filling the last cell of the bottom line already scrolls the window.
  if (++console.column > console.right) {
    console.column = console.left;
    LineFeed();
  }
}

void Write(std::string_view text) {
  for (char ch : text) Write(static_cast<std::uint8_t>(ch));
}

void WriteNumber(std::int64_t value, int width) {
  std::string digits = std::to_string(value);
  // Pads on the left and never cuts: 42 in width 5 gets three spaces, 1234 in width 3 prints
  // whole.
  for (int pad = width - static_cast<int>(digits.size()); pad > 0; --pad) Write(' ');
  Write(digits);
}

int CursorScreenColumn() {
  return console.column;
}
int CursorScreenLine() {
  return console.line;
}

}  // namespace platform
