// What one visit to edit mode keeps between keys: the cursor, what it covers and the block being
// marked. Shared by the key loop and the block commands; nothing of it outlives the visit.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/world.h"

namespace editor {

struct EditState {
  std::int16_t CursorColumn = 0;  // field column 1..78
  std::int16_t CursorRow = 0;     // field row 1..CellRows
  // The screen's character and attribute at the cursor before the glyph went there.
  std::uint8_t UnderChar = 0;
  std::uint8_t UnderAttr = 0;

  bool BlockStarted = false;  // F7 set a start corner that is not used up yet
  bool BlockMarked = false;   // F8 closed the rectangle; paste, move and clear need it
  std::int16_t StartColumn = 0, StartRow = 0;             // the corner at the last F7
  std::int16_t EndColumn = 0, EndRow = 0;                 // the corner at the last F8
  std::int16_t Left = 0, Right = 0, Top = 0, Bottom = 0;  // the block, both corners included

  // The field cell the left button went down on, until it comes up (0, 0: none).
  std::int16_t PressColumn = 0, PressRow = 0;
};

// The cursor glyph over the cell it stands on, remembering what was there; and that put back.
void PlaceCursor(EditState& state);
void TakeCursorAway(const EditState& state);

// Both block flags cleared: the block is used up or forgotten.
void ForgetBlock(EditState& state);

// The block's rectangle of `source` laid with its top-left cell on the cursor, folded round
// under WRAP, cut off at the edges under DEAD. Writes CellGrid only; ShowChangedField follows.
void LayBlock(const EditState& state, const core::Plane& source);

// After CellGrid was written directly: counts and population recounted, field and status
// numbers redrawn.
void ShowChangedField();

// The block commands and Zap, each run from the key loop with the cursor in place.
void BlockStart(EditState& state);
void BlockEnd(EditState& state);
void PasteBlock(EditState& state);
void MoveBlock(EditState& state);
void ClearBlock(EditState& state);
void ZapPopulation(EditState& state);

// Alt+K: the marked block to the clipboard as RLE; nothing without a marked block.
void CopyBlock(EditState& state);

// A pasted text, RLE or plaintext, laid with its top-left cell on the cursor as a pasted block
// is; anything else is refused in a box and changes nothing.
void PastePattern(EditState& state, std::string_view text);

// A paste too large to keep (platform::kLargestPaste) is refused in a box; nothing changes.
void RefuseLargePaste(EditState& state);

}  // namespace editor
