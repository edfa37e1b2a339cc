/*
 * Checks how a rectangle is worked out from its anchors, pivot, position, size and scale, and how
 * the canvas turns its own units into screen pixels. The fixture's panel serves as the parent in
 * most cases, with tests adding children and reading their rectangles back. Later tests change the
 * ScreenSize service and look at the scale that follows. Rectangles give the new values when read,
 * whereas a transform position is checked only after a layout pass or a world step.
 */
#include <gtest/gtest.h>

#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "platform/ui/widget_scene.h"

namespace tf {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << label;
}

// A 400x200 panel with its lower-left corner at (100, 300) of the 540x960 canvas.
class RectTransformTest : public testing::Test {
protected:
    // The scene needs the world and the panel needs the scene, so these must stay in this order.
    World world;
    test::WidgetScene scene{world};
    RectTransform& panel = scene.Rect("Panel", nullptr, {100.0f, 300.0f}, {400.0f, 200.0f});
};

TEST_F(RectTransformTest, PlacesAChildByAnchorsPivotPositionAndSize) {
    // The size is the parent's size times the anchor spread, plus sizeDelta. The pivot lies at its
    // own fraction of the way between the anchors, plus anchoredPosition. In the left half case
    // the width is 400 * 0.5 = 200 and the pivot's x is 100 + 400 * 0.25 + 15 = 215, so the left
    // edge is 215 - 100 = 115.
    struct Case {
        const char* label;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect local;  // relative to the pivot
        Rect world;  // in canvas units
    };
    const Case cases[] = {
        {"stretch fills the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0},
         {-200, -100, 400, 200}, {100, 300, 400, 200}},
        {"stretch with a margin of 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20},
         {-190, -90, 380, 180}, {110, 310, 380, 180}},
        {"stretch across, fixed height at the top", {0, 1}, {1, 1}, {0.5f, 1.0f}, {0, -5}, {0, 50},
         {-200, -50, 400, 50}, {100, 445, 400, 50}},
        {"point anchor in the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 40},
         {-30, -20, 60, 40}, {270, 380, 60, 40}},
        {"point anchor at the upper right, pivot there", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {60, 40},
         {-60, -40, 60, 40}, {430, 450, 60, 40}},
        {"pivot at the lower left moves the rect, not the point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0},
         {60, 40}, {0, 0, 60, 40}, {300, 400, 60, 40}},
        {"left half, offset right", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {15, 0}, {0, 0},
         {-100, -100, 200, 200}, {115, 300, 200, 200}},
    };
    for (const Case& c : cases) {
        RectTransform& child = scene.Add(c.label, &panel.gameObject());
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetAnchoredPosition(c.anchoredPosition);
        child.SetSizeDelta(c.sizeDelta);
        ExpectRect(child.rect(), c.local, c.label);
        ExpectRect(child.WorldRect(), c.world, c.label);
    }
}

TEST_F(RectTransformTest, StretchedChildFollowsItsParentsNewSize) {
    RectTransform& child = scene.Add("Fill", &panel.gameObject());
    child.SetAnchors({0, 0}, {1, 1});
    child.SetSizeDelta({0, 0});
    // The panel's pivot is its lower-left corner, so that corner stays at (100, 300). The child
    // must follow without any layout pass in between.
    panel.SetSizeDelta({200, 100});
    ExpectRect(child.WorldRect(), {100, 300, 200, 100}, "after resize");
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsSetsTheLengthWhateverTheSpread) {
    RectTransform& list = scene.Add("List", &panel.gameObject());
    list.SetAnchors({0, 1}, {1, 1});
    list.SetPivot({0.5f, 1.0f});
    list.SetSizeDelta({0, 0});
    list.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 420.0f);
    // The anchors already span the panel's 400, so a width of 300 takes a size delta of -100; the
    // height has no spread, and there the delta is the length itself.
    list.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300.0f);
    EXPECT_FLOAT_EQ(list.rect().height, 420.0f);
    EXPECT_FLOAT_EQ(list.rect().width, 300.0f);
    EXPECT_FLOAT_EQ(list.WorldRect().yMax(), 500.0f);  // hangs from the panel's top edge
}

