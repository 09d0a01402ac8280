#include "core/run_control.h"

#include <algorithm>
#include <cstdlib>

#include "core/bit_engine.h"
#include "core/world.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace core {
namespace {

// How many generations a call may take: `count`, but never past the first one at or beyond the
// limit, which is where the run loop stops (at least one, as a single step at the limit takes).
std::int64_t GenerationsAllowed(std::int32_t count) {
  std::int64_t toLimit = std::int64_t{Run.MaxGenerations} - Run.Generation;
  return std::min<std::int64_t>(count, std::max<std::int64_t>(toLimit, 1));
}

// Ticks since `start`, the difference taken as a signed 32-bit value: a counter that wraps ends
// a wait early.
std::int64_t TicksSince(std::uint32_t start) {
  return std::abs(
      static_cast<std::int64_t>(static_cast<std::int32_t>(platform::TickCount() - start)));
}

}  // namespace

void AdvanceGeneration() {
  AdvanceGenerations(1);
}

std::int32_t AdvanceGenerations(std::int32_t count) {
  if (count <= 0) return 0;
  BitField field = ReadBits();
  CycleSearch& search = Engine.search;
  if (!Engine.lastValid || !SameState(field, Engine.last)) RestartCycleSearch(search, field);
  std::int64_t allowed = GenerationsAllowed(count), done = 0;
  while (done < allowed) {
    // On a cycle, whole turns of it leave the field as it is.
    if (search.period != 0) done += (allowed - done) / search.period * search.period;
    if (done == allowed) break;
    bool alive = StepBits(field);
    ++done;
    if (!alive) break;
    ObserveState(search, field);
  }
  WriteBits(field);
  Engine.last = field;
  Engine.lastValid = true;
  Run.Generation += static_cast<std::int32_t>(done);
  return static_cast<std::int32_t>(done);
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
