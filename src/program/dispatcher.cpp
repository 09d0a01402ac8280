/*
 * Carries out one main-screen key in passes: DispatchCommand gives it to Pass, which picks the
 * handler, and the handler's Next value decides whether another pass follows and what the caller
 * gets back. The key itself is the state between passes: walking puts the neighbour's letter in
 * it, while Again with the key untouched opens the same menu anew. Handlers write straight into
 * the shared core::Run, display::Screen and display::Settings and redraw what they changed. File,
 * Edit and Gen clear Running before anything else; Life, Colour and Quit do not touch it here, so
 * a run may go on afterwards.
 */
#include "program/dispatcher.h"

#include "appearance/appearance.h"
#include "core/history.h"
#include "core/run_control.h"
#include "core/session.h"
#include "core/world.h"
#include "display/screen.h"
#include "editor/editor.h"
#include "files/files.h"
#include "patterns/patterns.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "ui/menu_tables.h"
#include "ui/menus.h"
#include "ui/window.h"

namespace program {
namespace {

using platform::kEnterKey, platform::kEscKey, platform::kLeftScan, platform::kRightScan;
using ui::ColourMenu, ui::DelayMenu, ui::FileMenu, ui::GenMenu, ui::LifeMenu, ui::QuitMenu,
    ui::SpaceMenu;
using ui::FlushKeyboard, ui::MaxGenerationsDialog, ui::RestoreScreen, ui::RunMenu, ui::SaveScreen,
    ui::ShowRules, ui::ShowTitleBox;

// How a pass of the dispatcher ends.
enum class Next {
  Again,   // open the menu now in key (another one, or the same again)
  Close,   // menu bar back to no highlight, then Finish
  Finish,  // key := Esc, return
  Quit,    // key := 'Q', return at once
};

// Any letter given to NeighbourMenu must stand here, since its search has no other end. The 7 and
// 8 in its arithmetic come from these eight entries and must change with them.
constexpr char kBarOrder[] = {'F', 'E', 'G', 'L', 'C', 'Q', 'D', 'S'};

// The menu left ('<') or right ('>') of `letter` on the bar, wrapping at both ends.
std::uint8_t NeighbourMenu(std::uint8_t letter, std::uint8_t direction) {
  int index = 0;
  while (kBarOrder[index] != letter) ++index;
  // Seven steps forward in a ring of eight are one step back, with no negative index: from 'F' (0)
  // Left gives (0 + 7) % 8 = 7, 'S'; from 'S' Right gives (7 + 1) % 8 = 0, 'F'.
  int step = direction == '<' ? 7 : 1;
  return static_cast<std::uint8_t>(kBarOrder[(index + step) % 8]);
}

bool IsWalk(std::uint8_t result) {
  return result == '<' || result == '>';
}

// Left or Right in the menu of `letter`: the next pass opens the neighbouring menu.
bool Walked(std::uint8_t letter, std::uint8_t result, std::uint8_t& key) {
  if (!IsWalk(result)) return false;
  key = NeighbourMenu(letter, result);
  return true;
}

// The title stays highlighted on return. A walk highlights the next one, Close clears it, and a
// handler that answers Finish has to see to it that the bar is cleared first.
std::uint8_t Open(std::uint8_t letter, std::uint8_t number) {
  display::DrawMenuBar(static_cast<char>(letter));
  std::uint8_t result = 0;
  RunMenu(number, result);
  return result;
}

// The code is a digit character, not a number. The counts are renewed before the status numbers
// are shown, and the labels come after the grid so that its redraw does not cover them.
void LayFromMenu(std::uint8_t code) {
  core::BeginFieldChange();
  patterns::LayPattern(static_cast<char>(code));
  core::RecountAll();
  display::DrawGrid();
  core::CountPopulation();
  core::EndFieldChange();
  display::UpdateStatusNumbers();
  if (code == '2') patterns::LabelStillLife();
  if (code == '3') patterns::LabelLifeCycles1();
  if (code == '4') patterns::LabelLifeCycles2();
}

Next FileMenuPass(std::uint8_t& key) {
  // Cleared before the menu opens, so even a visit left with Esc, or walked past, stops the run.
  core::Run.Running = false;
  std::uint8_t result = Open('F', FileMenu);
  if (Walked('F', result, key)) return Next::Again;
  switch (result) {
    case 'L':
    case 'S':
    case 'D':
      core::BeginFieldChange();  // Load is one step to undo; Save and Delete change nothing
      files::FileCommand(static_cast<char>(result));
      core::EndFieldChange();
      return Next::Close;
    case 'C':
      return files::ChangeDirectory() ? Next::Close : Next::Again;
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
      LayFromMenu(result);
      return Next::Close;
    case 'O':
      SaveScreen(1);
      files::DosShell();
      RestoreScreen(1);
      return Next::Again;
    default:
      return Next::Close;
  }
}

// Puts up the edit status line for the length of the session and the normal one after it. What
// EditMode leaves in key is lost, because EditPass then answers Finish, which sets Esc.
void RunEditMode(std::uint8_t& key) {
  display::DrawEditStatusLine();
  display::ShowCursorPosition(0, 0);
  display::UpdateStatusNumbers();
  display::DrawMenuBar('E');
  editor::EditMode(key);
  display::DrawMenuBar(0);
  display::DrawStatusLine();
  display::UpdateStatusNumbers();
}

// Edit reached by walking the bar has no pull-down: the title is only highlighted until the
// user walks on, starts edit mode with Enter or leaves with Esc.
std::uint8_t WaitOnEditTitle() {
  display::DrawMenuBar('E');
  for (;;) {
    platform::Key whole = platform::ReadAnswerKey();  // pasted text is no command
    std::uint8_t typed = whole.code;
    if (whole.extended) {
      // An extended key carries a scan code, not a character. Zero keeps one that happens to equal
      // Enter's or Esc's number from ending the wait.
      typed = 0;
      if (whole.code == kLeftScan) typed = '<';
      if (whole.code == kRightScan) typed = '>';
    }
    if (typed == kEnterKey || typed == kEscKey || IsWalk(typed)) {
      display::DrawMenuBar(0);
      return typed;
    }
  }
}

Next EditPass(std::uint8_t& key, bool& editDirect) {
  core::Run.Running = false;
  if (editDirect) {
    RunEditMode(key);
    return Next::Finish;
  }
  std::uint8_t typed = WaitOnEditTitle();
  if (typed == kEscKey) return Next::Finish;
  if (typed == kEnterKey) {
    // The key is still 'E', so the next pass comes back here and goes straight into edit mode.
    editDirect = true;
  } else {
    key = NeighbourMenu('E', typed);
  }
  return Next::Again;
}

Next GenMenuPass(std::uint8_t& key) {
  core::Run.Running = false;
  std::uint8_t result = Open('G', GenMenu);
  if (Walked('G', result, key)) return Next::Again;
  // Resets the counter alone; the field keeps its cells.
  if (result == 'R') core::Run.Generation = 0;
  if (result == 'M') MaxGenerationsDialog(core::Run.MaxGenerations);
  display::DrawMenuBar(0);
  display::UpdateStatusNumbers();
  return Next::Finish;
}

void ChooseCellChar(std::uint8_t which) {
  auto& s = display::Settings;
  SaveScreen(1);
  // With the default characters on, there is nothing to choose. Otherwise a pick goes both to the
  // character in use and to the Chosen copy, which ToggleCharSet needs to bring it back.
  if (!display::Screen.DefaultChars) {
    appearance::ShowCharTable();
    std::uint8_t ch = which == 'L' ? s.LiveCharChosen : s.DeadCharChosen;
    if (appearance::PickCellChar(ch)) {
      (which == 'L' ? s.LiveChar : s.DeadChar) = ch;
      (which == 'L' ? s.LiveCharChosen : s.DeadCharChosen) = ch;
    }
  }
  RestoreScreen(1);
  // The restored picture still holds the old characters, so the grid is drawn after it.
  display::DrawGrid();
}

void ToggleCharSet() {
  auto& s = display::Settings;
  SaveScreen(1);
  display::Screen.DefaultChars = !display::Screen.DefaultChars;
  s.LiveChar = display::Screen.DefaultChars ? display::kDefaultLiveChar : s.LiveCharChosen;
  s.DeadChar = display::Screen.DefaultChars ? display::kDefaultDeadChar : s.DeadCharChosen;
  RestoreScreen(1);
  display::DrawGrid();
}

// Every Life item re-opens the menu, so several settings can be changed in a row.
Next LifeMenuPass(std::uint8_t& key) {
  std::uint8_t result = Open('L', LifeMenu);
  display::DrawMenuBar(0);
  if (Walked('L', result, key)) return Next::Again;
  switch (result) {
    case 'C':
      // In tutor mode the three character items do nothing but open the menu again.
      if (!display::Screen.TutorMode) ToggleCharSet();
      break;
    case 'L':
    case 'D':
      if (!display::Screen.TutorMode) ChooseCellChar(result);
      break;
    case 'T':
      display::Screen.TutorMode = !display::Screen.TutorMode;
      display::DrawGrid();
      break;
    case 'S':
      display::SwitchScreenMode();
      break;
    case 'B':
      display::ToggleBorderMode();
      break;
    case 'G':
      ShowRules();
      break;
    case 'A':
      files::ShowDocument();
      break;
    case 'V':
      ShowTitleBox();
      break;
    default:
      return Next::Finish;
  }
  return Next::Again;
}

Next ColourMenuPass(std::uint8_t& key) {
  std::uint8_t result = Open('C', ColourMenu);
  display::DrawMenuBar(0);
  if (Walked('C', result, key)) return Next::Again;
  switch (result) {
    case 'A':
      display::Screen.AutoColour = !display::Screen.AutoColour;
      display::DrawGrid();
      break;
    case 'L':
    case 'D':
      if (!display::Screen.AutoColour) {
        std::uint8_t ended = 0;
        appearance::PickCellColour(static_cast<char>(result), ended);
        if (ended == kEnterKey) display::DrawGrid();
      }
      break;
    case 'S':
      appearance::ShowColourSetUsage();
      break;
    case 'M':
      // A session started in monochrome text mode cannot leave it by this item.
      if (core::Session.StartVideoMode != platform::kMonochromeTextMode)
        display::ToggleMonochrome();
      break;
    default:
      return Next::Finish;
  }
  return Next::Again;
}

Next QuitMenuPass(std::uint8_t& key) {
  std::uint8_t result = Open('Q', QuitMenu);
  if (Walked('Q', result, key)) return Next::Again;
  // Anything but 'Y', Esc included, keeps the program running.
  return result == 'Y' ? Next::Quit : Next::Close;
}

void SingleStepOnce() {
  // The steps of one visit to the menu are one run, undone together.
  if (!core::FieldChangeOpen()) core::BeginFieldChange();
  // The field change stays open on return; the run loop's TakeKey ends it once the dispatcher is
  // back with Running false.
  core::Run.SingleStep = true;
  core::AdvanceGeneration();
  display::DrawGrid();
  display::UpdateStatusNumbers();
}

Next DelayMenuPass(std::uint8_t& key) {
  std::uint8_t result = Open('D', DelayMenu);
  core::Run.SingleStep = false;
  if (Walked('D', result, key)) return Next::Again;
  if (result >= '0' && result <= '9') {
    core::Run.Warp = false;
    // Two ticks for each digit: '0' gives 0, '3' gives 6, '9' gives 18. Pass uses the same scale
    // for digits typed without the menu.
    core::Run.DelayTicks = static_cast<std::uint16_t>((result - '0') * 2);
  } else if (result == 'S') {
    SingleStepOnce();
    // While the run can go on, the menu reopens for another step. With a maximum of 100, the step
    // from 99 to 100 fails this test; Running must then be set, or the run loop would keep waiting
    // for keys and not reach its stop test.
    if (core::Run.Generation < core::Run.MaxGenerations && core::Run.Population != 0)
      return Next::Again;
    core::Run.Running = true;  // the run loop finds the stop condition and reports it
  }
  return Next::Close;
}

Next SpaceMenuPass(std::uint8_t& key) {
  std::uint8_t result = Open('S', SpaceMenu);
  if (Walked('S', result, key)) return Next::Again;
  if (result != 'S') return Next::Close;
  // Flips the flag and reopens the menu; the run loop acts on it after the menu is left.
  core::Run.Running = !core::Run.Running;
  return Next::Again;
}

// Alt+U and Alt+Y stop a run, as the menus that change the field do, then undo or redo.
Next UndoOrRedo(bool (*step)()) {
  core::Run.Running = false;
  step();
  return Next::Finish;
}

Next Pass(std::uint8_t& key, bool& editDirect) {
  if (key >= '0' && key <= '9') {
    core::Run.SingleStep = false;
    core::Run.Warp = false;
    core::Run.DelayTicks = static_cast<std::uint16_t>((key - '0') * 2);
    return Next::Finish;
  }
  switch (key) {
    case 'F':
      return FileMenuPass(key);
    case 'E':
      return EditPass(key, editDirect);
    case 'G':
      return GenMenuPass(key);
    case 'L':
      return LifeMenuPass(key);
    case 'C':
      return ColourMenuPass(key);
    case 'Q':
      return QuitMenuPass(key);
    case 'D':
      return DelayMenuPass(key);
    case 'S':
      return SpaceMenuPass(key);
    // FilterKey passes scan codes on in the same byte as letters, so a new Alt case must not share
    // its number with a letter or digit handled here.
    case platform::AltScanCode('U'):
      return UndoOrRedo(editor::Undo);
    case platform::AltScanCode('Y'):
      return UndoOrRedo(editor::Redo);
    default:
      return Next::Finish;
  }
}

}  // namespace

void DispatchCommand(std::uint8_t& key) {
  // Taken once, before any walking: 'E' typed on the main screen enters edit mode at once, while
  // 'E' reached from a neighbouring menu waits on its title.
  bool editDirect = key == 'E';
  for (;;) {
    // Done before each pass, so that keys typed ahead do not answer the menu about to open.
    FlushKeyboard();
    // FilterKey has already switched Running for Space, so nothing is left to do here.
    if (key == ' ' || key == 'X') return;
    switch (Pass(key, editDirect)) {
      case Next::Again:
        continue;
      case Next::Close:
        display::DrawMenuBar(0);
        key = kEscKey;
        return;
      case Next::Finish:
        key = kEscKey;
        return;
      case Next::Quit:
        // The other endings replace a typed 'Q' with Esc, so the caller can take 'Q' as a
        // confirmed Quit.
        key = 'Q';
        return;
    }
  }
}

}  // namespace program
