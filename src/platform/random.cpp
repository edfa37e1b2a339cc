#include "platform/random.h"

namespace tf {
// Placeholder until the generator lands.
Random::Random(std::uint64_t seed) { Seed(seed); }
void Random::Seed(std::uint64_t seed) { state_ = seed; increment_ = 1; }
std::uint32_t Random::NextUInt() { return static_cast<std::uint32_t>(state_ = state_ * 6364136223846793005ULL + increment_); }
int Random::Range(int min, int max) { return max <= min ? min : min + static_cast<int>(NextUInt() % static_cast<std::uint32_t>(max - min)); }
float Random::Range(float min, float max) { return min + (max - min) * static_cast<float>(NextUInt() / 4294967295.0); }
float PerlinNoise(float, float) { return 0.5f; }
}  // namespace tf
