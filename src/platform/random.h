// The pseudo-random generator.
#pragma once

#include <cstdint>

namespace platform {

void Randomize(std::uint32_t seed);
// A uniform integer in 0 .. range − 1.
std::uint32_t Random(std::uint32_t range);

}  // namespace platform
