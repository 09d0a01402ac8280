// The cell editor: edit mode with its cursor, blocks and Zap.
#pragma once

#include <cstdint>

#include "core/world.h"

namespace editor {

// What the editor keeps between visits to edit mode (EditState holds what one visit keeps).
struct EditorState {
  // The copy of CellGrid that paste, move and clear read from, so a block may overlap its target.
  core::Plane BlockSnapshot{};
};
inline constinit EditorState Editor{};

// The modal edit loop, entered from the dispatcher with the run stopped and the edit status line
// drawn; returns when the user presses Esc, with `key` holding 27.
void EditMode(std::uint8_t& key);

// Alt+U and Alt+Y: the field and Generation as before the last change, or as after the change
// last undone, redrawn with the status numbers; the refusal beep, and false, when there is none.
bool Undo();
bool Redo();

}  // namespace editor
