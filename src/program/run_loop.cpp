#include "program/run_loop.h"

#include <algorithm>

#include "core/history.h"
#include "core/run_control.h"
#include "core/session.h"
#include "core/world.h"
#include "display/screen.h"
#include "files/files.h"
#include "patterns/patterns.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/video.h"
#include "platform/window_title.h"
#include "program/dispatcher.h"
#include "program/program.h"
#include "ui/menus.h"
#include "ui/window.h"

namespace program {
namespace {

using core::AdvanceGeneration, core::AdvanceGenerations, core::BeginFieldChange,
    core::EndFieldChange, core::FieldChangeOpen, core::kStopDiedOut, core::kStopLimit,
    core::kStopNone, core::PauseBeforeStep, core::RecountAll, core::Run, core::Session, core::World;
using platform::kColourTextMode, platform::kCtrlCKey, platform::kEscKey,
    platform::kMonochromeTextMode, platform::UpperCase;

bool LimitReached() {
  // Also beyond the limit: a single step taken at the limit must not let the run go on for ever.
  return Run.Generation >= Run.MaxGenerations;
}

void ResetProgramState() {
  core::ResetWorld();
  core::ResetHistory();
  core::ResetRunControl();
  display::ResetDisplay();
  ui::ResetWindows();
  ui::ResetMenus();
  files::ResetFiles();
  Session = {};
  Program = {};
}

// A key on the main screen or at the end-of-run prompt as the filter takes it: a letter in upper
// case, and 0 for an extended key, its scan code given apart. Pasted text is no command: it went
// whole, like one key outside the filter's list.
std::uint8_t FirstByte(const platform::Key& typed) {
  if (typed.pasted) return 'X';
  return typed.extended ? 0 : UpperCase(typed.code);
}

// A mouse report on the main screen: a click on a menu title is that menu's letter; anything
// else is no command.
std::uint8_t MainScreenMouse(const platform::MouseReport& report) {
  char letter = 0;
  if (platform::IsClick(report) && report.line == 1) letter = display::MenuTitleAt(report.column);
  return letter != 0 ? static_cast<std::uint8_t>(letter) : 'X';
}

// One key taken on the main screen: the title box stands in for the very first one.
void TakeKey() {
  std::uint8_t scanCode = 0;
  if (Program.TitlePending) {
    Program.TitlePending = false;
    ui::ShowTitleBox();
    ui::FlushKeyboard();
    // The pattern named on the command line is what the user came for: the main screen shows it
    // rather than the File menu.
    Program.CurrentKey = Program.StartFileLaid ? 'X' : 'F';
  } else {
    platform::Key typed = platform::ReadCommandKey();
    Program.CurrentKey = FirstByte(typed);
    scanCode = typed.code;
    if (typed.mouse) Program.CurrentKey = MainScreenMouse(*typed.mouse);
  }
  FilterKey(Program.CurrentKey, scanCode);
  DispatchCommand(Program.CurrentKey);
  if (!Run.Running) EndFieldChange();  // a run stopped: GO to here is one step to undo
  display::DrawRunState();
  if (Run.Population != 0) Run.StopReason = kStopNone;
}

void StopTest() {
  if (!LimitReached() && Run.Population != 0) return;
  if (LimitReached()) Run.StopReason = kStopLimit;
  if (Run.Population == 0) Run.StopReason = kStopDiedOut;
  display::DrawGrid();
  display::UpdateStatusNumbers();
}

void DrawField() {
  display::DrawGrid();
  display::UpdateStatusNumbers();
}

// Warp runs its generations in chunks, asking between two whether a present is due or a key
// waits. A chunk is never longer than a few milliseconds of stepping (16 384 generations at about
// a quarter of a microsecond each), so keys and frames are never kept waiting, whatever the chunk
// size a run has grown to; a settled field, whose cycles the engine skips, runs such a chunk in
// microseconds.
constexpr int kChunksBeforeGrowing = 8;
constexpr std::int32_t kLargestChunk = 1 << 14;

// Many chunks and the frame still not over: the chunks grow within this frame, not a frame later,
// so a run that the engine can finish at once is not held to the pace of its first chunks.
// Answers the count of chunks to go on from.
int GrowWarpChunk(int chunks) {
  std::int32_t& chunk = Program.WarpChunk;
  if (chunks <= kChunksBeforeGrowing || chunk >= kLargestChunk) return chunks;
  chunk *= 2;
  return kChunksBeforeGrowing / 2;
}

// Warp: generations run undrawn until a present is due, a key waits or the run stops. The last
// generation of each chunk is run on its own, so that the population before it is known: the
// field is then drawn as a generation-by-generation redraw would have left it, the population
// bright exactly when that generation changed it. A stop is drawn by the stop test.
void WarpAhead() {
  std::uint16_t before = Run.Population;
  int chunks = 0;
  for (;;) {
    std::int32_t count = std::min(Program.WarpChunk, Run.MaxGenerations - Run.Generation);
    AdvanceGenerations(count - 1);
    if (Run.Population == 0) break;
    before = Run.Population;
    AdvanceGenerations(1);
    ++chunks;
    if (LimitReached() || Run.Population == 0) break;
    if (platform::PresentDue() || platform::KeyPressed()) break;
    chunks = GrowWarpChunk(chunks);
  }
  display::Screen.PrevPopulation = before;
  if (!LimitReached() && Run.Population != 0) DrawField();
}

// Passes of the run loop until a stop condition holds or Quit is confirmed. In warp the field is
// drawn just before it is shown instead of at every pass.
void RunPasses() {
  bool drawn = false;
  do {
    Program.CurrentKey = 0;
    if (!drawn) DrawField();
    drawn = false;
    PauseBeforeStep();
    if (platform::KeyPressed() || !Run.Running) {
      do {
        TakeKey();
      } while (!Run.Running && Program.CurrentKey != 'Q');
    } else {
      if (!FieldChangeOpen()) BeginFieldChange();  // the run's step, from GO
      if (Run.Warp) {
        WarpAhead();
        drawn = true;
      } else {
        AdvanceGeneration();
      }
    }
    StopTest();
  } while (Run.StopReason == kStopNone && Program.CurrentKey != 'Q');
}

void WriteBlinkingNumber(std::int64_t value) {
  platform::SetTextAttr(platform::Blinking(display::Settings.StatusAttr));
  platform::WriteNumber(value);
  platform::Write(' ');
}

// A mouse report at the end-of-run prompt: a click anywhere continues, as Space does; anything
// else answers nothing and waits for the next.
std::uint8_t AnswerOfMouse(const platform::MouseReport& report) {
  return platform::IsClick(report) ? ' ' : 0;
}

// The end-of-run prompt on the status line; answers the key that ended it (Space, Esc or 'Q').
std::uint8_t EndOfRunPrompt() {
  const auto& s = display::Settings;
  ui::FullScreenWindow();
  platform::SetTextAttr(s.StatusAttr);
  platform::GotoXY(1, s.ScreenLines);
  platform::ClrEol();
  if (Run.StopReason == kStopDiedOut) {
    platform::Write(" Population - ");
    WriteBlinkingNumber(Run.Population);
  } else if (Run.StopReason == kStopLimit) {
    platform::Write(" Maximum number of generations - ");
    WriteBlinkingNumber(Run.MaxGenerations);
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
    platform::Key typed = platform::ReadCommandKey();
    key = FirstByte(typed);  // pasted text answers nothing
    if (typed.mouse) key = AnswerOfMouse(*typed.mouse);
    if (key == 'Q' || key == kCtrlCKey) {
      FilterKey(key, typed.code);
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

// The pattern named on the command line, laid once the main screen is up: the title box then
// shows over it, and the field is at Generation 0 as after Load.
void LayStartFile(const StartFileState& start) {
  if (!start.Pending) return;
  if (start.Field.rows != core::World.CellRows) display::SwitchScreenMode();
  World.CellGrid = start.Field.plane;
  if (start.Field.wrap) display::ToggleBorderMode();
  patterns::LayPattern('L');
  RecountAll();
  display::DrawGrid();
  display::UpdateStatusNumbers();
  Program.StartFileLaid = true;
  if (!start.Field.name.empty()) platform::SetWindowTitle(start.Field.name);
}

int Quit() {
  platform::SetTextAttr(platform::StartupTextAttr());
  display::ShowCursor(Session.StartVideoMode);
  std::uint8_t mode =
      Session.StartVideoMode > kColourTextMode && Session.StartVideoMode != kMonochromeTextMode
          ? kColourTextMode
          : Session.StartVideoMode;
  platform::SetTextMode(mode);
  // A start in a directory nobody could name (already removed) has nothing to go back to.
  int error =
      Session.StartDirectory.empty() ? 0 : platform::ChangeDirectory(Session.StartDirectory);
  if (error != 0) {
    Program.ExitReport = "KELMAR: cannot return to " + Session.StartDirectory;
    return error;
  }
  return 0;
}

}  // namespace

void StartUp() {
  ResetProgramState();
  platform::ResetMachine();
  Session.StartDirectory = platform::GetCurrentDirectory();
  // "." is all that can honestly be said of a directory the system cannot name.
  Session.WorkingDirectory = Session.StartDirectory.empty() ? "." : Session.StartDirectory;
  Session.StartVideoMode = platform::StartupVideoMode();
  display::Screen.ScreenMode = 0;
  display::DetectExtendedLines();
  display::Settings.ScreenLines = static_cast<std::uint8_t>(core::kFieldHeights[0].lines);
  core::SetCellRows(core::kFieldHeights[0].rows);
  if (Session.StartVideoMode == kMonochromeTextMode) {
    display::Screen.MonoMode = true;
    platform::SetTextMode(kMonochromeTextMode);
    display::Screen.VideoSegment = display::kMonoSegment;
  } else {
    platform::SetTextMode(kColourTextMode);
  }
  if (display::Screen.MonoMode) {
    display::UseMonoAttributes();
  } else {
    display::UseColourAttributes();
  }
  display::HideCursor();
  Run.StopReason = kStopNone;
  Program.TitlePending = true;
  ui::FullScreenWindow();
  platform::SetTextAttr(0x00);
  platform::ClrScr();
  display::DrawMenuBar(0);
  patterns::LayPattern('0');
  display::DrawFrame(display::Screen.BorderChar);
  display::FillField();
}

std::string PrepareStartFile(const std::string& path, platform::Adapter adapter,
                             int terminalLines) {
  StartFileState& start = Program.StartFile;
  std::string problem = files::ReadStartField(path, {adapter, terminalLines}, start.Field);
  start.Pending = problem.empty();
  return problem.empty() ? problem : path + ": " + problem;
}

void FilterKey(std::uint8_t& key, std::uint8_t scanCode) {
  if (key == ' ') {
    Run.Running = !Run.Running;
    return;
  }
  if (key >= '0' && key <= '9') return;
  switch (key) {
    case 'W':
      // Taken here, where an extended key's scan code cannot pass for it (F11 is 57h).
      Run.Warp = true;
      return;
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
      key = scanCode;
      return;
    default:
      key = 'X';
  }
}

int RunKelmar() {
  // Read before start-up, which puts the whole of the top's record to its start values.
  StartFileState start = Program.StartFile;
  StartUp();
  LayStartFile(start);
  for (;;) {
    RecountAll();
    display::DrawStatusLine();
    RunPasses();
    EndFieldChange();  // the run ended at the prompt, or by Quit
    if (Program.CurrentKey == 'Q') break;
    if (EndOfRunPrompt() == 'Q') break;
    Run.Running = false;
    display::DrawRunState();
  }
  return Quit();
}

}  // namespace program
