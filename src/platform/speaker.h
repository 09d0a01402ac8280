// The PC speaker.
#pragma once

#include <cstdint>

namespace platform {

// Starts a tone of `hertz`; NoSound stops it. On a terminal a tone is the bell.
void Sound(std::uint16_t hertz);
void NoSound();

}  // namespace platform
