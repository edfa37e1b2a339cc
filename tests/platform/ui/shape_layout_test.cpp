/*
 * Checks that a ShapeLayout gives its rect the tall or the wide pose as the screen's shape
 * changes, and reports the shape through onShape. Turn changes the ScreenSize service and steps
 * the world, since a shown part picks up the new shape during a frame. The reports collect in
 * heard, true for wide.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/shape_layout.h"
#include "platform/ui/widget_scene.h"

namespace tf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A 100x50 rect at the canvas's top while the screen is tall, at its left while it is wide.
class ShapeLayoutTest : public testing::Test {
protected:
    ShapeLayoutTest() {
        layout.tall = RectPose{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -10.0f}, {100.0f, 50.0f}};
        layout.wide = RectPose{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {10.0f, 0.0f}, {100.0f, 50.0f}};
        layout.onShape = [this](bool wide) { heard.push_back(wide); };
        // The poses and the listener are in place before this call, so the layout has both when it
        // settles on the tall start.
        layout.Relayout();
    }

    void Turn(int width, int height) {
        world.service<ScreenSize>() = ScreenSize{width, height};
        world.Step(kFrame);
    }

    World world;
    test::WidgetScene scene{world};
    RectTransform& rect = scene.Add("Part", nullptr);
    ShapeLayout& layout = rect.gameObject().AddComponent<ShapeLayout>();
    std::vector<bool> heard;
};

TEST_F(ShapeLayoutTest, EachTurnOfTheScreenPutsThePoseOfItsShapeAndIsHeardOnce) {
    world.Step(kFrame);
    EXPECT_EQ(rect.anchorMin(), glm::vec2(0.5f, 1.0f));
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0.0f, -10.0f));
    Turn(960, 540);
    EXPECT_EQ(rect.anchorMin(), glm::vec2(0.0f, 0.5f));
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(10.0f, 0.0f));
    // A frame without a turn must add no report, or the list below would hold more than three.
    world.Step(kFrame);
    Turn(540, 960);
    EXPECT_EQ(rect.pivot(), glm::vec2(0.5f, 1.0f));
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
}

TEST_F(ShapeLayoutTest, APartHiddenWhileTheScreenTurnedTakesItsShapeAsItIsShown) {
    world.Step(kFrame);
    rect.gameObject().SetActive(false);
    Turn(960, 540);
    EXPECT_EQ(rect.anchorMin(), glm::vec2(0.5f, 1.0f));
    rect.gameObject().SetActive(true);
    // No step lies between showing the part and this check, so showing it alone must apply the
    // wide pose.
    EXPECT_EQ(rect.anchorMin(), glm::vec2(0.0f, 0.5f)) << "before any frame draws it";
}

TEST_F(ShapeLayoutTest, AMissingPoseLeavesTheRectWhereItIs) {
    // Only the pose is missing. The turn to wide is still reported, while the rect keeps its tall
    // anchors.
    layout.wide.reset();
    world.Step(kFrame);
    Turn(960, 540);
    EXPECT_EQ(rect.anchorMin(), glm::vec2(0.5f, 1.0f));
    EXPECT_EQ(heard.back(), true);
}

}  // namespace
}  // namespace tf
