/*
 * Checks which rows of the custom game's panel are shown for each game type. The fixture switches
 * the listed rows on, then a test sets the type on the match controller while the panel is off and
 * switches the panel on, as the showing is what picks the rows. Results are compared as whole
 * sets, so a row wrongly left on fails a test just as a missing one does.
 */
#include "menus/custom_game_panel_by_type.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "match/game_manager.h"
#include "menus/menu_scene.h"
#include "platform/game_object.h"
#include "support/quiet_log.h"

namespace tf {
namespace {

using test::MenuScene;

// The listed rows of the panel, all of which start shown here so that hiding shows.
const std::set<std::string> kRows = {"LevelInfo", "ShortInfo", "Difficulty", "PairMode", "VersusInfo"};

class CustomGamePanelByTypeTest : public ::testing::Test {
protected:
    CustomGamePanelByTypeTest() {
        for (const std::string& name : kRows) Row(name).SetActive(true);
    }
    // Dereferences what Find returns, so ask only for rows that still exist in the scene.
    GameObject& Row(const std::string& name) { return *scene.world.Find("Menu/CustomPanel/" + name); }
    std::set<std::string> ShownRows() {
        std::set<std::string> shown;
        for (const std::string& name : kRows) {
            // Reads the row's own flag, so the result is the same whether or not the panel above
            // it is shown.
            if (Row(name).activeSelf()) shown.insert(name);
        }
        return shown;
    }
    void ShowPanelFor(E_GAME_TYPE type) {
        // Off first, so that switching on below is a real change even when an earlier call left
        // the panel shown.
        scene.customPanel->SetActive(false);
        scene.gameManager->e_GAME_TYPE = type;
        scene.customPanel->SetActive(true);
    }

    test::QuietLog quiet;
    MenuScene scene;
};

struct TypeCase {
    const char* name;
    E_GAME_TYPE type;
    std::set<std::string> shown;
};

class CustomGamePanelTypeTest : public CustomGamePanelByTypeTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(CustomGamePanelTypeTest, ShowsOnlyTheRowsOfTheGameType) {
    const TypeCase& c = GetParam();
    ShowPanelFor(c.type);
    EXPECT_EQ(ShownRows(), c.shown);
}

// None and a value with no game type of its own, 9, must both end with no row, although all five
// start shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomGamePanelTypeTest,
    ::testing::Values(TypeCase{"Story", StoryGame, {"LevelInfo"}}, TypeCase{"Short", ShortGame, {"ShortInfo"}},
                      TypeCase{"Custom", CustomGame, {"Difficulty", "PairMode"}},
                      TypeCase{"Versus", VersusGame, {"Difficulty", "VersusInfo"}}, TypeCase{"None", None, {}},
                      TypeCase{"UnknownType", static_cast<E_GAME_TYPE>(9), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomGamePanelByTypeTest, EachShowingStartsOverFromTheCurrentType) {
    ShowPanelFor(CustomGame);
    // Difficulty stays, PairMode from the custom type must go and VersusInfo must come.
    ShowPanelFor(VersusGame);
    EXPECT_EQ(ShownRows(), (std::set<std::string>{"Difficulty", "VersusInfo"}));
    ShowPanelFor(StoryGame);
    EXPECT_EQ(ShownRows(), (std::set<std::string>{"LevelInfo"}));
}

TEST_F(CustomGamePanelByTypeTest, HidingThePanelLeavesItsRowsAsTheyAre) {
    ShowPanelFor(ShortGame);
    scene.customPanel->SetActive(false);
    EXPECT_EQ(ShownRows(), (std::set<std::string>{"ShortInfo"}));
}

TEST_F(CustomGamePanelByTypeTest, ARemovedRowIsSkipped) {
    // Only Difficulty is read after this: ShownRows would look up the removed row.
    scene.world.DestroyImmediate(&Row("VersusInfo"));
    scene.customPanel->SetActive(false);
    scene.gameManager->e_GAME_TYPE = VersusGame;
    scene.customPanel->SetActive(true);
    EXPECT_TRUE(Row("Difficulty").activeSelf());
}

TEST_F(CustomGamePanelByTypeTest, WithoutAMatchControllerEveryRowIsHidden) {
    ShowPanelFor(CustomGame);
    scene.customPanel->SetActive(false);
    // Two rows are on at this point, so the empty set below shows that they were hidden. The
    // controller must not be used from here on, which rules out ShowPanelFor.
    scene.world.DestroyImmediate(&scene.gameManager->gameObject());
    scene.customPanel->SetActive(true);
    EXPECT_TRUE(ShownRows().empty());
}

}  // namespace
}  // namespace tf
