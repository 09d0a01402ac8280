#include "core/run_control.h"

#include <cstdlib>

#include "core/world.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace core {
namespace {

// A live cell dies at these counts; a dead cell is born at exactly 3.
constexpr bool kDiesAt[9] = {true, true, false, false, true, true, true, true, true};
constexpr std::uint8_t kBirthCount = 3;

// Ticks since `start`, the difference taken as a signed 32-bit value: a counter that wraps ends
// a wait early.
std::int64_t TicksSince(std::uint32_t start) {
  return std::abs(
      static_cast<std::int64_t>(static_cast<std::int32_t>(platform::TickCount() - start)));
}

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

// The stand-in for the bit-parallel engine, which replaces this body: one generation at a time.
void AdvanceGenerations(std::int32_t count) {
  for (; count > 0 && Run.Population != 0 && Run.Generation < Run.MaxGenerations; --count) {
    AdvanceGeneration();
  }
}

void TickWait(std::uint8_t ticks) {
  std::uint32_t start = platform::TickCount();
  while (TicksSince(start) < ticks) {
    platform::SleepUntilTick(start + ticks);
  }
}

void PauseBeforeStep() {
  if (Run.Warp) return;
  auto ticks = static_cast<std::uint8_t>(Run.DelayTicks & 0xFF);
  if (ticks == 0) {
    if (Run.Running) platform::AwaitPresent();
    return;
  }
  std::uint32_t start = platform::TickCount();
  while (TicksSince(start) < ticks) {
    if (platform::PauseUntilTick(start + ticks)) return;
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
