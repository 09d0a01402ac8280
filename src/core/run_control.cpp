#include "core/run_control.h"

#include <cstdlib>

#include "core/world.h"
#include "platform/clock.h"
#include "platform/speaker.h"

namespace core {
namespace {

// A live cell dies at these counts; a dead cell is born at exactly 3.
constexpr bool kDiesAt[9] = {true, true, false, false, true, true, true, true, true};
constexpr std::uint8_t kBirthCount = 3;

}  // namespace

void StepGeneration() {
  int rows = FieldRows();
  for (int column = 1; column <= kFieldColumns; ++column) {
    int base = CellIndex(column, 0);
    for (int row = 1; row <= rows; ++row) {
      std::uint8_t cell = World.CellGrid[base + row];
      std::uint8_t count = World.StepCounts[base + row];
      if (cell == 0) {
        if (count == kBirthCount) SetCell(column, row);
      } else if (cell == 1 && count <= 8 && kDiesAt[count]) {
        ClearCell(column, row);
      }
    }
  }
}

void AdvanceGeneration() {
  StepGeneration();
  World.StepCounts = World.LiveCounts;
  ++Run.Generation;
}

void TickWait(std::uint8_t ticks) {
  std::uint32_t start = platform::TickCount();
  // The difference is taken as a signed 32-bit value, so a counter that wraps ends the wait early.
  auto elapsed = [start] {
    return std::abs(
        static_cast<std::int64_t>(static_cast<std::int32_t>(platform::TickCount() - start)));
  };
  while (elapsed() < ticks) {
    platform::SleepUntilTick(start + ticks);
  }
}

void Beep(std::uint16_t hertz) {
  platform::Sound(hertz);
  TickWait(2);
  platform::NoSound();
}

void ResetRunControl() {
  Run = {};
}

}  // namespace core
