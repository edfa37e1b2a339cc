/*
 * Pins down the arithmetic behind drawing widgets: turning rects whose y grows upward into a space
 * whose y grows downward, rounding corners, fitting an aspect ratio, placing slider parts, packing
 * colours and hashing bytes. The tests call the helpers directly with literal numbers and create
 * no window. The slider directions share one test body fed from a table, and no state passes
 * between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/sdl/widget_geometry.h"

namespace tf {
namespace {

TEST(WidgetGeometryTest, FlipsScreenRectsToTopLeftDrawingSpace) {
    // A 100×40 rect 10 px above the bottom of a 960 px tall screen.
    const PixelRect rect = ToDrawSpace(Rect{20.0f, 10.0f, 100.0f, 40.0f}, 960.0f);
    // The flip swaps the edges: the rect's upper edge, 10 + 40 = 50 above the bottom, becomes
    // min.y = 960 - 50 = 910, and its lower edge becomes max.y = 950.
    EXPECT_EQ(rect.min, glm::vec2(20.0f, 910.0f));
    EXPECT_EQ(rect.max, glm::vec2(120.0f, 950.0f));
    EXPECT_EQ(ToDrawSpace(glm::vec2(5.0f, 0.0f), 960.0f), glm::vec2(5.0f, 960.0f));
}

TEST(WidgetGeometryTest, CornerRadiusScalesWithTheCanvasAndStaysAPill) {
    EXPECT_FLOAT_EQ(CornerRadiusPixels(24.0f, 2.0f, {400.0f, 300.0f}), 48.0f);
    // The scaled radius of 48 is held to half the shorter side, 60 / 2 = 30; the rect above has
    // room for the full 48.
    EXPECT_FLOAT_EQ(CornerRadiusPixels(24.0f, 2.0f, {400.0f, 60.0f}), 30.0f);
    EXPECT_FLOAT_EQ(CornerRadiusPixels(0.0f, 2.0f, {400.0f, 60.0f}), 0.0f);
    EXPECT_FLOAT_EQ(CornerRadiusPixels(-5.0f, 2.0f, {400.0f, 60.0f}), 0.0f);
    // NaN fails ordinary comparisons, so a plain clamp could let it through; it must come out as a
    // square corner.
    EXPECT_FLOAT_EQ(CornerRadiusPixels(NAN, 1.0f, {40.0f, 40.0f}), 0.0f);
}

TEST(WidgetGeometryTest, RoundedPathRunsClockwiseOnTheRectsEdge) {
    const PixelRect rect{{0.0f, 0.0f}, {100.0f, 50.0f}};
    const std::vector<glm::vec2> path = RoundedRectPath(rect, 10.0f, 4);
    // Four corners of 4 segments each need 4 + 1 points per corner, 20 in all.
    ASSERT_EQ(path.size(), 20u);
    // Shoelace area is positive for a clockwise path when y points down.
    float twiceArea = 0.0f;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The modulo joins the last point back to the first, which the area sum needs for a closed
        // outline.
        const glm::vec2 a = path[i], b = path[(i + 1) % path.size()];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    EXPECT_GT(twiceArea, 0.0f);
    // Less than the square rect's area, more than with the corner squares cut away whole.
    EXPECT_LT(twiceArea * 0.5f, 5000.0f);
    // Each corner square is 10 × 10, so losing all four whole would leave 4600 of the 5000.
    EXPECT_GT(twiceArea * 0.5f, 5000.0f - 4.0f * 100.0f);
    for (const glm::vec2 p : path) {
        EXPECT_TRUE(p.x >= -0.001f && p.x <= 100.001f && p.y >= -0.001f && p.y <= 50.001f);
    }
    // With no radius each corner collapses to one point, whatever the segment count.
    EXPECT_EQ(RoundedRectPath(rect, 0.0f, 4).size(), 4u);
}

TEST(WidgetGeometryTest, PreservedAspectFitsInsideAndCentres) {
    const PixelRect wide{{0.0f, 0.0f}, {200.0f, 100.0f}};
    EXPECT_EQ(FitPreservingAspect(wide, 1.0f), (PixelRect{{50.0f, 0.0f}, {150.0f, 100.0f}}));
    // An aspect of 4 is limited by the width: 200 / 4 = 50 high, leaving 25 above and below.
    EXPECT_EQ(FitPreservingAspect(wide, 4.0f), (PixelRect{{0.0f, 25.0f}, {200.0f, 75.0f}}));
    // An aspect of zero gives no shape to fit, so the rect comes back unchanged.
    EXPECT_EQ(FitPreservingAspect(wide, 0.0f), wide);
}

struct SliderCase {
    const char* name;
    Slider::Direction direction;
    PixelRect rect;
    float value;
    glm::vec2 knob;
    PixelRect fill;
};

class SliderGeometryTest : public testing::TestWithParam<SliderCase> {};

TEST_P(SliderGeometryTest, KnobSitsWhereATapWouldSetTheValue) {
    const SliderCase& c = GetParam();
    const SliderGeometry g = LayoutSlider(c.rect, c.value, c.direction, 1.0f);
    // At 0.25 on a 200 px track the knob is 50 px from the starting end: x = 50 left to right, x =
    // 150 right to left, and y = 150 bottom to top because y points down. The fill spans from that
    // starting end to the knob.
    EXPECT_EQ(g.knobCenter, c.knob);
    EXPECT_EQ(g.fill.min, c.fill.min);
    EXPECT_EQ(g.fill.max, c.fill.max);
    EXPECT_GE(g.knobRadius, 20.0f);
}

// A 200×40 horizontal rect (track 14 thick about y = 20) and a 40×200 vertical one.
INSTANTIATE_TEST_SUITE_P(
    Directions, SliderGeometryTest,
    testing::Values(
        SliderCase{"LeftToRight", Slider::Direction::LeftToRight, {{0, 0}, {200, 40}}, 0.25f, {50, 20}, {{0, 13}, {50, 27}}},
        SliderCase{"RightToLeft", Slider::Direction::RightToLeft, {{0, 0}, {200, 40}}, 0.25f, {150, 20}, {{150, 13}, {200, 27}}},
        SliderCase{"BottomToTop", Slider::Direction::BottomToTop, {{0, 0}, {40, 200}}, 0.25f, {20, 150}, {{13, 150}, {27, 200}}},
        SliderCase{"TopToBottom", Slider::Direction::TopToBottom, {{0, 0}, {40, 200}}, 0.25f, {20, 50}, {{13, 0}, {27, 50}}},
        SliderCase{"ValueHeldInRange", Slider::Direction::LeftToRight, {{0, 0}, {200, 40}}, 3.0f, {200, 20}, {{0, 13}, {200, 27}}}),
    [](const testing::TestParamInfo<SliderCase>& info) { return info.param.name; });

TEST(WidgetGeometryTest, ColoursPackRedFirstAndFade) {
    EXPECT_EQ(PackColor({1.0f, 0.0f, 0.0f, 1.0f}), 0xFF0000FFu);
    // Red takes the lowest byte and alpha the highest; 0.5 × 255 = 127.5 rounds up to 0x80.
    EXPECT_EQ(PackColor({0.0f, 0.0f, 1.0f, 0.5f}), 0x80FF0000u);
    EXPECT_EQ(PackColor({2.0f, -1.0f, 0.0f, 1.0f}), 0xFF0000FFu);
    // Each byte is halved once, so the two factors act on different channels; both on one channel
    // would give about 0x40.
    EXPECT_EQ(ScalePacked(0xFFFFFFFFu, 0.5f, 0.5f), 0x80808080u);
}

TEST(WidgetGeometryTest, HashSeesEveryByteAndIsStable) {
    // 37 is not a multiple of 8, so a hash that reads whole words still has a tail of five bytes
    // to cover; byte 36 below is the last of them.
    std::vector<unsigned char> bytes(37, 7);
    const std::uint64_t base = HashBytes(1, bytes.data(), bytes.size());
    EXPECT_EQ(HashBytes(1, bytes.data(), bytes.size()), base);
    for (std::size_t i : {0u, 8u, 36u}) {
        std::vector<unsigned char> changed = bytes;
        changed[i] ^= 1;
        EXPECT_NE(HashBytes(1, changed.data(), changed.size()), base) << "byte " << i;
    }
    EXPECT_NE(HashBytes(1, bytes.data(), bytes.size() - 1), base);
    EXPECT_NE(HashBytes(2, bytes.data(), bytes.size()), base);
}

}  // namespace
}  // namespace tf
