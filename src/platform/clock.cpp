#include "platform/clock.h"

#include "platform/backend.h"

namespace platform {

std::uint32_t TickCount() {
  return CurrentBackend().Ticks();
}

void SleepUntilTick(std::uint32_t tick) {
  CurrentBackend().SleepUntilTick(tick);
}

TimeOfDay GetTimeOfDay() {
  return CurrentBackend().GetTimeOfDay();
}

}  // namespace platform
