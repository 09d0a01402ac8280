// Alt+U and Alt+Y, on the main screen and in edit mode: the field a change back or forward.
#include "core/history.h"
#include "core/run_control.h"
#include "display/screen.h"
#include "editor/editor.h"

namespace editor {
namespace {

void ShowOrRefuse(bool changed) {
  if (!changed) {
    core::Beep(core::kRefusalHertz);
    return;
  }
  display::DrawGrid();
  display::UpdateStatusNumbers();
}

}  // namespace

bool Undo() {
  bool changed = core::UndoFieldChange();
  ShowOrRefuse(changed);
  return changed;
}

bool Redo() {
  bool changed = core::RedoFieldChange();
  ShowOrRefuse(changed);
  return changed;
}

}  // namespace editor
