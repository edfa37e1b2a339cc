/*
 * Checks how a ScrollRect moves a 900-unit content rect behind a 300-unit viewport, by normalized
 * position, drag and mouse wheel. The fixture builds view and content in one world; each test then
 * moves the content and reads back its world rectangle, where a larger y lies higher on the
 * screen. The viewport spans y 100 to 400, so the content's top travels between 400 and 1000, a
 * hidden length of 600.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/input.h"
#include "platform/tap_routing.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/widget_input.h"
#include "platform/ui/widget_scene.h"

namespace tf {
namespace {

// A 200x300 viewport showing the top of a content list whose height the test sets, as the codex
// sets its list's height from its entry count.
class ScrollRectTest : public testing::Test {
protected:
    void SetUp() override {
        view.gameObject().AddComponent<Image>();
        view.gameObject().AddComponent<RectMask>();
        scroll.content = Weak<RectTransform>(&content);
        scroll.viewport = Weak<RectTransform>(&view);
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1.0f});
        content.SetSizeDelta({0, 0});
        content.SetAnchoredPosition({0, 0});
        // Both vertical anchors sit on the viewport's top edge and the pivot on the content's own
        // top, so a change of height moves only the bottom end. At 900 the content reaches from
        // 400 down to -500.
        content.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 900.0f);
    }

    // The order of these members matters: the scene needs the world, and the content needs the
    // view as its parent.
    World world;
    test::WidgetScene scene{world};
    RectTransform& view = scene.Rect("Scroll", nullptr, {100, 100}, {200, 300});
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = scene.Add("Content", &view.gameObject());
};

TEST_F(ScrollRectTest, StartsAtTheTopAndMapsNormalizedPositionsOntoTheHiddenLength) {
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
    scroll.SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content.WorldRect().y, 100.0f);  // bottom ends meet
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content.WorldRect().yMax(), 400.0f + 300.0f);
    scroll.SetVerticalNormalizedPosition(7.0f);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsEnds) {
    scroll.OnDrag({40, 150});  // up and sideways: only the vertical axis scrolls
    EXPECT_FLOAT_EQ(content.WorldRect().yMax(), 550.0f);
    EXPECT_FLOAT_EQ(content.WorldRect().x, 100.0f);
    // 150 of the 600 hidden units are used up, so the position is 1 - 150/600 = 0.75.
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.75f);
    scroll.OnDrag({0, 5000});
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.0f);
    scroll.OnDrag({0, -5000});
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, ContentThatShrinksBelowTheViewportReturnsToTheTopNextFrame) {
    scroll.SetVerticalNormalizedPosition(0.0f);
    // The top stands at 1000 here and stays there through the shrink, until the step brings it
    // back to 400.
    content.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100.0f);
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(content.WorldRect().yMax(), 400.0f);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, ADragOnAnEntryScrollsTheListItLiesIn) {
    // The content's lower-left corner is at (100, -500), so the entry covers y 300 to 400 on the
    // screen and the drag at (150, 350) starts on it.
    RectTransform& entry = scene.Rect("Entry", &content.gameObject(), {0, 800}, {200, 100});
    entry.gameObject().AddComponent<Image>();
    entry.gameObject().AddComponent<Button>();
    EXPECT_TRUE(DeliverDragToWidgets(world, {150, 350}, {0, 60}));
    EXPECT_FLOAT_EQ(content.WorldRect().yMax(), 460.0f);
    EXPECT_FALSE(DeliverDragToWidgets(world, {10, 10}, {0, 60}));
}

// A mouse wheel scrolls the view under the pointer a notch at a time, away from the player showing
// what lies above; it leaves a slider under the pointer and a view elsewhere alone.
TEST_F(ScrollRectTest, TheWheelScrollsTheViewUnderThePointer) {
    InstallTapRouting(world);
    RectTransform& sliderRect = scene.Rect("Volume", nullptr, {320, 100}, {200, 40});
    sliderRect.gameObject().AddComponent<Image>();
    Slider& slider = sliderRect.gameObject().AddComponent<Slider>();
    slider.SetValue(0.5f);
    const auto turn = [&](glm::vec2 point, float notches) {
        world.input().Wheel(point, notches);
        world.Step(0.02f);
    };

    turn({200, 250}, -1.0f);
    EXPECT_FLOAT_EQ(content.WorldRect().yMax(), 400.0f + Input::kWheelStep);
    turn({200, 250}, 0.5f);
    EXPECT_FLOAT_EQ(content.WorldRect().yMax(), 400.0f + 0.5f * Input::kWheelStep);
    turn({200, 250}, 20.0f);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f) << "never past the top";

    // With the list at its top, only a downward turn could move it, so a negative count is used: a
    // positive one would be clamped and prove nothing. The first point lies on the slider, the
    // second on no widget.
    turn({400, 120}, -3.0f);
    turn({50, 50}, -3.0f);
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
}

}  // namespace
}  // namespace tf
