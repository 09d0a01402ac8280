// Blocks and Zap: a rectangle marked with two corners, then pasted at the cursor, moved there or
// cleared; and the whole field emptied after a question.
#include <algorithm>

#include "core/session.h"
#include "core/world.h"
#include "display/screen.h"
#include "editor/edit_state.h"
#include "editor/editor.h"
#include "patterns/patterns.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "ui/window.h"

namespace editor {
namespace {

using platform::kEscKey, platform::UpperCase;

// The marked cells blink: the highlight lives in video memory only, and DrawGrid wipes it.
void Highlight(int column, int row) {
  display::VideoAttr(column + 1, row + 2) ^= platform::kBlinkBit;
}

void ClearBlockCells(const EditState& state) {
  for (int column = state.Left; column <= state.Right; ++column) {
    for (int row = state.Top; row <= state.Bottom; ++row)
      core::World.CellGrid[core::CellIndex(column, row)] = 0;
  }
}

void PasteFromSnapshot(const EditState& state) {
  LayBlock(state, Editor.BlockSnapshot);
}

void ClearAndPaste(const EditState& state) {
  ClearBlockCells(state);
  PasteFromSnapshot(state);
}

// Paste, move and clear: nothing without a marked block. Every source cell is read from the
// snapshot, so a block may overlap its target; the block is used up afterwards.
void RunBlockCommand(EditState& state, void (*command)(const EditState&)) {
  TakeCursorAway(state);
  if (state.BlockMarked) {
    Editor.BlockSnapshot = core::World.CellGrid;
    command(state);
    ShowChangedField();
    ForgetBlock(state);
  }
  PlaceCursor(state);
}

// The Zap question on the screen; answers 'Y', 'N' or Esc. Every other key is swallowed.
std::uint8_t AskZap() {
  const std::uint8_t attr = display::Settings.StatusAttr;
  ui::ClearRectangle(27, 12, 54, 14, attr);
  ui::DrawBox(27, 12, 54, 14, attr);
  platform::Window(27, 12, 54, 14);
  platform::GotoXY(8, 1);
  platform::Write(" Are you sure ? ");
  platform::Window(29, 13, 53, 13);
  display::ShowCursor(core::Session.StartVideoMode);
  platform::Write("Zap population (Y/N) ? ");
  std::uint8_t answer = 0;
  do {
    ui::FlushKeyboard();
    platform::Key key = platform::ReadAnswerKey();
    answer = key.extended ? 0 : UpperCase(key.code);
  } while (answer != kEscKey && answer != 'N' && answer != 'Y');
  if (answer != kEscKey) platform::Write(answer);
  ui::FullScreenWindow();
  display::HideCursor();
  return answer;
}

}  // namespace

void ForgetBlock(EditState& state) {
  state.BlockStarted = false;
  state.BlockMarked = false;
}

// The block's cells from `source`, laid with its top-left cell on the cursor.
// Under WRAP the target folds round to the other side. Under DEAD whatever lands past column 78
// or the bottom row is dropped: the border ring must stay dead, and the planes end there anyway.
void LayBlock(const EditState& state, const core::Plane& source) {
  const int rows = core::World.CellRows;
  for (int column = state.Left; column <= state.Right; ++column) {
    int targetColumn = state.CursorColumn + (column - state.Left);
    if (core::World.WrapBorder && targetColumn > core::kFieldColumns)
      targetColumn -= core::kFieldColumns;
    if (targetColumn > core::kFieldColumns) continue;
    for (int row = state.Top; row <= state.Bottom; ++row) {
      int targetRow = state.CursorRow + (row - state.Top);
      if (core::World.WrapBorder && targetRow > rows) targetRow -= rows;
      if (targetRow > rows) continue;
      core::World.CellGrid[core::CellIndex(targetColumn, targetRow)] =
          source[core::CellIndex(column, row)];
    }
  }
}

void ShowChangedField() {
  core::RecountAll();
  core::CountPopulation();
  display::DrawGrid();
  display::UpdateStatusNumbers();
}

void BlockStart(EditState& state) {
  TakeCursorAway(state);
  state.BlockStarted = true;
  state.BlockMarked = false;
  display::DrawGrid();
  Highlight(state.CursorColumn, state.CursorRow);
  state.StartColumn = state.EndColumn = state.CursorColumn;
  state.StartRow = state.EndRow = state.CursorRow;
  // The cursor remembers the highlighted attribute, so the start cell keeps blinking after it.
  PlaceCursor(state);
}

void BlockEnd(EditState& state) {
  TakeCursorAway(state);
  if (state.BlockStarted) {
    state.BlockMarked = true;
    display::DrawGrid();
    state.EndColumn = state.CursorColumn;
    state.EndRow = state.CursorRow;
    state.Left = std::min(state.StartColumn, state.EndColumn);
    state.Right = std::max(state.StartColumn, state.EndColumn);
    state.Top = std::min(state.StartRow, state.EndRow);
    state.Bottom = std::max(state.StartRow, state.EndRow);
    for (int column = state.Left; column <= state.Right; ++column) {
      for (int row = state.Top; row <= state.Bottom; ++row) Highlight(column, row);
    }
  }
  PlaceCursor(state);
}

void PasteBlock(EditState& state) {
  RunBlockCommand(state, PasteFromSnapshot);
}
void MoveBlock(EditState& state) {
  RunBlockCommand(state, ClearAndPaste);
}
void ClearBlock(EditState& state) {
  RunBlockCommand(state, ClearBlockCells);
}

void ZapPopulation(EditState& state) {
  // A block highlight still on the screen belongs to a block that is now forgotten.
  bool highlightShown = state.BlockStarted;
  ForgetBlock(state);
  ui::SaveScreen(1);
  std::uint8_t answer = AskZap();
  if (answer == 'Y') {
    patterns::LayPattern('0');
    core::RecountAll();
    ui::RestoreScreen(1);
    display::DrawGrid();
    display::UpdateStatusNumbers();
    PlaceCursor(state);
  } else {
    ui::RestoreScreen(1);
    if (highlightShown) {
      display::DrawGrid();
      PlaceCursor(state);
    }
  }
}

}  // namespace editor
