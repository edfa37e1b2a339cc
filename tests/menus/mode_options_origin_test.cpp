// The custom and versus screens show the player's own last choices, whatever kind of match was
// played meanwhile, and word pairs start in the interface's language.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "data/global_datas.h"
#include "match/game_manager.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/toggle.h"
#include "progression/story_button_item_ui.h"
#include "support/shipped_scene.h"

namespace tf {
namespace {

using test::ShippedScene;

using test::In;
constexpr const char* kMain = test::kMainMenu;
constexpr const char* kOptions = test::kModeOptions;

struct Screen {
    const char* name;
    std::function<void(ShippedScene&)> open;  // from the main menu
    std::function<void(ShippedScene&)> leave;  // back to the main menu
};

struct OtherMatch {
    const char* name;
    std::function<void(ShippedScene&)> play;  // from the main menu and back to it
};

void PrintTo(const Screen& c, std::ostream* os) { *os << c.name; }
void PrintTo(const OtherMatch& c, std::ostream* os) { *os << c.name; }

const Screen kScreens[] = {
    {"Custom", [](ShippedScene& s) { s.Tap(In(kMain, "Buttons/CustomGameButton")); },
     [](ShippedScene& s) { s.Tap(In(kOptions, "BackButton")); }},
    {"Friend",
     [](ShippedScene& s) {
         s.Tap(In(kMain, "Buttons/VersusButton"));
         s.Tap("Canvas/MenuPanel/VersusMenu/VersusLocalButton");
     },
     [](ShippedScene& s) {
         s.Tap(In(kOptions, "BackButton"));
         s.Tap("Canvas/MenuPanel/VersusMenu/BackButton");
     }},
};

const OtherMatch kOtherMatches[] = {
    {"StoryLevel",
     [](ShippedScene& s) {
         s.Tap(In(kMain, "Buttons/StoryButton"));
         s.TapObject(s.world.FindObjectsOfType<StoryButtonItemUI>().front()->gameObject());
         s.QuitMatch();
         s.Tap("Canvas/MenuPanel/StoryPanel/BackButton");
     }},
    {"QuickGame",
     [](ShippedScene& s) {
         s.Tap(In(kMain, "Buttons/QuickGameButton"));
         s.Tap(In(kOptions, "PlayButton"));
         s.QuitMatch();
         s.Tap(In(kOptions, "BackButton"));
     }},
    {"AgainstTheComputer",
     [](ShippedScene& s) {
         s.Tap(In(kMain, "Buttons/VersusButton"));
         s.Tap("Canvas/MenuPanel/VersusMenu/VersusComputerButton");
         s.Step(2);
         s.QuitMatch();
         s.Tap("Canvas/MenuPanel/VersusMenu/BackButton");
     }},
};

class ChosenOptionsKept : public ::testing::TestWithParam<std::tuple<Screen, OtherMatch>> {};

// The first story level is of the first theme, picture pairs, face up and very easy: the
// choices below differ from it in all but the display, and from the drawn matches in most.
TEST_P(ChosenOptionsKept, TheScreenShowsThePlayersChoicesAfterAnotherKindOfMatch) {
    const auto& [screen, other] = GetParam();
    ShippedScene s;
    screen.open(s);
    s.Tap(In(kOptions, "PackChooser/RightArrow"));
    s.Tap(In(kOptions, "PackChooser/RightArrow"));
    s.Tap(In(kOptions, "Rows/PairMode/Toggle2"));
    s.Tap(In(kOptions, "Rows/DisplayMode/Toggle2"));
    const std::string pack = s.TextAt(In(kOptions, "PackChooser/CollectionName"));
    screen.leave(s);
    other.play(s);
    screen.open(s);
    const GlobalDatas& datas = *s.globalDatas;
    EXPECT_EQ(datas.GetCurrentCardCollection(), 2);
    EXPECT_EQ(s.TextAt(In(kOptions, "PackChooser/CollectionName")), pack);
    EXPECT_EQ(datas.pairMode, ImageToText);
    EXPECT_EQ(datas.displayCardMode, Visible);
    EXPECT_EQ(datas.difficulty, Normal_Default);
    EXPECT_TRUE(s.At(In(kOptions, "Rows/PairMode/Toggle2")).GetComponent<Toggle>()->isOn());
    EXPECT_TRUE(s.At(In(kOptions, "Rows/DisplayMode/Toggle2")).GetComponent<Toggle>()->isOn());
    EXPECT_FALSE(datas.noErrorMode);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChosenOptionsKept,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kOtherMatches)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "After" + std::get<1>(info.param).name;
                         });

