/*
 * Advances one 64-bit state by a fixed recurrence and scrambles it into 32-bit draws, which the
 * ranges shape into integers and floats. Draws share that state, so call order decides results; an
 * integer range draws nothing when empty and sometimes more than once. The noise function uses no
 * generator state.
 */
#include "platform/random.h"

#include <algorithm>
#include <limits>

#include <stb/stb_perlin.h>

namespace tf {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;

std::uint32_t RotateRight(std::uint32_t value, unsigned rotation) {
    // With rotation 0 the mask makes the left shift 0 instead of an undefined 32.
    return (value >> rotation) | (value << ((32 - rotation) & 31));
}

}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
    state_ = 0;
    // Gives 109; an odd increment lets the state pass through all 2^64 values.
    increment_ = (kStream << 1) | 1;
    Step();
    state_ += seed;
    Step();
}

void Random::Step() { state_ = state_ * kMultiplier + increment_; }

std::uint32_t Random::NextUInt() {
    const std::uint64_t old = state_;
    Step();
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    return RotateRight(xorShifted, static_cast<unsigned>(old >> 59));
}

// Lemire's multiply-and-reject: uniform without the bias of a plain modulo.
int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(std::int64_t{max} - std::int64_t{min});
    std::uint64_t product = std::uint64_t{NextUInt()} * span;
    if (static_cast<std::uint32_t>(product) < span) {
        // Equals 2^32 modulo span, so it is below span and the outer test can skip this division.
        // For span 6 it is 4: low halves 0 to 3 are redrawn.
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(product) < threshold) product = std::uint64_t{NextUInt()} * span;
    }
    return static_cast<int>(std::int64_t{min} + static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float min, float max) { return MapDrawToRange(NextUInt(), min, max); }

float MapDrawToRange(std::uint32_t draw, float min, float max) {
    const double t = draw / double{std::numeric_limits<std::uint32_t>::max()};
    const auto value = static_cast<float>((1.0 - t) * min + t * max);
    // Ordering the bounds first keeps std::clamp valid when min exceeds max.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

// stb's noise stays roughly within -1..1; the clamp keeps the rare overshoot inside 0..1.
float PerlinNoise(float x, float y) {
    const float noise = stb_perlin_noise3(x, y, 0.0f, 0, 0, 0);
    return std::clamp((noise + 1.0f) * 0.5f, 0.0f, 1.0f);
}

}  // namespace tf
