/*
 * Checks which information item the panel leaves visible after its game-type methods are called.
 * Creating the panel hides its items; each later call hides them again and then shows at most one,
 * index 4 for story, 1 for versus and none for short or custom. The remaining tests cover lists
 * that are too short, have lost objects or are filled after creation.
 */
#include "hud/current_game_infos_panel.h"

#include <cstddef>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/world.h"

namespace tf {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class CurrentGameInfosPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is shared by the whole process: echo is off so that expected errors stay out of
        // the test output, and clearing it lets a test count only its own errors.
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override {
        Log::Clear();
        Log::SetEcho(true);
    }

    // A panel authored with `count` information items, all shown in the template.
    CurrentGameInfosPanel& Build(std::size_t count = 5) {
        Prefab<CurrentGameInfosPanel> prefab("GameInfos", [count](GameObject& root) -> CurrentGameInfosPanel& {
            auto& panel = root.AddComponent<CurrentGameInfosPanel>();
            for (std::size_t i = 0; i < count; ++i) {
                // The items are parented and listed before Instantiate returns, so the panel can
                // hide them as part of its creation.
                panel.items.push_back(&root.world().CreateObject("Item" + std::to_string(i), &root));
            }
            return panel;
        });
        return *world.Instantiate(prefab, nullptr);
    }

    // Gives the indices of the items that are active themselves, whatever the state of their
    // parents. It reads each entry, so all the listed objects must still exist.
    static std::vector<std::size_t> Visible(const CurrentGameInfosPanel& panel) {
        std::vector<std::size_t> shown;
        for (std::size_t i = 0; i < panel.items.size(); ++i) {
            if (panel.items[i]->activeSelf()) shown.push_back(i);
        }
        return shown;
    }

    World world;
};

TEST_F(CurrentGameInfosPanelTest, EveryItemIsHiddenOnceThePanelIsCreated) {
    EXPECT_THAT(Visible(Build()), IsEmpty());
}

struct InfosCase {
    const char* name;
    // Called in order on one panel; the visible list describes the state after the last call only.
    std::vector<void (CurrentGameInfosPanel::*)()> calls;
    std::vector<std::size_t> visible;
};

TEST_F(CurrentGameInfosPanelTest, OnlyTheLastGameTypesItemStaysVisible) {
    using P = CurrentGameInfosPanel;
    const std::vector<InfosCase> cases = {
        {"story", {&P::ActiveStoryGameInfos}, {4}},
        {"versus", {&P::ActiveVersusGameInfos}, {1}},
        {"short after story", {&P::ActiveStoryGameInfos, &P::ActiveShortGameInfos}, {}},
        {"custom after versus", {&P::ActiveVersusGameInfos, &P::ActiveCustomGameInfos}, {}},
        {"versus after story", {&P::ActiveStoryGameInfos, &P::ActiveVersusGameInfos}, {1}},
        {"story after versus", {&P::ActiveVersusGameInfos, &P::ActiveStoryGameInfos}, {4}},
        {"hide after story", {&P::ActiveStoryGameInfos, &P::HideAllItems}, {}},
    };
    for (const InfosCase& c : cases) {
        // A new panel for each row, so nothing shown by an earlier row carries over.
        CurrentGameInfosPanel& panel = Build();
        for (auto call : c.calls) (panel.*call)();
        EXPECT_THAT(Visible(panel), ElementsAreArray(c.visible)) << c.name;
    }
}

TEST_F(CurrentGameInfosPanelTest, ATooShortListHidesWhatItHasAndSaysWhatIsMissing) {
    // With three items index 1 exists but index 4 does not: versus shows item 1 without an error,
    // then story hides it and logs the one error about index 4.
    CurrentGameInfosPanel& panel = Build(3);
    panel.ActiveVersusGameInfos();
    panel.ActiveStoryGameInfos();
    EXPECT_THAT(Visible(panel), IsEmpty());
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_THAT(Log::Errors()[0], ::testing::HasSubstr("index 4"));
}

TEST_F(CurrentGameInfosPanelTest, AnItemRemovedFromTheScreenIsSkipped) {
    CurrentGameInfosPanel& panel = Build();
    panel.ActiveStoryGameInfos();
    // Item 4 is the one on show and item 2 is already hidden, so the next call meets a missing
    // object in both situations.
    world.DestroyImmediate(panel.items[4]);
    world.DestroyImmediate(panel.items[2]);
    panel.ActiveVersusGameInfos();
    // The survivors are checked one by one because Visible would read the two removed items.
    EXPECT_TRUE(panel.items[1]->activeSelf());
    EXPECT_FALSE(panel.items[0]->activeSelf());
    EXPECT_FALSE(panel.items[3]->activeSelf());
}

TEST_F(CurrentGameInfosPanelTest, ItemsAssignedAfterCreationAreStillDriven) {
    GameObject& root = world.CreateObject("GameInfos");
    auto& panel = root.AddComponent<CurrentGameInfosPanel>();
    // The list was empty when the component was added, so these items start visible and the story
    // call itself has to hide items 0 to 3.
    for (int i = 0; i < 5; ++i) panel.items.push_back(&world.CreateObject("Item" + std::to_string(i), &root));
    panel.ActiveStoryGameInfos();
    EXPECT_THAT(Visible(panel), ElementsAre(4u));
}

}  // namespace
}  // namespace tf
