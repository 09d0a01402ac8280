#include "core/run_loop.h"

#include "core/program.h"
#include "core/run_control.h"
#include "core/world.h"
#include "display/screen.h"
#include "files/files.h"
#include "patterns/patterns.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/video.h"
#include "ui/menus.h"
#include "ui/window.h"

namespace core {
namespace {

using platform::kColourTextMode, platform::kCtrlCKey, platform::kEscKey,
    platform::kMonochromeTextMode, platform::UpperCase;

bool LimitReached() {
  // Also beyond the limit: a single step taken at the limit must not let the run go on for ever.
  return Generation >= MaxGenerations;
}

void ResetProgramState() {
  ResetWorld();
  ResetRunControl();
  display::ResetDisplay();
  ui::ResetWindows();
  ui::ResetMenus();
  files::ResetFiles();
  Program = {};
}

// One key taken on the main screen: the title box stands in for the very first one.
void TakeKey() {
  if (TitlePending) {
    TitlePending = false;
    ui::ShowTitleBox();
    ui::FlushKeyboard();
    CurrentKey = 'F';
  } else {
    CurrentKey = UpperCase(platform::ReadKey());
    // Pasted text is no command: each key passes like one outside the filter's list.
    if (platform::LastKeyPasted()) CurrentKey = 'X';
  }
  FilterKey(CurrentKey);
  DispatchCommand(CurrentKey);
  display::DrawRunState();
  if (Population != 0) StopReason = kStopNone;
}

void StopTest() {
  if (!LimitReached() && Population != 0) return;
  if (LimitReached()) StopReason = kStopLimit;
  if (Population == 0) StopReason = kStopDiedOut;
  display::DrawGrid();
  display::UpdateStatusNumbers();
}

// Passes of the run loop until a stop condition holds or Quit is confirmed.
void RunPasses() {
  do {
    CurrentKey = 0;
    display::DrawGrid();
    display::UpdateStatusNumbers();
    TickWait(static_cast<std::uint8_t>(DelayTicks & 0xFF));
    if (platform::KeyPressed() || !Running) {
      do {
        TakeKey();
      } while (!Running && CurrentKey != 'Q');
    } else {
      AdvanceGeneration();
    }
    StopTest();
  } while (StopReason == kStopNone && CurrentKey != 'Q');
}

void WriteBlinkingNumber(std::int64_t value) {
  platform::SetTextAttr(platform::Blinking(display::Settings.StatusAttr));
  platform::WriteNumber(value);
  platform::Write(' ');
}

// The end-of-run prompt on the status line; answers the key that ended it (Space, Esc or 'Q').
std::uint8_t EndOfRunPrompt() {
  const auto& s = display::Settings;
  ui::FullScreenWindow();
  platform::SetTextAttr(s.StatusAttr);
  platform::GotoXY(1, s.ScreenLines);
  platform::ClrEol();
  if (StopReason == kStopDiedOut) {
    platform::Write(" Population - ");
    WriteBlinkingNumber(Population);
  } else if (StopReason == kStopLimit) {
    platform::Write(" Maximum number of generations - ");
    WriteBlinkingNumber(MaxGenerations);
  }
  platform::SetTextAttr(s.BarAttr);
  platform::GotoXY(41, s.ScreenLines);
  platform::ClrEol();
  platform::SetTextAttr(platform::Bright(s.BarAttr));
  platform::Write(" SPACEBAR");
  platform::SetTextAttr(platform::Normal(s.BarAttr));
  platform::Write(" Continue ");
  std::uint8_t key = 0;
  do {
    key = UpperCase(platform::ReadKey());
    if (platform::LastKeyPasted()) key = 'X';  // pasted text answers nothing
    if (key == 'Q' || key == kCtrlCKey) {
      FilterKey(key);
      DispatchCommand(key);
      if (key != 'Q') key = 0;
    } else if (key != ' ' && key != kEscKey) {
      ui::FlushKeyboard();  // everything typed ahead goes with it
      key = 0;
    }
  } while (key != kEscKey && key != ' ' && key != 'Q');
  ui::FullScreenWindow();
  return key;
}

int Quit() {
  platform::SetTextAttr(platform::StartupTextAttr());
  display::ShowCursor(StartVideoMode);
  std::uint8_t mode = StartVideoMode > kColourTextMode && StartVideoMode != kMonochromeTextMode
                          ? kColourTextMode
                          : StartVideoMode;
  platform::SetTextMode(mode);
  // A start in a directory nobody could name (already removed) has nothing to go back to.
  int error = StartDirectory.empty() ? 0 : platform::ChangeDirectory(StartDirectory);
  if (error != 0) {
    ExitReport = "KELMAR: cannot return to " + StartDirectory;
    return error;
  }
  return 0;
}

}  // namespace

void StartUp() {
  ResetProgramState();
  platform::ResetMachine();
  StartDirectory = platform::GetCurrentDirectory();
  // "." is all that can honestly be said of a directory the system cannot name.
  WorkingDirectory = StartDirectory.empty() ? "." : StartDirectory;
  StartVideoMode = platform::StartupVideoMode();
  display::ScreenMode = 0;
  display::DetectExtendedLines();
  display::Settings.ScreenLines = display::LinesPerMode[0];
  display::Settings.CellRows = display::Settings.RowsPerMode[0];
  if (StartVideoMode == kMonochromeTextMode) {
    display::MonoMode = true;
    platform::SetTextMode(kMonochromeTextMode);
    display::VideoSegment = display::kMonoSegment;
  } else {
    platform::SetTextMode(kColourTextMode);
  }
  if (display::MonoMode) {
    display::UseMonoAttributes();
  } else {
    display::UseColourAttributes();
  }
  display::HideCursor();
  StopReason = kStopNone;
  TitlePending = true;
  ui::FullScreenWindow();
  platform::SetTextAttr(0x00);
  platform::ClrScr();
  display::DrawMenuBar(0);
  patterns::LayPattern('0');
  display::DrawFrame(display::BorderChar);
  display::FillField();
}

void FilterKey(std::uint8_t& key) {
  if (key == ' ') {
    Running = !Running;
    return;
  }
  if (key >= '0' && key <= '9') return;
  switch (key) {
    case 'C':
    case 'D':
    case 'E':
    case 'F':
    case 'G':
    case 'L':
    case 'Q':
    case 'S':
      return;
    case kCtrlCKey:
      key = 'Q';  // what a terminal user types to leave
      return;
    case 0:
      // The scan code, passed on unfiltered: the dispatcher takes it as the character with that
      // code, so some extended keys act as main-screen keys on purpose. Home (47h) opens Gen
      // like 'G', F9 (43h) Colour like 'C', F10 (44h) Delay like 'D', PgDn (51h) Quit like 'Q',
      // Del (53h) Space like 'S'; Alt+B, Alt+N and Alt+M (30h, 31h, 32h) set speeds 0, 1 and 2.
      key = platform::ReadKey();
      return;
    default:
      key = 'X';
  }
}

int RunKelmar() {
  StartUp();
  for (;;) {
    RecountAll();
    display::DrawStatusLine();
    RunPasses();
    if (CurrentKey == 'Q') break;
    if (EndOfRunPrompt() == 'Q') break;
    Running = false;
    display::DrawRunState();
  }
  return Quit();
}

}  // namespace core
