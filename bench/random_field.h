// A busy field for the benchmarks: every cell live or dead with even odds from one seed.
#pragma once

#include <cstdint>
#include <random>

#include "core/run_control.h"
#include "core/world.h"

namespace bench_support {

inline constexpr std::uint32_t kStartSeed = 1234;

// Every field cell live or dead with even odds from the same seed, whatever the grid.
inline void LayRandomField(int rows, bool wrap) {
  core::ResetWorld();
  core::ResetRunControl();
  core::SetCellRows(rows);
  core::World.WrapBorder = wrap;
  std::mt19937 engine(kStartSeed);
  for (int column = 1; column <= core::kFieldColumns; ++column) {
    for (int row = 1; row <= rows; ++row) {
      core::World.CellGrid[core::CellIndex(column, row)] = static_cast<std::uint8_t>(engine() & 1);
    }
  }
  core::RecountAll();
  core::CountPopulation();
}

}  // namespace bench_support
