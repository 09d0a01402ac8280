// Cells laid into the field and read back, the way every subsystem's tests set up a pattern.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>
#include <utility>

#include "core/world.h"
#include "display/screen.h"
#include "platform/video.h"

namespace testing_support {

// (column, row) pairs in field coordinates: 1..78 across, 1..CellRows down.
using CellList = std::initializer_list<std::pair<int, int>>;

// Field cells made live directly, then the counts brought level, as a loader would.
inline void LayCells(CellList cells) {
  for (auto [column, row] : cells) core::World.CellGrid[core::CellIndex(column, row)] = 1;
  core::RecountAll();
  core::CountPopulation();
}

inline bool Live(int column, int row) {
  return core::World.CellGrid[core::CellIndex(column, row)] == 1;
}

// Every live byte of the plane, border ring and the rows below the field included.
using Cells = std::set<std::pair<int, int>>;
inline Cells LiveCells() {
  Cells live;
  for (int column = 0; column < core::kPlaneColumns; ++column) {
    for (int row = 0; row < core::kPlaneRows; ++row) {
      if (core::World.CellGrid[core::CellIndex(column, row)] != 0) live.insert({column, row});
    }
  }
  return live;
}

inline void SetRows(int rows) {
  core::SetCellRows(rows);
}

// A field of `rows` rows (21, 39 or 46) on a screen of rows + 4 lines, in a page tall enough to
// hold it, as the height switch leaves them (the page is cleared).
inline void UseRows(int rows) {
  platform::SetTextMode(platform::kColourTextMode, rows > 21);
  core::SetCellRows(rows);
  display::Settings.ScreenLines = static_cast<std::uint8_t>(rows + 4);
}

}  // namespace testing_support
