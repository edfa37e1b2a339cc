/*
 * Checks that the component beside a text writes "v." and the application's version into it each
 * time its object is shown. The scene builder reads shownAtStart while it makes the label, so a
 * test sets that flag first, then calls Load, and only then may use the label pointer, which is
 * null until the load.
 */
#include "services/game_version.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/application.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf {
namespace {

// The menu's version label as authored: a text with a placeholder and the component beside it.
class GameVersionTest : public testing::Test {
protected:
    GameVersionTest() {
        world.RegisterScene("Menu", [this](World& w) {
            GameObject& object = w.CreateObject("Version");
            label = &object.AddComponent<Text>();
            label->text = "v.?";
            object.AddComponent<GameVersion>();
            object.SetActive(shownAtStart);
        });
    }

    void Load() { world.LoadScene("Menu"); }

    static std::string Expected() { return "v." + std::string(Application::Version()); }

    bool shownAtStart = true;
    World world;
    Text* label = nullptr;
};

TEST_F(GameVersionTest, ShowsTheBuildsVersionAfterV) {
    // With an empty version the expected text would be a bare "v.", and a component that never
    // asked for the version could pass.
    ASSERT_FALSE(Application::Version().empty());
    Load();
    EXPECT_EQ(label->text, Expected());
}

TEST_F(GameVersionTest, TheLabelIsRefreshedEachTimeItIsShownAgain) {
    Load();
    label->text = "stale";
    label->gameObject().SetActive(false);
    // Hiding leaves the text alone, so the refresh below can only come from showing it.
    EXPECT_EQ(label->text, "stale");
    label->gameObject().SetActive(true);
    EXPECT_EQ(label->text, Expected());
}

TEST_F(GameVersionTest, ALabelAuthoredHiddenShowsTheVersionWhenFirstShown) {
    shownAtStart = false;
    Load();
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(label->text, "v.?");
    label->gameObject().SetActive(true);
    EXPECT_EQ(label->text, Expected());
}

}  // namespace
}  // namespace tf
