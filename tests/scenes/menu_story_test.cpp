// The story grid at each shape of the screen: every level button stands on the screen, under the
// heading and the back button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/game_object.h"
#include "platform/preference_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_size.h"
#include "platform/world.h"
#include "progression/story_button_item_ui.h"
#include "progression/story_manager.h"
#include "scenes/game_scene.h"
#include "scenes/scene_glue.h"
#include "support/shipped_content.h"

namespace tf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Tolerance for each edge comparison, in the units of ScreenRectOf.
constexpr float kSlack = 0.5f;

struct ScreenCase {
    int width;
    int height;
};

class StoryGridShape : public ::testing::TestWithParam<ScreenCase> {
protected:
    // The size comes from the test's parameter and is set before the scene loads, so every screen
    // in the list gets a world and a scene of its own.
    StoryGridShape() {
        world.SetPreferenceStore(PreferenceStore::InMemory());
        world.localization() = test::ShippedContent().localization;
        world.service<ScreenSize>() = ScreenSize{GetParam().width, GetParam().height};
        RegisterGameScene(world, GameSceneSetupFrom(test::ShippedContent()), scene);
        world.LoadScene(GameScene::kName);
        // A wide screen is fitted to the reference on its side, as the screens are laid out for.
        world.FindObjectOfType<CanvasFitter>()->turnWithScreen = true;
        // Runs after the fitter's switch is set, so the canvas has been fitted with it before the
        // test taps anything.
        world.Step(kFrame);
    }

    // A missing object is reported with its path and yields a default Rect, so the test goes on to
    // its other checks.
    Rect RectOf(const std::string& path) {
        const GameObject* object = world.Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? ScreenRectOf(*object) : Rect{};
    }

    World world{3};
    GameScene scene;
};

TEST_P(StoryGridShape, EveryLevelButtonStandsOnTheScreenUnderTheHeading) {
    world.input().QueueTap(*world.Find("Canvas/MenuPanel/MainMenu/Buttons/StoryButton"));
    world.Step(kFrame);
    world.Step(kFrame);
    Canvas::ForceUpdateCanvases(world);
    const Rect screen{0.0f, 0.0f, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    // y grows upwards, so the foot of each is its y and the smaller one is the lower. With feet at
    // 880 and 870, a level button may reach up to 870.5.
    const float headingFoot = std::min(RectOf("Canvas/MenuPanel/StoryPanel/Title").y,
                                       RectOf("Canvas/MenuPanel/StoryPanel/BackButton").y);
    const std::vector<StoryButtonItemUI*> levels = world.FindObjectsOfType<StoryButtonItemUI>();
    // Stops the test when buttons are missing, since the loop below checks only those it finds and
    // would pass over a missing one in silence.
    ASSERT_EQ(levels.size(), scene.storyManager->levelList.size());
    for (const StoryButtonItemUI* level : levels) {
        const Rect rect = ScreenRectOf(level->gameObject());
        // Level ids count from 0, so the first button is reported as "level 1".
        const std::string name = fmt::format("level {}", level->linkedLevelID + 1);
        EXPECT_TRUE(rect.x >= -kSlack && rect.y >= -kSlack && rect.xMax() <= screen.xMax() + kSlack &&
                    rect.yMax() <= screen.yMax() + kSlack)
            << name << " leaves the screen";
        EXPECT_LE(rect.yMax(), headingFoot + kSlack) << name << " runs into the heading";
    }
}

// The list mixes one upright screen with five wide ones of different proportions. The sizes become
// the test names, such as 844x390, so each pair may stand here only once.
INSTANTIATE_TEST_SUITE_P(Screens, StoryGridShape,
                         ::testing::Values(ScreenCase{540, 960}, ScreenCase{1280, 720}, ScreenCase{1920, 1080},
                                           ScreenCase{1024, 768}, ScreenCase{2560, 1080}, ScreenCase{844, 390}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

}  // namespace
}  // namespace tf
