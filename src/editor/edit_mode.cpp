// Edit mode: a cursor walked over the stopped field, single cells set and cleared, and the frame
// in which the block commands and Zap run.
#include <algorithm>
#include <iterator>

#include "core/history.h"
#include "core/run_control.h"
#include "core/world.h"
#include "display/screen.h"
#include "editor/edit_state.h"
#include "editor/editor.h"
#include "platform/keyboard.h"
#include "ui/menus.h"
#include "ui/window.h"

namespace editor {
namespace {

using platform::AltScanCode, platform::kDelScan, platform::kDownScan, platform::kEndScan,
    platform::kEnterKey, platform::kEscKey, platform::kF7Scan, platform::kF8Scan,
    platform::kHomeScan, platform::kInsScan, platform::kLeftScan, platform::kPgDnScan,
    platform::kPgUpScan, platform::kRightScan, platform::kUpScan;

// Edit mode answers extended keys by scan code; the Edit pull-down hands back the same codes.
// What the menu hands back for Left and Right.
constexpr std::uint8_t kMenuLeft = '<', kMenuRight = '>';

// The glyph is fixed, whatever the colour set: bright white smiley on black.
constexpr std::uint8_t kCursorChar = 0x02;
constexpr std::uint8_t kCursorBlinkChar = 0x01;  // over a live cell that shows 02h itself
constexpr std::uint8_t kCursorAttr = 0x0F;

constexpr int kShiftStep = 5;

void WriteGlyph(const EditState& state, std::uint8_t ch) {
  display::VideoChar(state.CursorColumn + 1, state.CursorRow + 2) = ch;
  display::VideoAttr(state.CursorColumn + 1, state.CursorRow + 2) = kCursorAttr;
}

bool CursorOnLiveCell(const EditState& state) {
  return core::World.CellGrid[core::CellIndex(state.CursorColumn, state.CursorRow)] != 0;
}

// Over a live cell the glyph blinks, a tick a phase, so the cell stays visible; over a dead cell
// it stands still and there is nothing to do but sleep until a key comes.
void AwaitKey(const EditState& state) {
  while (!platform::KeyPressed()) {
    if (!CursorOnLiveCell(state)) {
      platform::WaitForKeyPress();
      return;
    }
    TakeCursorAway(state);
    core::TickWait(1);
    WriteGlyph(state, state.UnderChar == kCursorChar ? kCursorBlinkChar : kCursorChar);
    core::TickWait(1);
  }
}

// One step along an axis: refused with a beep at the edge; a Shift step of five that would
// leave the field is dropped without a sound.
void Step(std::int16_t& position, int direction, int last, bool shift) {
  int target = position + direction * (shift ? kShiftStep : 1);
  if (target >= 1 && target <= last) {
    position = static_cast<std::int16_t>(target);
  } else if (!shift) {
    core::Beep(core::kRefusalHertz);
  }
}

void MoveCursor(EditState& state, std::uint8_t key, bool shift) {
  const std::int16_t rows = core::World.CellRows;
  TakeCursorAway(state);
  switch (key) {
    case kLeftScan:
      Step(state.CursorColumn, -1, core::kFieldColumns, shift);
      break;
    case kRightScan:
      Step(state.CursorColumn, +1, core::kFieldColumns, shift);
      break;
    case kUpScan:
      Step(state.CursorRow, -1, rows, shift);
      break;
    case kDownScan:
      Step(state.CursorRow, +1, rows, shift);
      break;
    case kHomeScan:
      state.CursorColumn = 1;
      break;
    case kEndScan:
      state.CursorColumn = core::kFieldColumns;
      break;
    case kPgUpScan:
      state.CursorRow = 1;
      break;
    case kPgDnScan:
      state.CursorRow = rows;
      break;
    default:
      break;
  }
  PlaceCursor(state);
}

// Ins (and Enter) and Del. The counts go straight to StepCounts so the colours and tutor marks
// show the change at once rather than after the next generation.
void ChangeCell(EditState& state, bool live) {
  state.BlockStarted = false;
  state.BlockMarked = false;
  if (live) {
    core::SetCell(state.CursorColumn, state.CursorRow);
  } else {
    core::ClearCell(state.CursorColumn, state.CursorRow);
  }
  core::World.StepCounts = core::World.LiveCounts;
  display::DrawGrid();
  display::UpdateStatusNumbers();
  PlaceCursor(state);
}

// ---- The mouse ----

struct FieldCell {
  std::int16_t column = 0, row = 0;  // 0, 0: not a cell of the field
};

FieldCell CellAt(const platform::MouseReport& report) {
  int column = report.column - 1, row = report.line - 2;
  if (column < 1 || column > core::kFieldColumns || row < 1 || row > core::World.CellRows)
    return {};
  return {static_cast<std::int16_t>(column), static_cast<std::int16_t>(row)};
}

void PutCursorOn(EditState& state, std::int16_t column, std::int16_t row) {
  TakeCursorAway(state);
  state.CursorColumn = column;
  state.CursorRow = row;
  PlaceCursor(state);
}

// The left button came up where it went down (a click: that cell flips, as Ins or Del would) or
// elsewhere on the field (a drag: the block from the one cell to the other, as F7 and F8 mark it).
void MouseReleased(EditState& state, FieldCell released) {
  FieldCell pressed{state.PressColumn, state.PressRow};
  state.PressColumn = state.PressRow = 0;
  if (pressed.column == 0 || released.column == 0) return;
  PutCursorOn(state, pressed.column, pressed.row);
  if (pressed.column == released.column && pressed.row == released.row) {
    ChangeCell(state, !CursorOnLiveCell(state));
    return;
  }
  BlockStart(state);
  PutCursorOn(state, released.column, released.row);
  BlockEnd(state);
}

// Presses and releases of the left button and the wheel; everything else, and every report off
// the field, does nothing.
void TakeMouse(EditState& state, const platform::MouseReport& report) {
  FieldCell cell = CellAt(report);
  switch (report.action) {
    case platform::MouseAction::Press:
      if (report.button != platform::MouseButton::Left) return;
      state.PressColumn = cell.column;
      state.PressRow = cell.row;
      return;
    case platform::MouseAction::Release:
      if (report.button == platform::MouseButton::Left) MouseReleased(state, cell);
      return;
    case platform::MouseAction::WheelUp:
      MoveCursor(state, kUpScan, false);
      return;
    case platform::MouseAction::WheelDown:
      MoveCursor(state, kDownScan, false);
      return;
    case platform::MouseAction::Drag:
      return;
  }
}

// Alt+U and Alt+Y change the field like any command, so a pending block is forgotten with it.
void UndoOrRedo(EditState& state, bool (*step)()) {
  TakeCursorAway(state);
  if (step()) ForgetBlock(state);
  PlaceCursor(state);
}

void ToggleRuler() {
  display::Screen.RulerOn = !display::Screen.RulerOn;
  display::DrawRuler();
}

// The Edit pull-down. Its Ruler item and Left/Right keep it open (there is no neighbouring menu
// to go to from here); Esc chooses nothing; any other item comes back as the key it names.
void RunEditMenu(std::uint8_t& key) {
  do {
    ui::FlushKeyboard();
    ui::RunMenu(ui::EditMenu, key);
    if (key == AltScanCode('R')) ToggleRuler();
  } while (key == AltScanCode('R') || key == kMenuLeft || key == kMenuRight);
  if (key == kEscKey) key = 0;
}

constexpr std::uint8_t kCursorKeys[] = {kLeftScan, kRightScan, kUpScan,   kDownScan,
                                        kHomeScan, kEndScan,   kPgUpScan, kPgDnScan};

struct KeyCommand {
  std::uint8_t scanCode;
  void (*run)(EditState&);
};

constexpr KeyCommand kCommands[] = {
    {kInsScan, [](EditState& state) { ChangeCell(state, true); }},
    {kDelScan, [](EditState& state) { ChangeCell(state, false); }},
    {AltScanCode('R'), [](EditState&) { ToggleRuler(); }},
    {kF7Scan, BlockStart},
    {kF8Scan, BlockEnd},
    {AltScanCode('P'), PasteBlock},
    {AltScanCode('M'), MoveBlock},
    {AltScanCode('C'), ClearBlock},
    {AltScanCode('Z'), ZapPopulation},
    {AltScanCode('U'), [](EditState& state) { UndoOrRedo(state, Undo); }},
    {AltScanCode('Y'), [](EditState& state) { UndoOrRedo(state, Redo); }},
    {AltScanCode('K'), CopyBlock},
};

// A paste is one step: laid whole, or refused whole with a box.
void TakePaste(EditState& state, platform::Key first) {
  core::BeginFieldChange();
  if (first.extended && first.code == platform::kPasteRefusedScan) {
    RefuseLargePaste(state);
  } else {
    PastePattern(state, platform::ReadPastedText(first));
  }
  core::EndFieldChange();
  display::ShowCursorPosition(state.CursorColumn, state.CursorRow);
}

// Any other extended key, and the 0 left by Esc in the pull-down, does nothing.
void CarryOut(EditState& state, std::uint8_t key, bool shift) {
  if (std::ranges::find(kCursorKeys, key) != std::end(kCursorKeys)) {
    MoveCursor(state, key, shift);
    return;
  }
  auto command = std::ranges::find(kCommands, key, &KeyCommand::scanCode);
  if (command != std::end(kCommands)) command->run(state);
}

}  // namespace

void PlaceCursor(EditState& state) {
  state.UnderChar = display::VideoChar(state.CursorColumn + 1, state.CursorRow + 2);
  state.UnderAttr = display::VideoAttr(state.CursorColumn + 1, state.CursorRow + 2);
  WriteGlyph(state, kCursorChar);
}

void TakeCursorAway(const EditState& state) {
  display::VideoChar(state.CursorColumn + 1, state.CursorRow + 2) = state.UnderChar;
  display::VideoAttr(state.CursorColumn + 1, state.CursorRow + 2) = state.UnderAttr;
}

void EditMode(std::uint8_t& key) {
  EditState state;
  state.CursorColumn = 39;
  state.CursorRow = static_cast<std::int16_t>((core::World.CellRows + 1) / 2);
  display::ShowCursorPosition(state.CursorColumn, state.CursorRow);
  PlaceCursor(state);
  key = 0;
  ui::FlushKeyboard();
  for (;;) {
    // Keys typed while the last command ran are not carried over to the next.
    ui::FlushKeyboard();
    AwaitKey(state);
    platform::Key typed = platform::ReadWholeKey();
    key = typed.code;
    bool shift = ui::LeftShiftDown() || ui::RightShiftDown();
    // Pasted text is no command (a pasted Enter is no Ins): it is a pattern to lay, one step.
    if (typed.pasted) {
      TakePaste(state, typed);
      continue;
    }
    if (typed.mouse) {
      core::BeginFieldChange();  // a click flips a cell as Ins or Del would: one step
      TakeMouse(state, *typed.mouse);
      core::EndFieldChange();
      display::ShowCursorPosition(state.CursorColumn, state.CursorRow);
      continue;
    }
    if (!typed.extended) {
      if (key == kEscKey) break;
      if (key != kEnterKey) continue;  // letters, digits and the like mean nothing here
      key = kInsScan;
      ui::FlushKeyboard();
    }
    if (key == AltScanCode('E')) RunEditMenu(key);
    // Each command that changes the field is one step to undo.
    core::BeginFieldChange();
    CarryOut(state, key, shift);
    core::EndFieldChange();
    display::ShowCursorPosition(state.CursorColumn, state.CursorRow);
  }
  TakeCursorAway(state);
  if (state.BlockStarted) display::DrawGrid();  // takes the block highlight away
}

}  // namespace editor
