// The options screen of a match in both shapes of the screen, and turned while it is shown.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/preference_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_size.h"
#include "platform/ui/toggle.h"
#include "platform/ui/widget_focus.h"
#include "platform/world.h"
#include "scenes/game_scene.h"
#include "scenes/scene_glue.h"
#include "support/shipped_content.h"

namespace tf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kScreen = "Canvas/MenuPanel/ModeOptions";
constexpr const char* kParts[] = {"BackButton", "CustomTitle", "PackChooser", "PackPreview", "Rows", "PlayButton"};

class ModeOptionsShape : public ::testing::Test {
protected:
    ModeOptionsShape() {
        world.SetPreferenceStore(PreferenceStore::InMemory());
        world.localization() = test::ShippedContent().localization;
        Turn(540, 960);
        RegisterGameScene(world, GameSceneSetupFrom(test::ShippedContent()), scene);
        world.LoadScene(GameScene::kName);
        // A wide screen is fitted to the reference on its side, as the screens are laid out for.
        world.FindObjectOfType<CanvasFitter>()->turnWithScreen = true;
        Step(1);
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    void Turn(int width, int height) {
        world.service<ScreenSize>() = ScreenSize{width, height};
        screen = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    }
    // Where each part of the screen stands now, in pixels.
    std::map<std::string, Rect> Parts() {
        Step(2);
        Canvas::ForceUpdateCanvases(world);
        std::map<std::string, Rect> parts;
        for (const char* part : kParts) {
            const GameObject* object = world.Find(std::string(kScreen) + "/" + part);
            EXPECT_NE(object, nullptr) << part;
            if (object) parts[part] = ScreenRectOf(*object);
        }
        return parts;
    }
    void ExpectOnScreen(const std::map<std::string, Rect>& parts) {
        for (const auto& [name, rect] : parts) {
            EXPECT_TRUE(rect.x >= -0.5f && rect.y >= -0.5f && rect.xMax() <= screen.xMax() + 0.5f &&
                        rect.yMax() <= screen.yMax() + 0.5f)
                << name << " leaves the " << screen.width << "x" << screen.height << " screen";
        }
    }

    void OpenCustomGame() {
        world.input().QueueTap(*world.Find("Canvas/MenuPanel/MainMenu/Buttons/CustomGameButton"));
        Step(1);
    }
    // The focused widget as its path under the screen.
    std::string Focused() {
        std::string path;
        for (const GameObject* at = world.service<WidgetFocus>().focused.Get(); at && at->name != "ModeOptions";
             at = at->parent()) {
            path = path.empty() ? at->name : at->name + "/" + path;
        }
        return path.empty() ? "(none)" : path;
    }

    World world{5};
    GameScene scene;
    Rect screen;
};

bool Below(const Rect& lower, const Rect& upper) { return lower.yMax() <= upper.y + 0.5f; }
bool LeftOf(const Rect& left, const Rect& right) { return left.xMax() <= right.x + 0.5f; }

TEST_F(ModeOptionsShape, TurnedWhileShownTheScreenLaysOutInColumnsAndBack) {
    OpenCustomGame();
    ASSERT_TRUE(world.Find(kScreen)->activeInHierarchy());
    const std::map<std::string, Rect> upright = Parts();
    ExpectOnScreen(upright);
    EXPECT_TRUE(Below(upright.at("PackChooser"), upright.at("CustomTitle")));
    EXPECT_TRUE(Below(upright.at("Rows"), upright.at("PackPreview")));
    EXPECT_TRUE(Below(upright.at("PlayButton"), upright.at("Rows")));

    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{1024, 768}}) {
        Turn(width, height);
        const std::map<std::string, Rect> wide = Parts();
        ExpectOnScreen(wide);
        // The pack, its previews and the play button in one column, the rows beside them.
        for (const char* left : {"CustomTitle", "PackChooser", "PackPreview", "PlayButton"}) {
            EXPECT_TRUE(LeftOf(wide.at(left), wide.at("Rows"))) << left << " at " << width << "x" << height;
        }
        EXPECT_TRUE(Below(wide.at("PlayButton"), wide.at("PackPreview")));
        EXPECT_LT(wide.at("Rows").y, wide.at("PackChooser").y);
        EXPECT_GT(wide.at("Rows").yMax(), wide.at("PackChooser").yMax());
        // The back button keeps the upper-left corner.
        for (const auto& [name, rect] : wide) {
            EXPECT_LE(wide.at("BackButton").x, rect.x + 0.5f) << name;
            EXPECT_GE(wide.at("BackButton").yMax(), rect.yMax() - 0.5f) << name;
        }
    }

    Turn(540, 960);
    const std::map<std::string, Rect> again = Parts();
    for (const auto& [name, rect] : upright) EXPECT_EQ(again.at(name), rect) << name;
}

