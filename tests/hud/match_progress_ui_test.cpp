// During play the screen shows how far the match has come: the pairs found and, in a story
// level, the tries left; with two players each one's pairs, and a banner at each change of turn.
#include <gtest/gtest.h>

#include <string>

#include "hud/match_progress_ui.h"
#include "match/game_manager.h"
#include "platform/screen.h"
#include "platform/ui/text.h"
#include "progression/story_button_item_ui.h"
#include "scenes/scene_look.h"
#include "support/shipped_scene.h"

namespace tf {
namespace {

using test::ShippedScene;

constexpr const char* kProgress = "Canvas/GamePanel/Progress";
// The path of the banner object that is shown and hidden; its label is the child named Text, from
// which the colour is read further down.
constexpr const char* kBanner = "Canvas/GamePanel/TurnBanner/Banner";

TEST(MatchProgress, OnePlayerSeesThePairsFound) {
    ShippedScene s;
    s.Tap("Canvas/MenuPanel/MainMenu/Buttons/CustomGameButton");
    s.Tap("Canvas/MenuPanel/ModeOptions/PlayButton");
    EXPECT_EQ(s.TextAt(std::string(kProgress) + "/Text"), "Pairs 0 / 6");
    s.PlayPair();
    EXPECT_EQ(s.TextAt(std::string(kProgress) + "/Text"), "Pairs 1 / 6");
    // A miss must leave the count of pairs as it was.
    s.PlayMiss();
    EXPECT_EQ(s.TextAt(std::string(kProgress) + "/Text"), "Pairs 1 / 6");
    EXPECT_FALSE(s.Shown(kBanner)) << "one player has no turns to announce";
}

// The first level allows one miss past its limit of one: the third miss loses it, so after the
// second the bar says it is the last try (not "0 left", which a child reads as lost) and the
// level can still be won.
TEST(MatchProgress, AStoryLevelCountsDownItsTriesToTheLastInEachLanguage) {
    const char* const expected[3][3] = {
        {"Pairs 0 / 2   Tries left: 2", "Pairs 0 / 2   Tries left: 1", "Pairs 0 / 2   Last try!"},
        {"Paires 0 / 2   Essais restants\u00a0: 2", "Paires 0 / 2   Essais restants\u00a0: 1",
         "Paires 0 / 2   Dernier essai\u00a0!"},
        {"Parejas 0 / 2   Intentos restantes: 2", "Parejas 0 / 2   Intentos restantes: 1",
         "Parejas 0 / 2   ¡Último intento!"}};
    for (int locale = 0; locale < 3; ++locale) {
        ShippedScene s(11, locale);
        s.Tap("Canvas/MenuPanel/MainMenu/Buttons/StoryButton");
        s.TapObject(s.world.FindObjectsOfType<StoryButtonItemUI>().front()->gameObject());
        ASSERT_TRUE(s.WaitForTurn());
        EXPECT_EQ(s.TextAt(std::string(kProgress) + "/Text"), expected[locale][0]);
        s.PlayMiss();
        EXPECT_EQ(s.TextAt(std::string(kProgress) + "/Text"), expected[locale][1]);
        s.PlayMiss();
        EXPECT_EQ(s.TextAt(std::string(kProgress) + "/Text"), expected[locale][2]);
        EXPECT_TRUE(s.gameManager->gameStarted) << "the level goes on";
        ASSERT_TRUE(s.ClearBoard());
        EXPECT_TRUE(s.StepUntil([&] { return s.ResultsShown(); })) << "and is still won";
    }
}

// In the narrow column of a wide screen the tries go under the pairs, and back beside them upright.
TEST(MatchProgress, AWideScreenStacksThePairsAndTheTries) {
    ShippedScene s;
    s.Tap("Canvas/MenuPanel/MainMenu/Buttons/StoryButton");
    s.TapObject(s.world.FindObjectsOfType<StoryButtonItemUI>().front()->gameObject());
    ASSERT_TRUE(s.WaitForTurn());
    s.world.service<Screen>() = Screen{1280, 720};
    // The text is read after a frame has run with the new screen size, here and after the change
    // back.
    s.Step();
    EXPECT_EQ(s.TextAt(std::string(kProgress) + "/Text"), "Pairs 0 / 2\nTries left: 2");
    // A miss while the texts are stacked checks that a refresh keeps the line break; the change
    // back to upright must then keep the lowered count.
    s.PlayMiss();
    EXPECT_EQ(s.TextAt(std::string(kProgress) + "/Text"), "Pairs 0 / 2\nTries left: 1");
    s.world.service<Screen>() = Screen{540, 960};
    s.Step();
    EXPECT_EQ(s.TextAt(std::string(kProgress) + "/Text"), "Pairs 0 / 2   Tries left: 1");
}

TEST(MatchProgress, TwoPlayersSeeBothScoresAndABannerAtEachTurn) {
    ShippedScene s;
    s.Tap("Canvas/MenuPanel/MainMenu/Buttons/VersusButton");
    s.Tap("Canvas/MenuPanel/VersusMenu/VersusLocalButton");
    s.Tap("Canvas/MenuPanel/ModeOptions/PlayButton");
    ASSERT_TRUE(s.WaitForTurn());
    // The single line of the one-player match stays empty here, as each player has a label of
    // their own.
    EXPECT_EQ(s.TextAt(std::string(kProgress) + "/Text"), "");
    EXPECT_EQ(s.TextAt(std::string(kProgress) + "/Player1"), "Player 1: 0");
    EXPECT_EQ(s.TextAt(std::string(kProgress) + "/Player2"), "Player 2: 0");
    EXPECT_TRUE(s.Shown(kBanner)) << "the first turn is announced";
    EXPECT_EQ(s.TextAt(kBanner), "Player 1's turn!");
    // One frame more than the banner's own duration, so the check does not fall on the very frame
    // where it ends.
    s.Step(s.FramesFor(TurnBannerUI::kShownSeconds) + 1);
    EXPECT_FALSE(s.Shown(kBanner)) << "gone after a moment";
    // The miss hands the turn to the second player, which brings the banner back with the other
    // name and ink.
    s.PlayMiss();
    EXPECT_TRUE(s.Shown(kBanner));
    EXPECT_EQ(s.TextAt(kBanner), "Player 2's turn!");
    EXPECT_EQ(s.At(std::string(kBanner) + "/Text").GetComponent<Text>()->color, look::kPlayer2Ink);
    // Player 2 holds the turn now, so the pair must raise that player's score and leave Player 1
    // at 0.
    s.PlayPair();
    EXPECT_EQ(s.TextAt(std::string(kProgress) + "/Player2"), "Player 2: 1");
    EXPECT_EQ(s.TextAt(std::string(kProgress) + "/Player1"), "Player 1: 0");
}

// A name is not a noun: the banner must read right around it ("À Joueur 1 de jouer" did not).
TEST(MatchProgress, TheTurnBannerReadsRightAroundThePlayersNameInEachLanguage) {
    const char* const expected[3][2] = {{"Player 1's turn!", "Player 2's turn!"},
                                        {"C'est au tour de Joueur 1\u00a0!", "C'est au tour de Joueur 2\u00a0!"},
                                        {"¡Turno de Jugador 1!", "¡Turno de Jugador 2!"}};
    for (int locale = 0; locale < 3; ++locale) {
        ShippedScene s(11, locale);
        s.Tap("Canvas/MenuPanel/MainMenu/Buttons/VersusButton");
        s.Tap("Canvas/MenuPanel/VersusMenu/VersusLocalButton");
        s.Tap("Canvas/MenuPanel/ModeOptions/PlayButton");
        ASSERT_TRUE(s.WaitForTurn());
        EXPECT_EQ(s.TextAt(kBanner), expected[locale][0]);
        s.PlayMiss();
        EXPECT_EQ(s.TextAt(kBanner), expected[locale][1]);
    }
}

TEST(MatchProgress, AgainstTheComputerTheyAreYouAndTheComputer) {
    ShippedScene s;
    s.Tap("Canvas/MenuPanel/MainMenu/Buttons/VersusButton");
    s.Tap("Canvas/MenuPanel/VersusMenu/VersusComputerButton");
    ASSERT_TRUE(s.WaitForTurn());
    EXPECT_EQ(s.TextAt(std::string(kProgress) + "/Player1"), "You: 0");
    EXPECT_EQ(s.TextAt(std::string(kProgress) + "/Player2"), "Computer: 0");
    EXPECT_EQ(s.TextAt(kBanner), "Your turn!");
    EXPECT_EQ(s.TextAt("Canvas/GamePanel/TopBar/PlayerNamePanel/Text"), "You");
    s.PlayMiss();
    EXPECT_EQ(s.TextAt(kBanner), "Computer's turn!");
    EXPECT_EQ(s.TextAt("Canvas/GamePanel/TopBar/PlayerNamePanel/Text"), "Computer");
}

}  // namespace
}  // namespace tf
