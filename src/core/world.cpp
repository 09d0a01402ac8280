/*
 * Keeps the neighbour counts and the population in step with the cells. SetCell and ClearCell
 * adjust Population and LiveCounts at once and leave StepCounts alone; the recounts go the other
 * way, rebuilding StepCounts from CellGrid and copying it over LiveCounts. Both paths fold
 * neighbour positions by the border setting, so after a direct write to CellGrid or a change of
 * height or border the counts are stale until a recount.
 */
#include "core/world.h"

#include <algorithm>
#include <cassert>

#include "core/bit_engine.h"
#include "core/run_control.h"

namespace core {
namespace {

// Folds a neighbour position onto the field when the border wraps; under the DEAD border the
// position stays on the BorderRing, whose cells are kept at 0.
int FoldColumn(int column) {
  if (!World.WrapBorder) return column;
  if (column == 0) return kFieldColumns;
  if (column == kFieldColumns + 1) return 1;
  return column;
}

int FoldRow(int row) {
  if (!World.WrapBorder) return row;
  int rows = World.CellRows;
  if (row == 0) return rows;
  if (row == rows + 1) return 1;
  return row;
}

// Adds delta to the 3 × 3 block around the cell, then takes it back from the middle, since a cell
// is not its own neighbour. Under WRAP, cell 1,1 of a 21-row field touches columns 78, 1, 2 and
// rows 21, 1, 2. With delta -1 an own count of 0 passes through 255 and returns to 0.
void AddToBlock(int column, int row, int delta) {
  for (int dc = -1; dc <= 1; ++dc) {
    int c = FoldColumn(column + dc);
    for (int dr = -1; dr <= 1; ++dr) {
      std::uint8_t& count = World.LiveCounts[CellIndex(c, FoldRow(row + dr))];
      count = static_cast<std::uint8_t>(count + delta);
    }
  }
  std::uint8_t& own = World.LiveCounts[CellIndex(column, row)];
  own = static_cast<std::uint8_t>(own - delta);
}

// Under DEAD an edge cell's sum reads the ring itself, so a ring byte left at 1 would count as a
// live neighbour.
std::uint8_t NeighbourSum(int column, int row) {
  int sum = 0;
  for (int dc = -1; dc <= 1; ++dc) {
    int c = FoldColumn(column + dc);
    for (int dr = -1; dr <= 1; ++dr) sum += World.CellGrid[CellIndex(c, FoldRow(row + dr))];
  }
  return static_cast<std::uint8_t>(sum - World.CellGrid[CellIndex(column, row)]);
}

// The block a cell's count change touches must stay inside the plane, and the ring stays dead.
[[maybe_unused]] bool InField(int column, int row) {
  return column >= 1 && column <= kFieldColumns && row >= 1 && row <= World.CellRows;
}

void RecountCell(int column, int row) {
  World.StepCounts[CellIndex(column, row)] = NeighbourSum(column, row);
}

}  // namespace

const FieldHeight* FindFieldHeight(int rows) {
  auto at = std::ranges::find(kFieldHeights, rows, &FieldHeight::rows);
  return at == kFieldHeights.end() ? nullptr : &*at;
}

void SetCellRows(int rows) {
  assert(FindFieldHeight(rows) != nullptr);
  World.CellRows = static_cast<std::uint8_t>(rows);
}

void SetCell(int column, int row) {
  assert(InField(column, row));
  std::uint8_t& cell = World.CellGrid[CellIndex(column, row)];
  // Setting a live cell again must change nothing, or one cell would be counted twice.
  if (cell == 1) return;
  cell = 1;
  ++Run.Population;
  AddToBlock(column, row, +1);
}

void ClearCell(int column, int row) {
  assert(InField(column, row));
  std::uint8_t& cell = World.CellGrid[CellIndex(column, row)];
  if (cell == 0) return;
  cell = 0;
  --Run.Population;
  AddToBlock(column, row, -1);
}

void RecountAll() {
  int rows = World.CellRows;
  for (int column = 1; column <= kFieldColumns; ++column) {
    for (int row = 1; row <= rows; ++row) RecountCell(column, row);
  }
  World.LiveCounts = World.StepCounts;
}

// Only the outermost cells have neighbours across the border, so switching it leaves the inner
// counts valid. The closing copy takes the whole plane, so StepCounts must already be right for
// the inner cells.
void RecountEdges() {
  int rows = World.CellRows;
  for (int column = 1; column <= kFieldColumns; ++column) {
    RecountCell(column, 1);
    RecountCell(column, rows);
  }
  for (int row = 1; row <= rows; ++row) {
    RecountCell(1, row);
    RecountCell(kFieldColumns, row);
  }
  World.LiveCounts = World.StepCounts;
}

void CountPopulation() {
  int rows = World.CellRows;
  Run.Population = 0;
  for (int column = 1; column <= kFieldColumns; ++column) {
    for (int row = 1; row <= rows; ++row) {
      if (World.CellGrid[CellIndex(column, row)] == 1) ++Run.Population;
    }
  }
}

void ClearField() {
  World.CellGrid.fill(0);
}

void ClearBorderRing() {
  int rows = World.CellRows;
  for (int row = 0; row <= rows + 1; ++row) {
    World.CellGrid[CellIndex(0, row)] = 0;
    World.CellGrid[CellIndex(kFieldColumns + 1, row)] = 0;
  }
  for (int column = 0; column < kPlaneColumns; ++column) {
    World.CellGrid[CellIndex(column, 0)] = 0;
    World.CellGrid[CellIndex(column, rows + 1)] = 0;
  }
}

void ResetWorld() {
  World = {};
  Engine = {};
}

}  // namespace core
