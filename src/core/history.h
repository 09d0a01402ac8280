// Undo and redo of the field: what the field and Generation were before each change, kept for
// the last kUndoSteps changes. Whoever changes the field brackets the change with
// BeginFieldChange and EndFieldChange; a bracket that changed nothing leaves no step.
#pragma once

#include <array>
#include <cstdint>

#include "core/world.h"

namespace core {

inline constexpr int kUndoSteps = 100;

struct FieldState {
  Plane cells{};
  std::int32_t generation = 0;
};

// A timeline of field states in a ring: the `undoable` states before the present one, oldest
// first, then the `redoable` ones after it, next first. Fixed storage, so memory stays bounded.
struct HistoryState {
  std::array<FieldState, kUndoSteps> steps{};
  int oldest = 0;     // slot of the first state of the timeline
  int undoable = 0;   // states before the present one
  int redoable = 0;   // states after it
  bool open = false;  // a change is under way; `before` holds the field as it began
  FieldState before{};
};
inline constinit HistoryState History{};

// The field and Generation as they are now are remembered; a change still open is ended first.
void BeginFieldChange();

// Ends the change begun last: when the field or Generation differs from what BeginFieldChange
// remembered, the remembered state becomes the newest undo step and every redo step goes.
void EndFieldChange();

// Is a change under way? The run loop keeps one open from GO until the run stops.
bool FieldChangeOpen();

// The field and Generation back to before the last change (Undo) or forward again (Redo), the
// counts, Population and the dead border brought level; false, changing nothing, when there is
// no such step. A change still open is ended first. Callers redraw.
bool UndoFieldChange();
bool RedoFieldChange();

void ResetHistory();

}  // namespace core
