// A fixture for tests that call the program's routines directly: a headless backend installed
// (no program thread) and every piece of state at its start-up value, main screen drawn.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "core/run_control.h"
#include "core/run_loop.h"
#include "core/world.h"
#include "display/screen.h"
#include "platform/headless/headless.h"

namespace testing_support {

class FreshProgram : public ::testing::Test {
 protected:
  explicit FreshProgram(platform::headless::Options options = {}) : backend_(options) {
    platform::InstallBackend(&backend_);
    core::StartUp();
  }
  ~FreshProgram() override { platform::InstallBackend(nullptr); }

  platform::headless::HeadlessBackend backend_;
};

// Field cells made live directly, then the counts brought level, as a loader would.
inline void LayCells(std::initializer_list<std::pair<int, int>> cells) {
  for (auto [column, row] : cells) core::World.CellGrid[core::CellIndex(column, row)] = 1;
  core::RecountAll();
  core::CountPopulation();
}

inline bool Live(int column, int row) {
  return core::World.CellGrid[core::CellIndex(column, row)] == 1;
}

inline void SetRows(int rows) {
  display::Settings.CellRows = static_cast<std::uint8_t>(rows);
}

}  // namespace testing_support
