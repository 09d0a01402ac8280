#include <algorithm>
#include <string_view>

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
  const auto& s = display::Settings;
  // Never wider than the screen, whatever a caller puts together.
  message = message.substr(0, platform::kColumns - 4);
  int width = static_cast<int>(std::max(message.size(), kPrompt.size())) + 4;
  int left = (platform::kColumns - width) / 2 + 1;
  int right = left + width - 1;
  SaveScreen(1);
  FullScreenWindow();
  DimRows(2, s.ScreenLines - 1);
  ClearRectangle(left, 11, right, 14, s.StatusAttr);
  DrawBox(left, 11, right, 14, s.StatusAttr);
  WriteAt(left + (width - 7) / 2, 11, " ERROR ", s.HotKeyAttr);
  WriteAt(left + 2, 12, message, s.StatusAttr);
  WriteAt(left + 2, 13, kPrompt, s.StatusAttr);
  WaitForEsc();
  RestoreScreen(1);
  FullScreenWindow();
}

}  // namespace ui
