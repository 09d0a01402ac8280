#include <string_view>

#include "core/run_control.h"
#include "display/screen.h"
#include "platform/console.h"
#include "platform/video.h"

namespace display {
namespace {

using platform::Bright, platform::Normal;

struct MenuTitle {
  int column;
  char hotLetter;
  std::string_view rest;
  std::string_view full;
};

// The columns leave room for what DrawRunState writes: the generation limit at 23, between Gen and
// Life, and the speed at 62, between Delay and SPACE. MenuTitleAt uses the same columns, so moving
// a title moves its hit area too.
constexpr MenuTitle kMenuTitles[] = {
    {3, 'F', "ile", "File"},    {11, 'E', "dit", "Edit"},     {19, 'G', "en", "Gen"},
    {32, 'L', "ife", "Life"},   {40, 'C', "olour", "Colour"}, {49, 'Q', "uit", "Quit"},
    {56, 'D', "elay", "Delay"}, {66, 'S', "PACE", "SPACE"},
};

constexpr int kLimitColumn = 23;
constexpr int kSpeedColumn = 62;
constexpr int kRunStateColumn = 72;
constexpr int kGoColumn = 77;
constexpr int kHintColumn = 41;
constexpr int kCursorPositionColumn = 74;

// Builds both shades from the current attribute, so the caller sets the colour first, and leaves
// the normal shade behind.
void WriteBrightThenNormal(std::string_view bright, std::string_view normal) {
  platform::SetTextAttr(Bright(platform::TextAttr()));
  platform::Write(bright);
  platform::SetTextAttr(Normal(platform::TextAttr()));
  platform::Write(normal);
}

void DrawStatusLineWithHint(std::string_view key, std::string_view hint) {
  int line = Settings.ScreenLines;
  platform::GotoXY(1, line);
  platform::SetTextAttr(Settings.StatusAttr);
  platform::ClrEol();
  // This label is 12 characters from column 1 and the next is 12 from column 20, so the numbers
  // start at columns 13 and 32, where UpdateStatusNumbers rewrites them. Change the labels and
  // those columns together.
  platform::Write(" Generation ");
  platform::WriteNumber(core::Run.Generation, 5);
  platform::GotoXY(20, line);
  platform::Write(" Population ");
  platform::WriteNumber(core::Run.Population, 5);
  platform::GotoXY(kHintColumn, line);
  platform::SetTextAttr(Settings.BarAttr);
  platform::ClrEol();
  WriteBrightThenNormal(key, hint);
}

}  // namespace

char MenuTitleAt(int column) {
  for (const MenuTitle& title : kMenuTitles) {
    // The end is exclusive: File covers columns 3 to 6, and column 7 answers 0.
    if (column >= title.column && column < title.column + static_cast<int>(title.full.size()))
      return title.hotLetter;
  }
  return 0;
}

void DrawMenuBar(char menu) {
  platform::Window(1, 1, 80, Settings.ScreenLines);
  platform::GotoXY(1, 1);
  platform::SetTextAttr(Settings.BarAttr);
  platform::ClrEol();
  for (const MenuTitle& title : kMenuTitles) {
    platform::GotoXY(title.column, 1);
    platform::SetTextAttr(Settings.BarAttr);
    WriteBrightThenNormal(std::string_view(&title.hotLetter, 1), title.rest);
  }
  // The open menu's title is written again over the plain one; 0 matches no title and leaves the
  // bar unmarked.
  platform::SetTextAttr(Screen.MonoMode ? Settings.InverseAttr : Settings.BrightAttr);
  for (const MenuTitle& title : kMenuTitles) {
    if (title.hotLetter == menu) {
      platform::GotoXY(title.column, 1);
      platform::Write(title.full);
    }
  }
  DrawRunState();
}

void DrawRunState() {
  platform::SetTextAttr(Settings.StatusAttr);
  platform::GotoXY(kLimitColumn, 1);
  platform::WriteNumber(core::Run.MaxGenerations, 5);
  platform::GotoXY(kSpeedColumn, 1);
  if (core::Run.Warp) {
    platform::Write('W');
  } else {
    platform::WriteNumber(core::Run.DelayTicks / 2);
  }
  platform::SetTextAttr(Settings.BarAttr);
  platform::GotoXY(kRunStateColumn, 1);
  // The whole text goes down in bar colours first, then the active half is overwritten in its own:
  // STOP at 72 to 75 or GO at 77 and 78. This also wipes the previous state's colour.
  platform::Write("STOP/GO");
  if (core::Run.Running) {
    platform::SetTextAttr(Settings.GoAttr);
    platform::GotoXY(kGoColumn, 1);
    platform::Write("GO");
  } else {
    platform::SetTextAttr(Settings.StatusAttr);
    platform::GotoXY(kRunStateColumn, 1);
    platform::Write("STOP");
  }
}

void DrawStatusLine() {
  DrawStatusLineWithHint(" SPACEBAR", " Stop/Start");
}

void DrawEditStatusLine() {
  DrawStatusLineWithHint(" ALT-E", " Help  ");
}

void UpdateStatusNumbers() {
  int line = Settings.ScreenLines;
  platform::SetTextAttr(Settings.StatusAttr);
  platform::GotoXY(13, line);
  platform::WriteNumber(core::Run.Generation, 5);
  platform::GotoXY(32, line);
  // The population is bright only on the first display after it changed.
  if (core::Run.Population == Screen.PrevPopulation)
    platform::SetTextAttr(Normal(Settings.StatusAttr));
  platform::WriteNumber(core::Run.Population, 5);
  // Stored after the comparison, so the next call sees whether the population has moved since this
  // one.
  Screen.PrevPopulation = core::Run.Population;
}

void ShowCursorPosition(int column, int row) {
  platform::GotoXY(kCursorPositionColumn, Settings.ScreenLines);
  platform::SetTextAttr(Settings.InverseAttr);
  platform::ClrEol();
  platform::Write(' ');
  platform::WriteNumber(column, 2);
  platform::Write(',');
  platform::WriteNumber(row, 2);
}

}  // namespace display
