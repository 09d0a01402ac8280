/*
 * Ticks, waits and the time of day come from the installed backend; LocalTimeOfDay alone asks the
 * system.
 */
#include "platform/clock.h"

#include <time.h>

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

TimeOfDay LocalTimeOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // Ten million nanoseconds make one hundredth, so the result stays within 0 to 99.
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 10'000'000)};
}

}  // namespace platform
