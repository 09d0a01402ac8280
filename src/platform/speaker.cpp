/*
 * Passes each tone request straight to whichever backend is current.
 */
#include "platform/speaker.h"

#include "platform/backend.h"

namespace platform {

void Sound(std::uint16_t hertz) {
  CurrentBackend().Sound(hertz);
}

void NoSound() {
  CurrentBackend().NoSound();
}

}  // namespace platform
