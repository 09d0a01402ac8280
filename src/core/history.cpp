#include "core/history.h"

#include <utility>

#include "core/run_control.h"

namespace core {
namespace {

FieldState& Step(int index) {
  return History.steps[(History.oldest + index) % kUndoSteps];
}

FieldState Present() {
  return {World.CellGrid, Run.Generation};
}

// The present state and a step of the timeline trade places, so the way back is kept too.
void TradeWith(FieldState& step) {
  std::swap(World.CellGrid, step.cells);
  std::swap(Run.Generation, step.generation);
  // A state kept under WRAP may hold cells on the ring, which the DEAD border must not count.
  if (!World.WrapBorder) ClearBorderRing();
  RecountAll();
  CountPopulation();
}

}  // namespace

void BeginFieldChange() {
  EndFieldChange();
  History.before = Present();
  History.open = true;
}

void EndFieldChange() {
  if (!History.open) return;
  History.open = false;
  if (History.before.cells == World.CellGrid && History.before.generation == Run.Generation) return;
  History.redoable = 0;
  if (History.undoable == kUndoSteps) {
    History.oldest = (History.oldest + 1) % kUndoSteps;  // the oldest step makes room
    --History.undoable;
  }
  Step(History.undoable++) = History.before;
}

bool FieldChangeOpen() {
  return History.open;
}

bool UndoFieldChange() {
  EndFieldChange();
  if (History.undoable == 0) return false;
  TradeWith(Step(--History.undoable));
  ++History.redoable;
  return true;
}

bool RedoFieldChange() {
  EndFieldChange();
  if (History.redoable == 0) return false;
  TradeWith(Step(History.undoable++));
  --History.redoable;
  return true;
}

// The stored states need no clearing: none is read before it is written.
void ResetHistory() {
  History.oldest = 0;
  History.undoable = 0;
  History.redoable = 0;
  History.open = false;
}

}  // namespace core
