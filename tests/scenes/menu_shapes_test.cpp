// The menus in both shapes of the screen: what moves when a window or a phone is turned while a
// screen shows, and what the keyboard and the player read there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/content.h"
#include "data/preference_keys.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/preference_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_size.h"
#include "platform/ui/text.h"
#include "platform/ui/widget_focus.h"
#include "platform/world.h"
#include "scenes/game_scene.h"
#include "support/shipped_content.h"

namespace tf {
namespace {

// Loads the shipped scene at a chosen screen size and checks where its menus put their widgets, in
// which order the Tab key visits them and how the best score reads. The base fixture starts
// upright and can change the size while a screen shows; a derived one starts wide. Rectangles are
// meaningful after a forced layout, so a test steps the world, forces the canvases and measures
// after that. Focus and text are read after stepping, without that extra pass.
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kOptions = "Canvas/MenuPanel/OptionsPanel";
// The general rows, then the volumes, then the parents' button. The turning test stores the
// upright rectangles in this order and compares them by index.
constexpr const char* kRows[] = {"Language",       "CardNames",     "SpeakWords",   "MusicVolume",
                                 "AmbienceVolume", "EffectsVolume", "ParentsButton"};

class MenuShapes : public ::testing::Test {
protected:
    // The size is set before the scene is registered and loaded, so the menus are built for that
    // shape from their first frame.
    explicit MenuShapes(ScreenSize screen = {540, 960}) {
        world.service<ScreenSize>() = screen;
        world.SetPreferenceStore(PreferenceStore::InMemory());
        world.localization() = test::ShippedContent().localization;
        RegisterGameScene(world, GameSceneSetupFrom(test::ShippedContent()), scene);
        world.LoadScene(GameScene::kName);
        Step();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    GameObject& At(const std::string& path) {
        GameObject* object = world.Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? *object : *world.Find("Canvas");
    }
    void Tap(const std::string& path) {
        world.input().QueueTap(At(path));
        Step();
    }
    // The step lets the scene react to the new size, and the forced layout then brings the
    // rectangles up to date. Measuring before both have run could give the old shape's positions.
    void Turn(ScreenSize screen) {
        world.service<ScreenSize>() = screen;
        Step();
        Canvas::ForceUpdateCanvases(world);
    }
    Rect RowRect(const char* row) { return ScreenRectOf(At(std::string(kOptions) + "/Panel/" + row)); }
    // The focused widget as "Row/Widget", or the widget's name outside the rows.
    std::string Focused() {
        const GameObject* focused = world.service<WidgetFocus>().focused.Get();
        if (!focused) return "(none)";
        const GameObject* row = focused->parent();
        // The row is added when the widget's grandparent is called Panel: the Toggle in CardNames
        // becomes "CardNames/Toggle". ParentsButton sits directly in Panel, so its grandparent is
        // OptionsPanel and it stays "ParentsButton".
        return row && row->parent() && row->parent()->name == "Panel" ? row->name + "/" + focused->name : focused->name;
    }

    World world{3};
    GameScene scene;
};

TEST_F(MenuShapes, TheOptionRowsStandInTwoColumnsWhileWideAndComeBackWhenTurnedUpright) {
    Tap("Canvas/MenuPanel/MainMenu/OptionsButton");
    // The tap steps the world but does not force a layout, so this is needed before the upright
    // rows are measured.
    Canvas::ForceUpdateCanvases(world);
    std::vector<Rect> upright;
    for (const char* row : kRows) upright.push_back(RowRect(row));

    Turn({1280, 720});
    const Rect panel = ScreenRectOf(At(std::string(kOptions) + "/Panel"));
    const Rect language = RowRect("Language");
    const Rect music = RowRect("MusicVolume");
    // yMax is the top edge, as y grows upwards. Equal tops mean that the first volume row starts
    // level with the first general row.
    EXPECT_NEAR(music.yMax(), language.yMax(), 0.5f) << "the volumes head the right column";
    EXPECT_GT(music.x, language.x + language.width) << "beside the general rows";
    for (const char* row : kRows) {
        const Rect rect = RowRect(row);
        EXPECT_TRUE(rect.x >= panel.x && rect.y >= panel.y && rect.xMax() <= panel.xMax() && rect.yMax() <= panel.yMax())
            << row << " stays in its panel";
    }
    EXPECT_GE(panel.y, 0.0f) << "the panel fits the screen's height";

    // Back to the size the test began with, so the rows must return to their stored places within
    // half a unit. A change left over from the wide layout would show here.
    Turn({540, 960});
    for (std::size_t i = 0; i < upright.size(); ++i) {
        const Rect rect = RowRect(kRows[i]);
        EXPECT_NEAR(rect.x, upright[i].x, 0.5f) << kRows[i];
        EXPECT_NEAR(rect.y, upright[i].y, 0.5f) << kRows[i];
        EXPECT_NEAR(rect.width, upright[i].width, 0.5f) << kRows[i];
    }
}

// Hands the wide size to the base constructor, so these tests see a scene that started wide and
// not one that was turned.
class WideMenuShapes : public MenuShapes {
protected:
    WideMenuShapes() : MenuShapes({1280, 720}) {}
};

// Each screen's widgets from the first Tab on, wrapping round to the first again.
TEST_F(WideMenuShapes, TabReadsTheLeftColumnThenTheRight) {
    struct Case {
        const char* opener;  // under Canvas/MenuPanel/MainMenu, or null for the main menu itself
        // The first widget is repeated at the end to prove the wrap: the main menu has eight
        // widgets and nine entries. The versus screen lists Toggle1 to Toggle3 twice because its
        // toggles are reported without their row's name.
        std::vector<std::string> order;
        // A second tap for a screen that lies behind another, as the parents' settings lie behind
        // the options.
        const char* then = nullptr;  // under Canvas/MenuPanel, on the screen the opener showed
    };
    const Case cases[] = {
        {nullptr,
         {"QuitButton", "OptionsButton", "QuickGameButton", "CustomGameButton", "StoryButton", "VersusButton",
          "CodexButton", "PrivacyButton", "QuitButton"}},
        {"OptionsButton",
         {"BackButton", "Language/Dropdown", "CardNames/Toggle", "SpeakWords/Toggle", "MusicVolume/Slider",
          "AmbienceVolume/Slider", "EffectsVolume/Slider", "ParentsButton", "BackButton"}},
        {"Buttons/VersusButton",
         {"BackButton", "NameField1", "NameField2", "VersusLocalButton", "Toggle1", "Toggle2", "Toggle3", "Toggle1",
          "Toggle2", "Toggle3", "VersusComputerButton", "BackButton"}},
        {"OptionsButton",
         {"BackButton", "MissTime/Toggle1", "MissTime/Toggle2", "MissTime/Toggle3", "ResetStoryButton",
          "ResetScoresButton", "BackButton"},
         "OptionsPanel/Panel/ParentsButton"},
    };
    for (const Case& c : cases) {
        if (c.opener) Tap(std::string("Canvas/MenuPanel/MainMenu/") + c.opener);
        if (c.then) Tap(std::string("Canvas/MenuPanel/") + c.then);
        std::vector<std::string> seen;
        // One Tab per expected entry, so both lists have the same length and a mismatch shows the
        // full order that was visited.
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            world.input().QueueKeyDown(Key::Tab);  // the first key only shows the focus
            Step();
            seen.push_back(Focused());
        }
        EXPECT_EQ(seen, c.order) << (c.opener ? c.opener : "main menu");
        // Goes back so that the next case finds its opener on the main menu. The case that is two
        // screens deep comes last, so nothing depends on where Escape leaves it.
        world.input().QueueKeyDown(Key::Escape);
        Step(2);
    }
}

TEST_F(WideMenuShapes, TheBestScoreReadsAsOneCentredLineInEveryLanguage) {
    // Written after the menu has already been shown. Opening the options and going back makes the
    // main menu show again with the new score.
    world.prefs().SetInt(prefs::PersonalHighScoreKey(0), 1234);
    Tap("Canvas/MenuPanel/MainMenu/OptionsButton");
    Tap("Canvas/MenuPanel/OptionsPanel/BackButton");
    Step();
    const Text& line = *At("Canvas/MenuPanel/MainMenu/BestScore").GetComponent<Text>();
    EXPECT_EQ(line.PlainText(), "Best score 1234");
    EXPECT_EQ(line.alignment, TextAnchor::MiddleCenter);
    // Asks about the text component, not its object: the separate score label exists in this shape
    // too, but must not draw beside the line.
    EXPECT_FALSE(At("Canvas/MenuPanel/MainMenu/HighScore").GetComponent<Text>()->isActiveAndEnabled())
        << "the score is drawn once, in the line";
    // The menu stays open here, so the line has to follow the language by itself on the next
    // frame, keeping the score.
    world.localization().SelectLocale(2);
    Step();
    EXPECT_EQ(line.PlainText(), "Mejor puntuación 1234");
}

}  // namespace
}  // namespace tf
