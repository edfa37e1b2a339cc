// Nothing of a match outlives it, and every options screen comes back as the player left it,
// with its way back leading where the player came from.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/global_datas.h"
#include "hud/card_name_effect_ui.h"
#include "hud/combo_ui_effect.h"
#include "match/game_manager.h"
#include "platform/world.h"
#include "support/shipped_scene.h"

namespace tf {
namespace {

using test::ShippedScene;

using test::In;
constexpr const char* kMain = test::kMainMenu;
constexpr const char* kOptions = test::kModeOptions;

struct Ending {
    const char* name;
    std::function<void(ShippedScene&)> play;  // from the quick game's options screen
};

void PrintTo(const Ending& c, std::ostream* os) { *os << c.name; }

class MatchLeftovers : public ::testing::TestWithParam<Ending> {};

// Whatever ends the match, the card-name popup, the combo popup, the opening's note and the
// opponent's announcement are gone from the canvas before the next screen shows.
TEST_P(MatchLeftovers, NoPopupOrNoteOfTheMatchStaysOnScreen) {
    ShippedScene s;
    s.Tap(In(kMain, "Buttons/QuickGameButton"));
    s.Tap(In(kOptions, "PlayButton"));
    GetParam().play(s);
    EXPECT_TRUE(s.world.FindObjectsOfType<CardNameEffectUI>(true).empty());
    EXPECT_TRUE(s.world.FindObjectsOfType<ComboUIEffect>(true).empty());
    EXPECT_FALSE(s.Shown("Canvas/atBeginPanel"));
    EXPECT_FALSE(s.Shown("Canvas/versusPanel"));
}

INSTANTIATE_TEST_SUITE_P(Cases, MatchLeftovers, ::testing::Values(
    Ending{"QuitDuringTheOpening", [](ShippedScene& s) {
        s.Step(30);
        ASSERT_TRUE(s.Shown("Canvas/atBeginPanel"));
        s.QuitMatch();
    }},
    Ending{"QuitRightAfterTwoPairs", [](ShippedScene& s) {
        s.PlayPair();
        s.PlayPair();
        ASSERT_FALSE(s.world.FindObjectsOfType<CardNameEffectUI>().empty());
        ASSERT_FALSE(s.world.FindObjectsOfType<ComboUIEffect>().empty());
        s.QuitMatch();
    }},
    Ending{"ResultsAfterTheLastPair", [](ShippedScene& s) {
        ASSERT_TRUE(s.ClearBoard());
        ASSERT_FALSE(s.world.FindObjectsOfType<CardNameEffectUI>().empty());
        ASSERT_TRUE(s.StepUntil([&s] { return s.ResultsShown(); }, 200));
    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MatchReturn, AQuickGameComesBackToItsOwnOptionsScreen) {
    ShippedScene s;
    s.Tap(In(kMain, "Buttons/QuickGameButton"));
    s.Tap(In(kOptions, "PlayButton"));
    s.PlayPair();
    s.QuitMatch();
    for (const char* item : {"ShortTitle", "ShortInfo", "PlayButton"}) EXPECT_TRUE(s.Shown(In(kOptions, item))) << item;
    EXPECT_FALSE(s.Shown(In(kOptions, "Rows")));
    s.Tap(In(kOptions, "PlayButton"));
    EXPECT_EQ(s.gameManager->e_GAME_TYPE, ShortGame) << "its play button starts a quick game again";
}

struct Route {
    const char* name;
    std::vector<std::string> taps;  // from the main menu to the options screen
    const char* title;              // the heading the options screen shows
    const char* backTo;             // the screen its back button leads to
};

void PrintTo(const Route& c, std::ostream* os) { *os << c.name; }

class OptionsScreenReturn : public ::testing::TestWithParam<Route> {};

TEST_P(OptionsScreenReturn, AMatchComesBackToTheScreenItWasStartedFromAndBackLeadsWhereThePlayerCameFrom) {
    const Route& route = GetParam();
    ShippedScene s;
    for (const std::string& path : route.taps) s.Tap(path);
    const int players = s.globalDatas->playerNumber;
    s.Tap(In(kOptions, "PlayButton"));
    s.PlayMiss();
    s.QuitMatch();
    EXPECT_TRUE(s.Shown(In(kOptions, route.title)));
    for (const char* title : {"ShortTitle", "CustomTitle", "VersusTitle"}) {
        if (std::string(title) != route.title) {
            EXPECT_FALSE(s.Shown(In(kOptions, title))) << title;
        }
    }
    EXPECT_EQ(s.globalDatas->playerNumber, players) << "the players' choice as it was left";
    s.Tap(In(kOptions, "BackButton"));
    EXPECT_TRUE(s.Shown(route.backTo));
    EXPECT_FALSE(s.Shown(kOptions));
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsScreenReturn, ::testing::Values(
    Route{"CustomGameForOne", {In(kMain, "Buttons/CustomGameButton")}, "CustomTitle", kMain},
    Route{"CustomGameForTwo", {In(kMain, "Buttons/CustomGameButton"), In(kOptions, "Rows/Players/Toggle2")},
          "CustomTitle", kMain},
    Route{"FriendFromTheVersusMenu", {In(kMain, "Buttons/VersusButton"), "Canvas/MenuPanel/VersusMenu/VersusLocalButton"},
          "VersusTitle", "Canvas/MenuPanel/VersusMenu"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf
