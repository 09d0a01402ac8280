// The clipboard in edit mode: a marked block copied out as RLE, and a pattern pasted in as RLE,
// plaintext or Life 1.05/1.06, laid at the cursor as a pasted block is.
#include "platform/clipboard.h"

#include <algorithm>
#include <string>

#include "core/world.h"
#include "display/screen.h"
#include "editor/edit_state.h"
#include "formats/formats.h"
#include "platform/keyboard.h"
#include "ui/menus.h"

namespace editor {
namespace {

// Why the text cannot be pasted, or nothing when `pattern` holds what it says.
std::string ReadPastedPattern(std::string_view text, formats::Pattern& pattern) {
  formats::ParseError error;
  // Only text is pasted: what sniffs as a file of another kind gets the RLE reader's word.
  formats::Format format = formats::SniffFormat({}, text);
  if (!formats::ReadText(format, text, pattern, error)) {
    return "Cannot paste - " + formats::Described(error);
  }
  if (!formats::IsLifeRule(pattern.rule)) {
    return "Cannot paste - the rule is " + pattern.rule + ", not " +
           std::string(formats::kLifeRule);
  }
  if (pattern.width == 0 || pattern.height == 0) return "Cannot paste - the text holds no cells";
  const int rows = core::World.CellRows;
  if (pattern.width > core::kFieldColumns || pattern.height > rows) {
    return "Cannot paste - the pattern is " + formats::Size(pattern.width, pattern.height) +
           " cells, larger than the " + formats::Size(core::kFieldColumns, rows) + " field";
  }
  return {};
}

}  // namespace

void CopyBlock(EditState& state) {
  if (!state.BlockMarked) return;
  formats::Pattern block;
  block.width = state.Right - state.Left + 1;
  block.height = state.Bottom - state.Top + 1;
  for (int column = state.Left; column <= state.Right; ++column) {
    for (int row = state.Top; row <= state.Bottom; ++row) {
      if (core::World.CellGrid[core::CellIndex(column, row)] == 1)
        formats::MakeLive(block, column - state.Left, row - state.Top);
    }
  }
  platform::CopyToClipboard(formats::WriteRle(block));
}

void RefuseLargePaste(EditState& state) {
  TakeCursorAway(state);
  ui::ShowErrorBox("Cannot paste - the text is over " +
                   std::to_string(platform::kLargestPaste >> 20) +
                   " MiB, more than any pattern the field can hold");
  PlaceCursor(state);
}

void PastePattern(EditState& state, std::string_view text) {
  formats::Pattern pattern;
  std::string refusal = ReadPastedPattern(text, pattern);
  TakeCursorAway(state);
  if (!refusal.empty()) {
    ui::ShowErrorBox(refusal);
  } else {
    // The pattern's box is a block at the plane's corner, laid as Alt+P lays one.
    EditState box = state;
    box.Left = 0;
    box.Top = 0;
    box.Right = static_cast<std::int16_t>(pattern.width - 1);
    box.Bottom = static_cast<std::int16_t>(pattern.height - 1);
    LayBlock(box, pattern.cells);
    ShowChangedField();
    ForgetBlock(state);
  }
  PlaceCursor(state);
}

}  // namespace editor