// Each screen keeps its own choices: the friend's screen does not show the custom game's.
TEST(ChosenOptions, EachScreenKeepsItsOwn) {
    ShippedScene s;
    kScreens[0].open(s);
    s.Tap(In(kOptions, "Rows/PairMode/Toggle2"));
    kScreens[0].leave(s);
    kScreens[1].open(s);
    EXPECT_EQ(s.globalDatas->pairMode, ImageToImage_Default);
    EXPECT_TRUE(s.At(In(kOptions, "Rows/PairMode/Toggle1")).GetComponent<Toggle>()->isOn());
}

// The friend's screen has no extreme row: two players play as the custom game was last set, even
// after a story level (which plays without it) or another visit to the custom screen.
struct CarriedExtreme {
    const char* name;
    bool extreme;                                 // the custom game's choice
    std::function<void(ShippedScene&)> between;  // from the main menu and back to it
};

void PrintTo(const CarriedExtreme& c, std::ostream* os) { *os << c.name; }

const CarriedExtreme kCarried[] = {
    {"ExtremeStraightAway", true, [](ShippedScene&) {}},
    {"ExtremeAfterAStoryLevel", true, kOtherMatches[0].play},
    {"ExtremeAfterLookingAtTheCustomScreenAgain", true, [](ShippedScene& s) { kScreens[0].open(s); kScreens[0].leave(s); }},
    {"NotExtreme", false, [](ShippedScene&) {}},
};

class ExtremeForAFriend : public ::testing::TestWithParam<CarriedExtreme> {};

TEST_P(ExtremeForAFriend, TheCustomGamesExtremeModeCarriesIntoPlayWithAFriend) {
    ShippedScene s;
    kScreens[0].open(s);
    if (GetParam().extreme) s.Tap(In(kOptions, "Rows/ExtremeMode/Toggle"));
    kScreens[0].leave(s);
    GetParam().between(s);
    kScreens[1].open(s);
    EXPECT_EQ(s.globalDatas->noErrorMode, GetParam().extreme);
    s.Tap(In(kOptions, "PlayButton"));
    ASSERT_TRUE(s.WaitForTurn());
    s.PlayMiss();
    EXPECT_EQ(s.gameManager->gameStarted, !GetParam().extreme) << "an extreme match ends at its first miss";
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtremeForAFriend, ::testing::ValuesIn(kCarried),
                         [](const auto& info) { return std::string(info.param.name); });

struct Interface {
    int locale;
    Langage words;
    const char* shown;  // the word language's name in the interface language
};

void PrintTo(const Interface& c, std::ostream* os) { *os << c.shown; }

class WordLanguage : public ::testing::TestWithParam<Interface> {};

TEST_P(WordLanguage, WordPairsStartInTheInterfaceLanguage) {
    ShippedScene s(11, GetParam().locale);
    ASSERT_EQ(s.world.localization().SelectedLocaleIndex(), GetParam().locale);
    kScreens[0].open(s);
    s.Tap(In(kOptions, "Rows/PairMode/Toggle2"));
    EXPECT_EQ(s.globalDatas->wordLangage, GetParam().words);
    EXPECT_EQ(s.At(In(kOptions, "Rows/PairMode/WordLangage/Dropdown")).GetComponent<Dropdown>()->shownText(),
              GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, WordLanguage,
                         ::testing::Values(Interface{0, English, "English"}, Interface{1, French, "Français"},
                                           Interface{2, Spanish, "Español"}));

}  // namespace
}  // namespace tf
