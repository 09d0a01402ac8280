#include "platform/terminal/presenter.h"

#include <curses.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/terminal/charset.h"
#include "platform/video.h"

namespace platform::terminal {
namespace {

// Colour pairs are made as the page needs them: an 8-colour terminal has only 63 to give.
short PairFor(Presenter& presenter, short foreground, short background) {
  int key = foreground * 256 + background;
  auto found = presenter.pairs.find(key);
  if (found != presenter.pairs.end()) return found->second;
  int next = static_cast<int>(presenter.pairs.size()) + 1;
  if (next >= COLOR_PAIRS || init_pair(static_cast<short>(next), foreground, background) == ERR) {
    return 0;
  }
  presenter.pairs[key] = static_cast<short>(next);
  return static_cast<short>(next);
}

void DrawCell(Presenter& presenter, int column, int line, const ShownCell& cell) {
  CellLook look = LookOf(cell.attr, presenter.mode, cell.dark);
  attr_t attrs = A_NORMAL;
  if (look.bold) attrs |= A_BOLD;
  if (look.underline) attrs |= A_UNDERLINE;
  if (look.reverse) attrs |= A_REVERSE;
  short pair = 0;
  if (look.foreground >= 0) {
    // Unseen text: any foreground will do, so take one whose pair is in use anyway.
    short foreground = look.foreground;
    if (look.blank) foreground = look.background == 0 ? 7 : 0;
    if (presenter.mode == ColourMode::Colour256 && look.blank) {
      foreground = look.background == 16 ? 248 : 16;
    }
    pair = PairFor(presenter, foreground, look.background);
  }
  ShownGlyph shown = look.blank ? ShownGlyph{} : ShownOnTerminal(cell.character);
  if (shown.lineDrawing) attrs |= A_ALTCHARSET;
  wchar_t text[2] = {static_cast<wchar_t>(shown.character), 0};
  cchar_t glyph{};
  setcchar(&glyph, text, attrs, pair, nullptr);
  mvadd_wch(line - 1, column - 1, &glyph);  // ERR in the bottom-right corner, drawn all the same
}

void SetCursorVisibility(Presenter& presenter, int visibility) {
  if (presenter.cursorVisibility == visibility) return;
  curs_set(visibility);
  presenter.cursorVisibility = visibility;
}

constexpr int kShortestPage = 25;
// The looks after a key whose changes are the key's.
constexpr std::uint32_t kUrgentLooks = 3;

// The notice: the size needed (broken before "of at least" when wider than the window), how to
// get the page back without a bigger window, and how to leave. A page taller than 25 lines is
// the Screen switch's doing, and the same switch undoes it: Esc closes the Life menu it was
// chosen from (or nothing, on the main screen), then L and S choose it again.
std::vector<std::string> NoticeRows(int lines) {
  std::string needed = "of at least 80 x " + std::to_string(lines) + " (now " +
                       std::to_string(COLS) + " x " + std::to_string(LINES) + ")";
  std::vector<std::string> rows = {"KELMAR needs a terminal " + needed};
  if (static_cast<int>(rows[0].size()) > COLS) rows = {"KELMAR needs a terminal", needed};
  if (lines > kShortestPage && COLS >= kColumns && LINES >= kShortestPage) {
    rows.emplace_back("Esc, L, S (Life menu, Screen) goes back to 25 lines");
  }
  rows.emplace_back("Ctrl+C quits");
  return rows;
}

void DrawNotice(int lines) {
  std::vector<std::string> rows = NoticeRows(lines);
  int top = std::max(0, (LINES - static_cast<int>(rows.size())) / 2);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string row = rows[i].substr(0, static_cast<std::size_t>(COLS));
    int left = (COLS - static_cast<int>(row.size())) / 2;
    mvaddstr(top + static_cast<int>(i), left, row.c_str());
  }
}

bool PresentNotice(Presenter& presenter, int lines) {
  if (COLS >= kColumns && LINES >= lines) {
    if (presenter.noticeShown) ForgetScreen(presenter);
    return false;
  }
  if (!presenter.noticeShown) {
    ForgetScreen(presenter);
    DrawNotice(lines);
    presenter.noticeShown = true;
  }
  SetCursorVisibility(presenter, 0);
  return true;
}

bool Shows(const ShownCell& cell, const ShownCell& now) {
  return cell.known && cell.character == now.character && cell.attr == now.attr &&
         cell.dark == now.dark;
}

// The cells that differ from what the terminal shows, in the order they go: first those that
// changed in the looks just after a key (what the key did, over whatever still waited there),
// then the rest from where the last frame cut short stopped, so that every part of the page gets
// its turn. Each goes in its state of now, however often it changed while it waited.
const std::vector<int>& CellsToSend(Presenter& presenter, int lines, bool blinkDark,
                                    bool& blinking) {
  const std::uint8_t* vram = VideoMemory();
  std::uint32_t look = ++presenter.looks;
  std::vector<int>& urgent = presenter.urgentCells;
  std::vector<int>& waiting = presenter.waitingCells;
  urgent.clear();
  waiting.clear();
  for (int index = 0; index < lines * kColumns; ++index) {
    ShownCell now{vram[index * 2], vram[index * 2 + 1], false, true};
    if ((now.attr & kBlinkBit) != 0) {
      blinking = true;
      now.dark = blinkDark;
    }
    bool changed = !Shows(presenter.seen[index], now);
    presenter.seen[index] = now;
    std::uint32_t& since = presenter.pendingSince[index];
    if (Shows(presenter.shown[index], now)) {
      since = 0;
      continue;
    }
    if (changed) since = look;
    bool keys = since >= presenter.urgentFrom && since - presenter.urgentFrom < kUrgentLooks;
    (keys ? urgent : waiting).push_back(index);
  }
  if (urgent.empty()) presenter.urgentFrom = kNoKey;
  auto resume = std::lower_bound(waiting.begin(), waiting.end(), presenter.resumeAt);
  std::rotate(waiting.begin(), resume, waiting.end());
  urgent.insert(urgent.end(), waiting.begin(), waiting.end());
  return urgent;
}

// What a cell will cost on the wire, roughly: its character, a cursor move unless it follows
// the last cell sent, a change of colours unless it has the last one's.
constexpr std::size_t kGlyphBytes = 2, kMoveBytes = 8, kColourBytes = 16;

std::size_t CellBytes(const Presenter& presenter, int index, int last) {
  std::size_t bytes = kGlyphBytes;
  if (index != last + 1) bytes += kMoveBytes;
  if (last < 0 || presenter.shown[last].attr != presenter.seen[index].attr) bytes += kColourBytes;
  return bytes;
}

bool PresentPage(Presenter& presenter, int lines, bool blinkDark, std::size_t maxBytes) {
  bool blinking = false;
  const std::vector<int>& cells = CellsToSend(presenter, lines, blinkDark, blinking);
  std::size_t count = 0;
  std::size_t bytes = 0;
  for (int last = -1; count < cells.size(); ++count) {
    int index = cells[count];
    bytes += CellBytes(presenter, index, last);
    if (count > 0 && bytes > maxBytes) break;
    presenter.shown[index] = presenter.seen[index];
    DrawCell(presenter, index % kColumns + 1, index / kColumns + 1, presenter.shown[index]);
    last = index;
  }
  if (count < cells.size()) presenter.resumeAt = cells[count];
  presenter.cellsLeft = count < cells.size();
  presenter.bytesGuessed = bytes;
  bool sent = count > 0;
  presenter.blinkOnPage = blinking;
  int column = CursorScreenColumn();
  int line = CursorScreenLine();
  bool onPage = column >= 1 && column <= kColumns && line >= 1 && line <= lines;
  if (CursorVisible() && onPage) {
    move(line - 1, column - 1);
    SetCursorVisibility(presenter, 1);
  } else {
    SetCursorVisibility(presenter, 0);
  }
  return sent;
}

}  // namespace

void StartPresenter(Presenter& presenter, ColourMode mode) {
  presenter = Presenter{};
  presenter.mode = mode;
  if (mode != ColourMode::Mono) start_color();
  ForgetScreen(presenter);
}

void KeyCame(Presenter& presenter) {
  presenter.urgentFrom = presenter.looks + 1;
}

void ForgetScreen(Presenter& presenter) {
  for (ShownCell& cell : presenter.shown) cell.known = false;
  presenter.noticeShown = false;
  erase();
  clearok(curscr, TRUE);
}

bool Present(Presenter& presenter, bool blinkDark, std::size_t maxBytes) {
  int lines = PageLines();
  presenter.cellsLeft = false;
  presenter.bytesGuessed = 0;
  bool sent =
      !PresentNotice(presenter, lines) && PresentPage(presenter, lines, blinkDark, maxBytes);
  refresh();
  return sent;
}

}  // namespace platform::terminal
