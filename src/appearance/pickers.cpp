#include <algorithm>
#include <cstddef>

#include "appearance/appearance.h"
#include "display/screen.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "ui/window.h"

namespace appearance {
namespace {

using platform::kDownScan, platform::kEndScan, platform::kEnterKey, platform::kEscKey,
    platform::kHomeScan, platform::kLeftScan, platform::kPgDnScan, platform::kPgUpScan,
    platform::kRightScan, platform::kUpScan;
constexpr std::uint8_t kDownMark = 0x1F, kUpMark = 0x1E, kNoMark = 0x00;

// ---- Colour picker ----

constexpr int kFirstColour = 1, kLastColour = 15;  // black is listed but never chosen

// Entry `entry` is listed on line entry + 1 from column 1.
void WriteColourName(int entry, std::uint8_t attr) {
  platform::GotoXY(1, entry + 1);
  platform::SetTextAttr(attr);
  platform::Write(Appearance.ColourNamesInUse[static_cast<std::size_t>(entry)].Name);
}

std::uint8_t OwnAttr(int entry) {
  return Appearance.ColourNamesInUse[static_cast<std::size_t>(entry)].Attr;
}

int NextColour(std::uint8_t scan, int sel) {
  if (scan == kUpScan) return sel == kFirstColour ? kLastColour : sel - 1;
  if (scan == kDownScan) return sel == kLastColour ? kFirstColour : sel + 1;
  return sel;
}

// The entry whose name was clicked, or 0: black, a blank line or another report.
int ColourUnderClick(const platform::MouseReport& report) {
  int entry = report.line - 1;
  if (!platform::IsClick(report) || entry < kFirstColour || entry > kLastColour) return 0;
  auto length = Appearance.ColourNamesInUse[static_cast<std::size_t>(entry)].Name.size();
  return report.column >= 1 && report.column <= static_cast<int>(length) ? entry : 0;
}

// ---- Character picker ----

constexpr int kCodesPerRow = 40;
constexpr int kLastCode = 255;

struct Cell {
  int column, line;
};

// Code n on the even lines from 2, every other column from 2; its marks go on the odd lines
// just above and below.
Cell CodeCell(int n) {
  return {2 + 2 * (n % kCodesPerRow), 2 + 2 * (n / kCodesPerRow)};
}

void PutCell(int column, int line, std::uint8_t ch, std::uint8_t attr) {
  display::VideoChar(column, line) = ch;
  display::VideoAttr(column, line) = attr;
}

void PutMarks(int n, std::uint8_t above, std::uint8_t below, std::uint8_t attr) {
  Cell cell = CodeCell(n);
  PutCell(cell.column, cell.line - 1, above, attr);
  PutCell(cell.column, cell.line + 1, below, attr);
}

std::uint8_t CharTableAttr() {
  const auto& s = display::Settings;
  return display::Screen.MonoMode ? s.InverseAttr : s.BarAttr;
}

struct CodeMove {
  std::uint8_t scan;
  int (*move)(int n);
};

constexpr CodeMove kCodeMoves[] = {
    // Left: from the first code of a row to the last of the row above.
    {kLeftScan, [](int n) { return n > 0 ? n - 1 : n; }},
    // Right.
    {kRightScan, [](int n) { return n < kLastCode ? n + 1 : n; }},
    // Up.
    {kUpScan, [](int n) { return n >= kCodesPerRow ? n - kCodesPerRow : n; }},
    // Down.
    {kDownScan, [](int n) { return n + kCodesPerRow <= kLastCode ? n + kCodesPerRow : n; }},
    // PgUp: the top row, same column.
    {kPgUpScan, [](int n) { return n % kCodesPerRow; }},
    // PgDn: the lowest row that has this column (the last row is short).
    {kPgDnScan, [](int n) { return n + (kLastCode - n) / kCodesPerRow * kCodesPerRow; }},
    // Home: the first code of its row.
    {kHomeScan, [](int n) { return n / kCodesPerRow * kCodesPerRow; }},
    // End: the last code of its row.
    {kEndScan,
     [](int n) { return std::min(n / kCodesPerRow * kCodesPerRow + kCodesPerRow - 1, kLastCode); }},
};

// The code whose cell was clicked, or -1: the marks' lines, the gaps and other reports.
int CodeUnderClick(const platform::MouseReport& report) {
  int across = report.column - 2, down = report.line - 2;
  if (!platform::IsClick(report) || across < 0 || down < 0 || across % 2 != 0 || down % 2 != 0)
    return -1;
  int n = across / 2 + down / 2 * kCodesPerRow;
  return across / 2 < kCodesPerRow && n <= kLastCode ? n : -1;
}

const CodeMove* FindMove(std::uint8_t scan) {
  for (const CodeMove& move : kCodeMoves) {
    if (move.scan == scan) return &move;
  }
  return nullptr;
}

}  // namespace

void PickCellColour(char which, std::uint8_t& key) {
  auto& s = display::Settings;
  RefreshColourNamesInUse();
  std::uint8_t& chosen = which == 'D' ? s.DeadAttr : s.LiveAttr;
  // The attribute doubles as the entry to open on; anything outside 1..15 opens on white.
  int sel = chosen >= kFirstColour && chosen <= kLastColour ? chosen : kLastColour;

  ui::SaveScreen(1);
  ui::FullScreenWindow();
  platform::SetTextAttr(s.BrightAttr);
  platform::ClrScr();
  for (int entry = 0; entry < static_cast<int>(Appearance.ColourNamesInUse.size()); ++entry) {
    WriteColourName(entry, OwnAttr(entry));
  }
  WriteColourName(sel, s.InverseAttr);

  // Keys typed ahead count here: a quick Down, Down, Enter is meant as it was typed.
  platform::Key typed;
  do {
    typed = platform::ReadTextKey();
    if (typed.mouse) {
      // A click on a name chooses it, as Enter on it would.
      int entry = ColourUnderClick(*typed.mouse);
      if (entry != 0) {
        sel = entry;
        typed = {kEnterKey, false};
      }
    } else if (typed.extended) {
      WriteColourName(sel, OwnAttr(sel));
      sel = NextColour(typed.code, sel);
      WriteColourName(sel, s.InverseAttr);
    }
  } while (typed.extended || (typed.code != kEnterKey && typed.code != kEscKey));
  key = typed.code;

  if (key == kEnterKey) chosen = OwnAttr(sel);
  ui::RestoreScreen(1);
  ui::FullScreenWindow();
}

void ShowCharTable() {
  ui::FullScreenWindow();
  platform::SetTextAttr(CharTableAttr());
  platform::ClrScr();
  // Straight into video memory, so control codes show as their glyphs instead of acting.
  for (int n = 0; n <= kLastCode; ++n) {
    Cell cell = CodeCell(n);
    PutCell(cell.column, cell.line, static_cast<std::uint8_t>(n), display::Settings.BrightAttr);
  }
}

bool PickCellChar(std::uint8_t& ch) {
  const std::uint8_t markAttr = platform::Blinking(CharTableAttr());
  int n = ch;
  PutMarks(n, kDownMark, kUpMark, markAttr);
  for (;;) {
    // Held arrow keys pile up; one move per look at the keyboard keeps the marks with the user.
    ui::FlushKeyboard();
    platform::Key key = platform::ReadTextKey();
    if (key.mouse) {
      int clicked = CodeUnderClick(*key.mouse);
      if (clicked < 0) continue;
      n = clicked;  // a click chooses, as Enter on that code would
      break;
    }
    if (!key.extended && key.code == kEscKey) return false;
    if (!key.extended && key.code == kEnterKey) break;
    if (!key.extended) continue;
    const CodeMove* move = FindMove(key.code);
    if (move == nullptr) continue;
    PutMarks(n, kNoMark, kNoMark, markAttr);
    n = move->move(n);
    PutMarks(n, kDownMark, kUpMark, markAttr);
  }
  ch = static_cast<std::uint8_t>(n);
  return true;
}

}  // namespace appearance
