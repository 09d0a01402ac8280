// The BIOS clock: a 32-bit tick counter at 1193182 / 65536 (about 18.2065) ticks a second,
// and waits that sleep rather than spin.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr double kTicksPerSecond = 1193182.0 / 65536.0;

// The tick counter (BIOS data area 0040:006C). Read by TickWait and the editor's blink.
std::uint32_t TickCount();

// Sleeps until the tick counter reaches `tick` (returns at once if it has). The page is
// presented before the sleep. Called by TickWait only.
void SleepUntilTick(std::uint32_t tick);

struct TimeOfDay {
  int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};
// The time of day, as DOS reports it. Seeds the random fill.
TimeOfDay GetTimeOfDay();
// The system's local time of day, for the backends that have a real clock behind them.
TimeOfDay LocalTimeOfDay();

}  // namespace platform
