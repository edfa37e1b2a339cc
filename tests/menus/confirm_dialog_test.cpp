// Quitting the game and leaving a match are asked first, in the player's language; the big
// answer and Escape keep what the player had.
#include <gtest/gtest.h>

#include <string>

#include "hud/card_name_effect_ui.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "menus/confirm_dialog.h"
#include "platform/application.h"
#include "platform/input.h"
#include "support/shipped_scene.h"

namespace tf {
namespace {

using test::ShippedScene;

constexpr const char* kDialog = "Canvas/ConfirmDialog";

struct Question {
    const char* name;
    bool inMatch;
    const char* button;  // the button that asks
    const char* texts[3];  // the question in English, French, Spanish
};

void PrintTo(const Question& c, std::ostream* os) { *os << c.name; }

const Question kQuestions[] = {
    {"QuitTheGame", false, "Canvas/MenuPanel/MainMenu/QuitButton",
     {"Quit the game?", "Quitter le jeu\u00a0?", "¿Salir del juego?"}},
    {"LeaveTheMatch", true, "Canvas/GamePanel/TopBar/QuitButton",
     {"Leave this match?", "Quitter cette partie\u00a0?", "¿Salir de esta partida?"}},
};

// A quick game in play, for the question asked in a match.
void ReachAsker(ShippedScene& s, const Question& q) {
    if (!q.inMatch) return;
    s.Tap("Canvas/MenuPanel/MainMenu/Buttons/QuickGameButton");
    s.Tap("Canvas/MenuPanel/ModeOptions/PlayButton");
    ASSERT_TRUE(s.WaitForTurn());
}

// The game still runs, and the match too when the question was asked in one.
bool StillThere(ShippedScene& s, const Question& q) {
    return !s.world.application().QuitRequested() && (!q.inMatch || s.gameManager->gameStarted);
}

class ConfirmQuestions : public ::testing::TestWithParam<Question> {};

TEST_P(ConfirmQuestions, AskInEachLanguageAndKeepWhatThePlayerHadUnlessTheyMeanIt) {
    const Question& q = GetParam();
    for (int locale = 0; locale < 3; ++locale) {
        ShippedScene s(11, locale);
        ReachAsker(s, q);
        s.Tap(q.button);
        ASSERT_TRUE(s.Shown(kDialog)) << "asked first";
        EXPECT_TRUE(StillThere(s, q));
        EXPECT_EQ(s.TextAt(std::string(kDialog) + "/Card/Question"), q.texts[locale]);
        s.Tap(std::string(kDialog) + "/Card/PrimaryButton");
        EXPECT_FALSE(s.Shown(kDialog));
        EXPECT_TRUE(StillThere(s, q)) << "the big answer keeps it";

        s.Tap(q.button);
        s.world.input().QueueKeyDown(Key::Escape);
        s.Step(2);  // the key, then the tap it gives
        EXPECT_FALSE(s.Shown(kDialog));
        EXPECT_TRUE(StillThere(s, q)) << "Escape keeps it";

        s.Tap(q.button);
        s.Tap(std::string(kDialog) + "/Card/SecondaryButton");
        EXPECT_FALSE(s.Shown(kDialog));
        EXPECT_FALSE(StillThere(s, q)) << "meant it";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfirmQuestions, ::testing::ValuesIn(kQuestions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConfirmQuestion, TheBoardCannotBeTouchedWhileItIsAsked) {
    ShippedScene s;
    ReachAsker(s, kQuestions[1]);
    s.Tap(kQuestions[1].button);
    const CardObject& card = *s.gameManager->cardObjectsInBoard.front();
    s.TapCard(card);
    s.Step();
    EXPECT_FALSE(s.gameManager->firstSelected) << "the veil takes the tap";
}

// The pair's name pops up on the canvas after the dialog was built; the question still covers it.
TEST(ConfirmQuestion, ShowsOverThePopupsOfTheMatch) {
    ShippedScene s;
    ReachAsker(s, kQuestions[1]);
    s.PlayPair();
    const std::vector<CardNameEffectUI*> names = s.world.FindObjectsOfType<CardNameEffectUI>();
    ASSERT_EQ(names.size(), 1u);
    s.Tap(kQuestions[1].button);
    EXPECT_GT(s.confirmDialog->gameObject().GetSiblingIndex(), names.front()->gameObject().GetSiblingIndex());
}

// A question about a match that ends meanwhile does not stay over the results.
TEST(ConfirmQuestion, GoesUnansweredWhenWhatItAskedAboutHides) {
    ShippedScene s;
    ReachAsker(s, kQuestions[1]);
    s.Tap(kQuestions[1].button);
    s.At("Canvas/GamePanel").SetActive(false);
    s.Step();
    EXPECT_FALSE(s.confirmDialog->IsOpen());
    EXPECT_TRUE(s.gameManager->gameStarted) << "nothing answered";
}

}  // namespace
}  // namespace tf