TEST_F(RectTransformTest, LocalScaleShrinksTheRectAroundItsPivotAndItsChildren) {
    RectTransform& block = scene.Add("Block", &panel.gameObject());
    block.SetSizeDelta({100, 100});  // centred on the panel's centre (300, 400)
    RectTransform& mark = scene.Add("Mark", &block.gameObject());
    mark.SetSizeDelta({20, 20});
    mark.SetAnchoredPosition({40, 0});
    // The scale also shortens the child's offset: the mark's centre goes to 300 + 40 * 0.5 = 320,
    // and its width of 10 puts its left edge at 315.
    block.transform().localScale = glm::vec3(0.5f, 0.5f, 1.0f);
    ExpectRect(block.WorldRect(), {275, 375, 50, 50}, "block");
    ExpectRect(mark.WorldRect(), {315, 395, 10, 10}, "mark");
}

TEST_F(RectTransformTest, ScreenRectScalesCanvasUnitsToPixels) {
    // Twice the 540x960 reference in both directions, so one canvas unit is two pixels.
    world.service<ScreenSize>() = ScreenSize{1080, 1920};
    ExpectRect(panel.ScreenRect(), {200, 600, 800, 400}, "doubled");
}

TEST_F(RectTransformTest, TransformMirrorsThePivotInScreenPixelsAfterTheLayoutPass) {
    world.service<ScreenSize>() = ScreenSize{1080, 1920};
    // This pass writes the pivot's place into the transform, so it must come before the position
    // is read.
    scene.canvas->UpdateLayout();
    const glm::vec3 pivot = panel.transform().position();
    EXPECT_NEAR(pivot.x, 200.0f, 1e-3f);  // the panel's pivot is its lower-left corner
    EXPECT_NEAR(pivot.y, 600.0f, 1e-3f);
}

TEST_F(RectTransformTest, APositionWrittenToTheTransformBecomesTheAnchoredPosition) {
    scene.canvas->UpdateLayout();
    RectTransform& popup = scene.Add("Popup", nullptr);
    popup.SetSizeDelta({50, 50});
    popup.transform().SetPosition({120.0f, 700.0f, 0.0f});  // as a template copied at a screen point
    // Reading the rectangle must already take in the position just written, with no layout pass
    // between.
    const Rect placed = popup.ScreenRect();
    EXPECT_NEAR(placed.center().x, 120.0f, 1e-3f);
    EXPECT_NEAR(placed.center().y, 700.0f, 1e-3f);
    // The new place holds when the screen changes: it is kept relative to the anchors.
    world.service<ScreenSize>() = ScreenSize{1080, 1920};
    scene.canvas->UpdateLayout();
    // The popup was 120 - 270 = -150 from the centre of the screen. At twice the scale that is
    // -300 from the new centre 540, which is 240.
    EXPECT_NEAR(popup.ScreenRect().center().x, 2.0f * (120.0f - 270.0f) + 540.0f, 1e-3f);
}

TEST_F(RectTransformTest, SetScreenPositionPutsThePivotAtTheScreenPoint) {
    world.service<ScreenSize>() = ScreenSize{1080, 1920};
    RectTransform& popup = scene.Add("Popup", &panel.gameObject());
    popup.SetSizeDelta({10, 10});
    // In canvas units the point is (250, 450), which lies (-50, 50) from the panel's centre, so
    // both the scale and the parent have to be undone.
    popup.SetScreenPosition({500.0f, 900.0f});
    EXPECT_NEAR(popup.ScreenRect().center().x, 500.0f, 1e-3f);
    EXPECT_NEAR(popup.ScreenRect().center().y, 900.0f, 1e-3f);
}

