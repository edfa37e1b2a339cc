/*
 * Checks a component that loads scenes by name and asks the application to quit, driven by button
 * taps as in play. The fixture registers two scenes and loads the menu, whose builder fills the
 * button pointers; Tap queues a press and runs the frame in which it acts. After a load the test
 * looks at which objects are left, with the settings object expected to outlive the scene that
 * made it.
 */
#include "services/scene_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "data/global_datas.h"
#include "platform/ui/button.h"
#include "platform/world.h"
#include "support/quiet_log.h"

namespace tf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A menu scene whose buttons load the game scene and quit, and a game scene with a button back;
// the settings object of the menu survives the loads.
class SceneManagerTest : public testing::Test {
protected:
    SceneManagerTest() {
        world.RegisterScene("Menu", [this](World& w) { BuildMenu(w); });
        world.RegisterScene("Game", [](World& w) { w.CreateObject("Board"); });
        world.LoadScene("Menu");
        world.Step(kFrame);
    }

    Button& AddButton(World& w, const char* name, std::function<void(SceneManager&)> action) {
        Button& button = w.CreateObject(name).AddComponent<Button>();
        // The weak reference is made from shell_ right here, so BuildMenu has to create the
        // manager before any button; otherwise the taps would do nothing.
        button.onClick.AddListener([shell = Weak<SceneManager>(shell_), action] {
            if (shell) action(*shell);
        });
        return button;
    }

    void BuildMenu(World& w) {
        GameObject& settings = w.CreateObject("GlobalDatas");
        settings.tag = GlobalDatas::kTag;
        globalDatas = &settings.AddComponent<GlobalDatas>();
        shell_ = &w.CreateObject("SceneManager").AddComponent<SceneManager>();
        // These pointers hold only while this menu is loaded. Building the menu again sets them to
        // the new buttons.
        play = &AddButton(w, "Play", [](SceneManager& s) { s.Load("Game"); });
        quit = &AddButton(w, "Quit", [](SceneManager& s) { s.QuitApplication(); });
        broken = &AddButton(w, "Broken", [](SceneManager& s) { s.Load("NoSuchScene"); });
    }

    void Tap(Button* button) {
        world.input().QueueTap(button->gameObject());
        world.Step(kFrame);
    }

    World world;
    // Weak, so that a test can ask whether the object is still alive after a load without touching
    // a dead one.
    Weak<GlobalDatas> globalDatas;
    Button* play = nullptr;
    Button* quit = nullptr;
    Button* broken = nullptr;

private:
    SceneManager* shell_ = nullptr;
};

TEST_F(SceneManagerTest, LoadReplacesTheSceneAndKeepsWhatSurvivesLoads) {
    ASSERT_NE(world.Find("Play"), nullptr);
    Tap(play);
    EXPECT_EQ(world.activeSceneName(), "Game");
    EXPECT_NE(world.Find("Board"), nullptr);
    EXPECT_EQ(world.Find("Play"), nullptr);
    EXPECT_EQ(world.Find("SceneManager"), nullptr);
    ASSERT_TRUE(globalDatas);
    EXPECT_EQ(world.FindObjectOfType<GlobalDatas>(true), globalDatas.Get());
}

// Loading the menu again brings a second settings object, which gives way to the first.
TEST_F(SceneManagerTest, TheSettingsObjectStaysSingleAcrossARoundTrip) {
    // A copy is needed because building the menu again points globalDatas at the second object,
    // while the first is the one that must survive.
    const Weak<GlobalDatas> first = globalDatas;
    Tap(play);
    world.LoadScene("Menu");
    world.Step(kFrame);
    EXPECT_EQ(world.FindObjectsOfType<GlobalDatas>(true).size(), 1u);
    EXPECT_TRUE(first);
    EXPECT_NE(world.Find("Play"), nullptr);
}

TEST_F(SceneManagerTest, AnUnknownSceneIsReportedAndTheCurrentSceneStays) {
    test::QuietLog quiet;
    Tap(broken);
    EXPECT_EQ(world.activeSceneName(), "Menu");
    EXPECT_NE(world.Find("Play"), nullptr);
    // Exactly one error, which names the missing scene, so a failed load is neither silent nor
    // reported twice.
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_NE(Log::Errors()[0].find("NoSuchScene"), std::string::npos);
}

TEST_F(SceneManagerTest, QuitAsksTheApplicationToEnd) {
    EXPECT_FALSE(world.application().QuitRequested());
    Tap(quit);
    EXPECT_TRUE(world.application().QuitRequested());
}

}  // namespace
}  // namespace tf
