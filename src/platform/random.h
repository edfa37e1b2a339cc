#pragma once

#include <cstdint>

namespace tf {

// The one seedable generator behind every random draw of the game (PCG32, so a seed gives the
// same sequence on every machine and compiler).
class Random {
public:
    // The stream every seed uses; with it, seed 42 gives the reference PCG32 sequence.
    static constexpr std::uint64_t kStream = 54;

    explicit Random(std::uint64_t seed = 0);

    void Seed(std::uint64_t seed);
    // Where the sequence stands, so a run put back from a save draws what it would have drawn.
    std::uint64_t State() const { return state_; }
    void SetState(std::uint64_t state) { state_ = state; }
    std::uint32_t NextUInt();

    // Uniform integer in [min, max); gives min when max <= min.
    int Range(int min, int max);
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);

private:
    void Step();

    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

// Maps a raw draw onto [min, max]: 0 gives min and the largest draw gives max.
float MapDrawToRange(std::uint32_t draw, float min, float max);

// Two-dimensional Perlin noise in 0..1.
float PerlinNoise(float x, float y);

}  // namespace tf
