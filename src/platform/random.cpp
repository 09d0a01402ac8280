/*
 * Draws from one shared engine that Randomize reseeds.
 */
#include "platform/random.h"

#include <random>

namespace platform {
namespace {
std::mt19937 engine;
}

void Randomize(std::uint32_t seed) {
  engine.seed(seed);
}

std::uint32_t Random(std::uint32_t range) {
  // Range 0 would otherwise wrap to 0..4294967295.
  if (range == 0) return 0;
  return std::uniform_int_distribution<std::uint32_t>(0, range - 1)(engine);
}

}  // namespace platform
