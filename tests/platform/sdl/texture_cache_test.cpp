// The mip levels built on the CPU, without a GL context.
#include "platform/sdl/texture_cache.h"

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

namespace tf {
namespace {

struct HalveCase {
    const char* name;
    int width, height, channels;
    std::vector<unsigned char> pixels;
    std::vector<unsigned char> expected;
};

void PrintTo(const HalveCase& c, std::ostream* os) { *os << c.name; }

class HalvePixelsTest : public testing::TestWithParam<HalveCase> {};

TEST_P(HalvePixelsTest, GivesTheRoundedMeanOfTheBlockUnderEachPixel) {
    const HalveCase& c = GetParam();
    EXPECT_EQ(HalvePixels(c.pixels.data(), c.width, c.height, c.channels), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, HalvePixelsTest,
    testing::Values(
        // Channels are averaged apart: a transparent corner thins the alpha, not the colour's.
        HalveCase{"TwoByTwoRgba", 2, 2, 4, {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 0},
                  {128, 0, 128, 191}},
        HalveCase{"RoundsHalvesUp", 2, 2, 1, {0, 0, 0, 2}, {1}},
        HalveCase{"FourByTwoKeepsColumnsApart", 4, 2, 1, {0, 0, 100, 100, 0, 0, 100, 100}, {0, 100}},
        // An odd side's last pixel takes in the column left over, so no source pixel is lost.
        HalveCase{"ThreeWideIntoOne", 3, 1, 1, {0, 0, 90}, {30}},
        HalveCase{"FiveWideIntoTwo", 5, 1, 1, {10, 10, 0, 0, 90}, {10, 30}},
        HalveCase{"OneColumnHalvesItsHeightOnly", 1, 4, 1, {0, 10, 20, 30}, {5, 25}},
        HalveCase{"OnePixelStays", 1, 1, 2, {7, 9}, {7, 9}}),
    [](const testing::TestParamInfo<HalveCase>& info) { return std::string(info.param.name); });

TEST(HalvePixelsChainTest, AnUnevenPictureShrinksToOnePixelOfItsMean) {
    // 192 is the size of most pack pictures: 96, 48, 24, 12, 6, 3, then one pixel.
    int width = 192, height = 192;
    std::vector<unsigned char> level(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < level.size(); ++i) level[i] = (i % width) < 96 ? 50 : 150;
    int levels = 1;
    while (width > 1 || height > 1) {
        level = HalvePixels(level.data(), width, height, 1);
        width = std::max(1, width / 2), height = std::max(1, height / 2);
        ++levels;
        ASSERT_EQ(level.size(), static_cast<std::size_t>(width) * height);
    }
    EXPECT_EQ(levels, 8);
    EXPECT_EQ(level[0], 100);
}

}  // namespace
}  // namespace tf