TEST_F(RectTransformTest, AnObjectWithoutARectCoversItsParent) {
    // A plain object with no rectangle; the child's anchors have to reach through it to the panel.
    GameObject& folder = world.CreateObject("Folder", &panel.gameObject());
    RectTransform& child = scene.Add("Child", &folder);
    child.SetAnchors({0, 0}, {1, 1});
    child.SetSizeDelta({0, 0});
    ExpectRect(child.WorldRect(), panel.WorldRect(), "through the folder");
}

struct ScalingCase {
    const char* label;
    int width, height;
    float match;
    float scale;
    glm::vec2 size;
};

TEST(CanvasScalingTest, MatchesWidthOrHeightOfTheReferenceResolution) {
    // In landscape the width ratio is 1280 / 540 = 2.37 and the height ratio 720 / 960 = 0.75.
    // Halfway is their geometric mean, the root of 1.778 = 4/3, not the average of 1.56. The
    // canvas size is the screen size divided by the scale, and the last row keeps the scale at 1
    // so that an empty screen never leads to a division by zero.
    const ScalingCase cases[] = {
        {"reference screen", 540, 960, 0.0f, 1.0f, {540, 960}},
        {"reference screen, by height", 540, 960, 1.0f, 1.0f, {540, 960}},
        {"phone twice as dense", 1080, 1920, 0.5f, 2.0f, {540, 960}},
        {"landscape by width", 1280, 720, 0.0f, 1280.0f / 540.0f, {540, 303.75f}},
        {"landscape by height", 1280, 720, 1.0f, 0.75f, {1706.667f, 960}},
        {"landscape halfway", 1280, 720, 0.5f, 4.0f / 3.0f, {960, 540}},
        {"match beyond 1 counts as 1", 1280, 720, 3.0f, 0.75f, {1706.667f, 960}},
        {"no screen yet", 0, 0, 0.5f, 1.0f, {0, 0}},
    };
    for (const ScalingCase& c : cases) {
        World world;
        test::WidgetScene scene(world, c.width, c.height);
        scene.canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(scene.canvas->scale(), c.scale, 1e-4f) << c.label;
        EXPECT_NEAR(scene.canvas->size().x, c.size.x, 1e-2f) << c.label;
        EXPECT_NEAR(scene.canvas->size().y, c.size.y, 1e-2f) << c.label;
    }
}

TEST(CanvasScalingTest, ConstantPixelSizeUsesTheScaleFactor) {
    World world;
    test::WidgetScene scene(world, 1280, 720);
    // In this mode the reference resolution and the match play no part: 1280 / 2 = 640 units.
    scene.canvas->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    scene.canvas->scaleFactor = 2.0f;
    EXPECT_FLOAT_EQ(scene.canvas->scale(), 2.0f);
    EXPECT_FLOAT_EQ(scene.canvas->size().x, 640.0f);
}

TEST(CanvasScalingTest, TopAnchoredBarFollowsTheScreenEveryFrame) {
    World world;
    test::WidgetScene scene(world, 540, 960);
    RectTransform& bar = scene.Add("Bar", nullptr);
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1.0f});
    bar.SetSizeDelta({0, 80});
    world.Step(0.02f);
    EXPECT_NEAR(bar.transform().position().y, 960.0f, 1e-3f);
    // The screen changes between two steps with no layout call, so the next step alone has to move
    // the bar. The scale becomes 4/3 and the canvas 960x540, which puts the top edge at 540 * 4/3
    // = 720 pixels.
    world.service<ScreenSize>() = ScreenSize{1280, 720};
    scene.canvas->matchWidthOrHeight = 0.5f;
    world.Step(0.02f);
    EXPECT_NEAR(bar.transform().position().y, 720.0f, 1e-3f);
    EXPECT_NEAR(bar.ScreenRect().width, 1280.0f, 1e-3f);
    EXPECT_NEAR(bar.ScreenRect().height, 80.0f * 4.0f / 3.0f, 1e-3f);
}

}  // namespace
}  // namespace tf
