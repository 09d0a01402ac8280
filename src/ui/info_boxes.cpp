#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "display/screen.h"
#include "platform/console.h"
#include "platform/video.h"
#include "ui/menus.h"
#include "ui/window.h"

namespace ui {
namespace {

// Every title line is exactly 40 characters, so each forms a solid bar across the box.
constexpr std::string_view kTitleLine = "            THE GAME OF LIFE            ";
constexpr std::string_view kVersionLine = "               VERSION 1.0              ";
constexpr std::string_view kMakerLine = "            KELMAR  (C) 2026            ";
static_assert(kTitleLine.size() == 40 && kVersionLine.size() == 40 && kMakerLine.size() == 40);

struct PlacedText {
  int column, line;
  std::string_view text;
  bool hotKey;  // HotKeyAttr, else BoxAttr
};

constexpr PlacedText kRulesText[] = {
    {28, 7, " RULES OF THE GAME ", true},
    {14, 9, "Current        Number of      Next", false},
    {14, 10, "generation     neighbours     generation", false},
    {14, 12, "LIVE CELL      0 or 1         CELL DIES (Exposure)", false},
    {14, 13, "LIVE CELL      2 or 3         CELL SURVIVES", false},
    {14, 14, "LIVE CELL      4 to 8         CELL DIES (Overcrowding)", false},
    {14, 16, "DEAD CELL      Exactly 3      CELL BORN", false},
    {28, 18, " Press any key to continue... ", true},
};

// The error box's lines: as wide as the screen allows inside the frame, and no more of them than
// leaves the box on the field of the shortest screen.
constexpr std::size_t kErrorLineRoom = platform::kColumns - 4;
constexpr std::size_t kErrorLinesAtMost = 8;

// The message broken into lines at spaces, never wider than the screen whatever a caller puts
// together; a word longer than a line is broken where the line ends. Text beyond the last line
// is cut, and the last line ends with "..." to say so.
std::vector<std::string> ErrorLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty() && lines.size() < kErrorLinesAtMost) {
    std::size_t cut = text.size();
    if (cut > kErrorLineRoom) {
      std::size_t space = text.rfind(' ', kErrorLineRoom);
      cut = space == std::string_view::npos || space == 0 ? kErrorLineRoom : space;
    }
    std::string_view line = text.substr(0, cut);
    text.remove_prefix(cut);
    while (line.size() > 1 && line.back() == ' ') line.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    lines.emplace_back(line);
  }
  if (!text.empty()) {
    std::string& last = lines.back();
    last = last.substr(0, kErrorLineRoom - 3) + "...";
  }
  return lines;
}

void WriteAt(int column, int line, std::string_view text, std::uint8_t attr) {
  platform::SetTextAttr(attr);
  platform::GotoXY(column, line);
  platform::Write(text);
}

}  // namespace

void ShowTitleBox() {
  const auto& s = display::Settings;
  SaveScreen(1);
  FullScreenWindow();
  DrawBox(19, 8, 62, 18, s.BoxAttr);
  ClearRectangle(20, 9, 61, 17, s.BoxAttr);
  WriteAt(21, 10, kTitleLine, s.BarAttr);
  WriteAt(21, 13, kVersionLine, s.HotKeyAttr);
  WriteAt(21, 16, kMakerLine, s.BarAttr);
  WaitForAnyKey();
  FullScreenWindow();
  RestoreScreen(1);
}

void ShowRules() {
  const auto& s = display::Settings;
  SaveScreen(1);
  ClearRectangle(11, 7, 70, 18, s.BoxAttr);
  DrawBox(11, 7, 70, 18, s.BoxAttr);
  for (const PlacedText& text : kRulesText) {
    WriteAt(text.column, text.line, text.text, text.hotKey ? s.HotKeyAttr : s.BoxAttr);
  }
  WaitForAnyKey();
  FullScreenWindow();
  RestoreScreen(1);
}

void ShowErrorBox(std::string_view message) {
  constexpr std::string_view kPrompt = "Press ESC";
  constexpr int kTop = 11;
  const auto& s = display::Settings;
  std::vector<std::string> lines = ErrorLines(message);
  std::size_t widest = kPrompt.size();
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  int width = static_cast<int>(widest) + 4;
  int left = (platform::kColumns - width) / 2 + 1;
  int right = left + width - 1;
  int prompt = kTop + 1 + static_cast<int>(lines.size());
  SaveScreen(1);
  FullScreenWindow();
  DimRows(2, s.ScreenLines - 1);
  ClearRectangle(left, kTop, right, prompt + 1, s.StatusAttr);
  DrawBox(left, kTop, right, prompt + 1, s.StatusAttr);
  WriteAt(left + (width - 7) / 2, kTop, " ERROR ", s.HotKeyAttr);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    WriteAt(left + 2, kTop + 1 + static_cast<int>(i), lines[i], s.StatusAttr);
  }
  WriteAt(left + 2, prompt, kPrompt, s.StatusAttr);
  WaitForEsc();
  RestoreScreen(1);
  FullScreenWindow();
}

}  // namespace ui
