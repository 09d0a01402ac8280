#include "platform/terminal/page_text.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/terminal/charset.h"
#include "platform/video.h"

namespace platform::terminal {
namespace {

std::string collected;  // tputs hands its output to a plain function, one byte at a time

int Collect(int byte) {
  collected.push_back(static_cast<char>(byte));
  return byte;
}

// A terminfo string with its padding worked out; nothing where the terminal lacks it.
void Put(const char* name, int parameter = -1) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
  if (parameter >= 0) value = tiparm(value, parameter);
  if (value != nullptr) tputs(value, 1, Collect);
}

void PutGoto(int column, int line) {
  const char* cup = tigetstr("cup");
  if (cup == nullptr || cup == reinterpret_cast<char*>(-1)) return;
  tputs(tiparm(cup, line - 1, column - 1), 1, Collect);
}

void PutLook(std::uint8_t attr, ColourMode mode) {
  Put("sgr0");
  if (attr == StartupTextAttr()) return;  // the terminal's own colours, as the screen was cleared
  CellLook look = LookOf(attr, mode, false);
  if (look.bold) Put("bold");
  if (look.underline) Put("smul");
  if (look.reverse) Put("rev");
  if (look.foreground >= 0) Put("setaf", look.foreground);
  if (look.background >= 0) Put("setab", look.background);
}

// One PC character in the terminal's own character set, its line-drawing set where it has the
// glyph there.
void PutGlyph(std::uint8_t code) {
  ShownGlyph shown = ShownOnTerminal(code);
  if (!shown.lineDrawing) {
    AppendEncoded(collected, shown.character, TerminalCharset());
    return;
  }
  Put("smacs");
  collected.push_back(static_cast<char>(NCURSES_ACS(shown.character) & A_CHARTEXT));
  Put("rmacs");
}

bool PlainBlank(const std::uint8_t* cell) {
  return (cell[0] == 0x00 || cell[0] == ' ') && cell[1] == StartupTextAttr();
}

// Columns 1 to `last` of one line, the attribute sent only where it changes.
void PutLine(int line, int last, ColourMode mode) {
  const std::uint8_t* vram = VideoMemory();
  PutGoto(1, line);
  int attr = -1;
  for (int column = 1; column <= last; ++column) {
    const std::uint8_t* cell = vram + CellOffset(column, line);
    if (cell[1] != attr) {
      attr = cell[1];
      PutLook(cell[1], mode);
    }
    bool blank = LookOf(cell[1], mode, false).blank;
    PutGlyph(blank ? ' ' : cell[0]);
  }
}

// The last column of a line that shows anything but the cleared screen.
int LastShownColumn(int line) {
  const std::uint8_t* vram = VideoMemory();
  int last = kColumns;
  while (last > 0 && PlainBlank(vram + CellOffset(last, line))) --last;
  return last;
}

}  // namespace

void WritePageText(ColourMode mode) {
  collected.clear();
  Put("sgr0");
  Put("clear");
  int cursorColumn = CursorScreenColumn();
  int cursorLine = CursorScreenLine();
  for (int line = 1; line < cursorLine; ++line) PutLine(line, LastShownColumn(line), mode);
  PutLine(cursorLine, cursorColumn - 1, mode);
  Put("sgr0");
  PutGoto(cursorColumn, cursorLine);
  std::size_t at = 0;
  while (at < collected.size()) {
    ssize_t written = write(STDOUT_FILENO, collected.data() + at, collected.size() - at);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;  // what does not arrive is no reason to keep the child waiting
    at += static_cast<std::size_t>(written);
  }
}

}  // namespace platform::terminal
