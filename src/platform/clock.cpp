#include "platform/clock.h"

#include "platform/backend.h"
#include "platform/speaker.h"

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

void Sound(std::uint16_t hertz) {
  CurrentBackend().Sound(hertz);
}

void NoSound() {
  CurrentBackend().NoSound();
}

}  // namespace platform
