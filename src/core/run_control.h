// The rule and the run: generation counter and limit, population, GO/STOP, speed and single
// step, and the two timing operations the rest of the program paces itself with.
#pragma once

#include <cstdint>

namespace core {

inline constexpr std::int32_t kGenerationLimitMax = 99999;

inline constexpr std::uint8_t kStopNone = 0;
inline constexpr std::uint8_t kStopLimit = 1;
inline constexpr std::uint8_t kStopDiedOut = 2;

struct RunState {
  std::int32_t Generation = 0;
  std::uint16_t Population = 0;
  std::int32_t MaxGenerations = kGenerationLimitMax;
  std::uint8_t StopReason = kStopNone;  // or kStopLimit, kStopDiedOut
  bool Running = false;                 // set = GO
  bool SingleStep = false;
  std::uint16_t DelayTicks = 0;  // speed digit × 2
  bool Warp = false;  // W: the field runs as fast as the engine goes, shown a frame at a time
};
inline constinit RunState Run{};

// One generation: the rule applied to every field cell at once, then CellGrid, StepCounts,
// LiveCounts and Population as they are after it, and Generation + 1. Callers redraw.
void AdvanceGeneration();

// Up to `count` generations, stopping after the first one at which Population is 0 or Generation
// has reached MaxGenerations (the run loop's stop conditions); at least one when `count` is 1 or
// more. The planes, Population and Generation end exactly as that many AdvanceGeneration calls
// would leave them, but a field that has come back to an earlier state skips whole cycles.
// Answers the number of generations advanced.
std::int32_t AdvanceGenerations(std::int32_t count);

// Waits until `ticks` BIOS clock ticks have passed (sleeping, not spinning).
void TickWait(std::uint8_t ticks);

// The run loop's pause before a generation: DelayTicks ticks, ended early by a key so that it is
// answered at once; at speed 0 until the page drawn is on the screen, so that every generation
// is seen; none in warp, which paces itself.
void PauseBeforeStep();

// The speaker at `hertz` for two ticks. 100 Hz answers a refused input.
void Beep(std::uint16_t hertz);
inline constexpr std::uint16_t kRefusalHertz = 100;

// The run to its start-up value: generation 0, stopped, no limit below the largest.
void ResetRunControl();

}  // namespace core