// Tab takes the pack, then the rows one by one, then the play button, however the screen lies.
TEST_F(ModeOptionsShape, TabTakesThePackThenTheRowsThenPlayInBothShapes) {
    const std::vector<std::string> order = {
        "BackButton",          "PackChooser/LeftArrow", "PackChooser/RightArrow", "Rows/Players/Toggle1",
        "Rows/Players/Toggle2", "Rows/Difficulty/Slider", "Rows/PairMode/Toggle1", "Rows/PairMode/Toggle2",
        "Rows/DisplayMode/Toggle1", "Rows/DisplayMode/Toggle2", "Rows/DisplayMode/DisplayTime/Slider",
        "Rows/ExtremeMode/Toggle", "PlayButton", "BackButton"};
    OpenCustomGame();
    Step(30);  // the unfolding options settle
    world.input().QueueKeyDown(Key::Tab);  // the first key only shows the focus
    Step(1);
    ASSERT_EQ(Focused(), order.front());
    // Round from the back button to it again, upright, then turned.
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1280, 720}}) {
        Turn(width, height);
        Step(2);
        std::vector<std::string> seen = {Focused()};
        for (std::size_t i = 1; i < order.size(); ++i) {
            world.input().QueueKeyDown(Key::Tab);
            Step(1);
            seen.push_back(Focused());
        }
        EXPECT_EQ(seen, order) << width << "x" << height;
    }
}

// The rows below the kind of pairs close up as the word language folds and open as it unfolds,
// following its animation, and a tap on the cards row still reaches it, in both shapes.
TEST_F(ModeOptionsShape, RowsCloseUpAsTheWordLanguageFoldsAndOpenAsItUnfolds) {
    const std::string rows = std::string(kScreen) + "/Rows/";
    const auto pairsToCards = [&] {
        Canvas::ForceUpdateCanvases(world);
        return ScreenRectOf(*world.Find(rows + "PairMode/Toggle1")).y - ScreenRectOf(*world.Find(rows + "DisplayMode/Toggle1")).yMax();
    };
    OpenCustomGame();
    for (const auto& [width, height, units] : {std::tuple{540, 960, 960}, std::tuple{1280, 720, 540}}) {
        Turn(width, height);
        Step(30);
        const float unit = static_cast<float>(height) / static_cast<float>(units);
        EXPECT_NEAR(pairsToCards(), 12.0f * unit, 0.5f) << "folded at " << width << "x" << height;
        world.input().QueueTap(*world.Find(rows + "PairMode/Toggle2"));
        Step(8);  // about halfway
        EXPECT_GT(pairsToCards(), 30.0f * unit) << "unfolding at " << width << "x" << height;
        EXPECT_LT(pairsToCards(), 54.0f * unit) << "unfolding at " << width << "x" << height;
        Step(30);
        EXPECT_NEAR(pairsToCards(), 72.0f * unit, 0.5f) << "unfolded at " << width << "x" << height;
        world.input().QueueTap(*world.Find(rows + "PairMode/Toggle1"));
        Step(30);
        EXPECT_NEAR(pairsToCards(), 12.0f * unit, 0.5f) << "folded again at " << width << "x" << height;
        // Where the word language stood unfolded, a tap now turns the cards face up.
        const Rect faceUp = ScreenRectOf(*world.Find(rows + "DisplayMode/Toggle2"));
        world.input().QueueTap(glm::vec2(faceUp.x + faceUp.width * 0.5f, faceUp.y + faceUp.height * 0.5f));
        Step(1);
        EXPECT_TRUE(world.Find(rows + "DisplayMode/Toggle2")->GetComponent<Toggle>()->isOn()) << width << "x" << height;
        world.input().QueueTap(*world.Find(rows + "DisplayMode/Toggle1"));
        Step(1);
    }
}

}  // namespace
}  // namespace tf
