#include "core/world.h"

#include <cassert>

#include "core/run_control.h"
#include "display/screen.h"

namespace core {
namespace {

// Folds a neighbour position onto the field when the border wraps; under the DEAD border the
// position stays on the BorderRing, whose cells are kept at 0.
int FoldColumn(int column) {
  if (!WrapBorder) return column;
  if (column == 0) return kFieldColumns;
  if (column == kFieldColumns + 1) return 1;
  return column;
}

int FoldRow(int row) {
  if (!WrapBorder) return row;
  int rows = FieldRows();
  if (row == 0) return rows;
  if (row == rows + 1) return 1;
  return row;
}

void AddToBlock(int column, int row, int delta) {
  for (int dc = -1; dc <= 1; ++dc) {
    int c = FoldColumn(column + dc);
    for (int dr = -1; dr <= 1; ++dr) {
      std::uint8_t& count = LiveCounts[CellIndex(c, FoldRow(row + dr))];
      count = static_cast<std::uint8_t>(count + delta);
    }
  }
  std::uint8_t& own = LiveCounts[CellIndex(column, row)];
  own = static_cast<std::uint8_t>(own - delta);
}

std::uint8_t NeighbourSum(int column, int row) {
  int sum = 0;
  for (int dc = -1; dc <= 1; ++dc) {
    int c = FoldColumn(column + dc);
    for (int dr = -1; dr <= 1; ++dr) sum += CellGrid[CellIndex(c, FoldRow(row + dr))];
  }
  return static_cast<std::uint8_t>(sum - CellGrid[CellIndex(column, row)]);
}

// The block a cell's count change touches must stay inside the plane, and the ring stays dead.
[[maybe_unused]] bool InField(int column, int row) {
  return column >= 1 && column <= kFieldColumns && row >= 1 && row <= FieldRows();
}

void RecountCell(int column, int row) {
  StepCounts[CellIndex(column, row)] = NeighbourSum(column, row);
}

}  // namespace

int FieldRows() {
  return display::Settings.CellRows;
}

void SetCell(int column, int row) {
  assert(InField(column, row));
  std::uint8_t& cell = CellGrid[CellIndex(column, row)];
  if (cell == 1) return;
  cell = 1;
  ++Population;
  AddToBlock(column, row, +1);
}

void ClearCell(int column, int row) {
  assert(InField(column, row));
  std::uint8_t& cell = CellGrid[CellIndex(column, row)];
  if (cell == 0) return;
  cell = 0;
  --Population;
  AddToBlock(column, row, -1);
}

void RecountAll() {
  int rows = FieldRows();
  for (int column = 1; column <= kFieldColumns; ++column) {
    for (int row = 1; row <= rows; ++row) RecountCell(column, row);
  }
  LiveCounts = StepCounts;
}

void RecountEdges() {
  int rows = FieldRows();
  for (int column = 1; column <= kFieldColumns; ++column) {
    RecountCell(column, 1);
    RecountCell(column, rows);
  }
  for (int row = 1; row <= rows; ++row) {
    RecountCell(1, row);
    RecountCell(kFieldColumns, row);
  }
  LiveCounts = StepCounts;
}

void CountPopulation() {
  int rows = FieldRows();
  Population = 0;
  for (int column = 1; column <= kFieldColumns; ++column) {
    for (int row = 1; row <= rows; ++row) {
      if (CellGrid[CellIndex(column, row)] == 1) ++Population;
    }
  }
}

void ClearField() {
  CellGrid.fill(0);
}

void ClearBorderRing() {
  int rows = FieldRows();
  for (int row = 0; row <= rows + 1; ++row) {
    CellGrid[CellIndex(0, row)] = 0;
    CellGrid[CellIndex(kFieldColumns + 1, row)] = 0;
  }
  for (int column = 0; column < kPlaneColumns; ++column) {
    CellGrid[CellIndex(column, 0)] = 0;
    CellGrid[CellIndex(column, rows + 1)] = 0;
  }
}

void ResetWorld() {
  CellGrid.fill(0);
  StepCounts.fill(0);
  LiveCounts.fill(0);
  WrapBorder = false;
}

}  // namespace core
