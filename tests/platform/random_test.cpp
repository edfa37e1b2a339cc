/*
 * Checks the seeded generator `Random`, the function that maps one raw 32-bit draw onto a float
 * range, and `PerlinNoise`. Each generator is built inside its test from a fixed seed, so a result
 * depends on neither chance nor test order. Integer ranges leave out their upper end while float
 * ranges include it, and the tests pin both conventions at the ends and for empty or one-value
 * ranges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "platform/random.h"

namespace tf {
namespace {

// The published PCG32 demo output for seed 42 on stream 54: pins the algorithm, not just
// "some deterministic sequence".
TEST(Random, MatchesTheReferencePcg32Sequence) {
    Random random(42);
    const std::uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                      0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (const std::uint32_t value : expected) EXPECT_EQ(random.NextUInt(), value);
}

TEST(Random, SameSeedGivesTheSameSequenceAndReseedingRestartsIt) {
    Random first(7);
    Random second(7);
    Random other(8);
    std::vector<std::uint32_t> drawn;
    for (int i = 0; i < 100; ++i) {
        drawn.push_back(first.NextUInt());
        EXPECT_EQ(second.NextUInt(), drawn.back());
    }
    int same = 0;
    // Counts the positions where seed 8 agrees with seed 7. Unrelated 32-bit sequences hardly ever
    // coincide, so three or more matches in 100 would mean the seed has little effect.
    for (int i = 0; i < 100; ++i) same += other.NextUInt() == drawn[i] ? 1 : 0;
    EXPECT_LT(same, 3);
    // The generator is already 100 draws in, so the replay matches only if seeding resets all of
    // its state.
    first.Seed(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(first.NextUInt(), drawn[i]);
}

struct IntRangeCase {
    int min;
    int max;
};

TEST(Random, IntRangeStaysInHalfOpenRangeAndReachesBothEnds) {
    // {10, 11} and {-2, -1} hold a single value each, and {-3, 3} crosses zero.
    const IntRangeCase cases[] = {{0, 2}, {0, 5}, {-3, 3}, {10, 11}, {-2, -1}, {1000, 1007}};
    Random random(1);
    for (const IntRangeCase& c : cases) {
        std::map<int, int> seen;
        for (int i = 0; i < 2000; ++i) ++seen[random.Range(c.min, c.max)];
        // The map is sorted by key, so its first and last entries are the smallest and largest
        // values drawn.
        EXPECT_EQ(seen.begin()->first, c.min) << c.min << ".." << c.max;
        EXPECT_EQ(seen.rbegin()->first, c.max - 1) << c.min << ".." << c.max;
        // As many distinct values as the range is wide means no gaps: {-3, 3} must give the six
        // values -3 to 2.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);
    }
}

TEST(Random, IntRangeGivesMinWhenTheRangeIsEmpty) {
    Random random(3);
    // A reversed range counts as empty too: {5, 4} gives 5.
    for (const IntRangeCase& c : {IntRangeCase{5, 5}, IntRangeCase{5, 4}, IntRangeCase{0, -100}}) {
        EXPECT_EQ(random.Range(c.min, c.max), c.min);
    }
}

TEST(Random, IntRangeSpansTheWholeInt32RangeWithoutOverflow) {
    const int lowest = std::numeric_limits<int>::min();
    const int highest = std::numeric_limits<int>::max();
    Random random(11);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 200; ++i) {
        // The width here is 4294967295, which does not fit in an int, so a signed subtraction
        // would overflow.
        const int value = random.Range(lowest, highest);
        EXPECT_LT(value, highest);
        sawNegative |= value < 0;
        sawPositive |= value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

// The seed is fixed, so the tolerance (six standard deviations) checks the mapping, not luck.
TEST(Random, IntRangeIsRoughlyUniform) {
    Random random(5);
    int counts[3] = {};
    for (int i = 0; i < 30000; ++i) ++counts[random.Range(0, 3)];
    // Each count has a standard deviation of sqrt(30000 * 1/3 * 2/3), about 82, and six of those
    // are about 490.
    for (const int count : counts) EXPECT_NEAR(count, 10000, 500);
}

TEST(Random, FloatMappingIncludesBothEnds) {
    const std::uint32_t largest = std::numeric_limits<std::uint32_t>::max();
    EXPECT_EQ(MapDrawToRange(0, -2.5f, 7.0f), -2.5f);
    EXPECT_EQ(MapDrawToRange(largest, -2.5f, 7.0f), 7.0f);
    EXPECT_NEAR(MapDrawToRange(largest / 2, 0.0f, 1.0f), 0.5f, 1e-6f);
    // Neither 0.1 nor 0.3 is exact in a float, so computing low plus width may round off the end;
    // the result must still equal the upper bound.
    EXPECT_EQ(MapDrawToRange(largest, 0.1f, 0.3f), 0.3f);
    EXPECT_EQ(MapDrawToRange(12345, 4.0f, 4.0f), 4.0f);
}

TEST(Random, FloatRangeStaysWithinTheClosedRange) {
    Random random(9);
    // The extremes start on the wrong sides of the range, so the first draw replaces both.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 10000; ++i) {
        const float value = random.Range(0.25f, 0.75f);
        ASSERT_GE(value, 0.25f);
        ASSERT_LE(value, 0.75f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 0.26f);
    EXPECT_GT(highest, 0.74f);
}

// Adjacent floats: the range holds two values and both must come up.
TEST(Random, FloatRangeReachesBothEndsOfATinyRange) {
    const float low = 1.0f;
    const float high = std::nextafter(low, 2.0f);
    Random random(2);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 200; ++i) {
        const float value = random.Range(low, high);
        ASSERT_TRUE(value == low || value == high) << value;
        sawLow |= value == low;
        sawHigh |= value == high;
    }
    EXPECT_TRUE(sawLow && sawHigh);
}

TEST(PerlinNoise, StaysWithinZeroToOneAndVaries) {
    float lowest = 1.0f;
    float highest = 0.0f;
    // Uneven steps sample many different fractions of a unit, not just whole coordinates.
    for (float x = -20.0f; x < 20.0f; x += 0.37f) {
        for (float y = -20.0f; y < 20.0f; y += 0.41f) {
            const float value = PerlinNoise(x, y);
            ASSERT_GE(value, 0.0f);
            ASSERT_LE(value, 1.0f);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
    }
    EXPECT_LT(lowest, 0.3f);
    EXPECT_GT(highest, 0.7f);
}

TEST(PerlinNoise, IsContinuousInBothCoordinates) {
    const float step = 0.001f;
    for (float x = 0.05f; x < 8.0f; x += 0.29f) {
        for (float y = 0.03f; y < 8.0f; y += 0.31f) {
            const float here = PerlinNoise(x, y);
            // A change of 0.01 over a step of 0.001 allows a slope of 10, so only a jump or a very
            // steep stretch fails.
            EXPECT_NEAR(PerlinNoise(x + step, y), here, 0.01f) << x << "," << y;
            EXPECT_NEAR(PerlinNoise(x, y + step), here, 0.01f) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace tf
