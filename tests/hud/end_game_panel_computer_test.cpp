// Against the computer the results name the child "You" and the opponent "Computer", and the
// heading says who won in words of the player's language.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/player_stats.h"
#include "hud/end_game_panel_ui.h"
#include "hud/player_stat_bloc_item_ui.h"
#include "match/game_manager.h"
#include "platform/ui/text.h"
#include "support/shipped_scene.h"

namespace tf {
namespace {

using test::ShippedScene;

// One finished match against the computer: the index of the language, the winner, and the heading
// and block names expected in that language.
struct Outcome {
    int locale;
    bool childWins;
    const char* heading;
    const char* names[2];
};

// GoogleTest finds this by argument type and prints the heading for a failing case instead of the
// raw bytes of the struct.
void PrintTo(const Outcome& c, std::ostream* os) { *os << c.heading; }

class ResultsAgainstTheComputer : public ::testing::TestWithParam<Outcome> {};

TEST_P(ResultsAgainstTheComputer, NameTheWinnerInWords) {
    const Outcome& outcome = GetParam();
    ShippedScene s(11, outcome.locale);
    s.Tap("Canvas/MenuPanel/MainMenu/Buttons/VersusButton");
    s.Tap("Canvas/MenuPanel/VersusMenu/VersusComputerButton");
    ASSERT_TRUE(s.WaitForTurn());
    std::vector<PlayerStats> stats(2);
    // Entry 0 belongs to the child and entry 1 to the computer, so 500 against 100 makes the child
    // win and the reverse makes the computer win.
    stats[0].score = outcome.childWins ? 500 : 100;
    stats[1].score = outcome.childWins ? 100 : 500;
    s.endGamePanel->gameObject().SetActive(true);
    s.endGamePanel->Inflate(stats, s.gameManager->gameBoard);
    // The heading is set at once, but the blocks with the names are created after a delay, so the
    // scene has to run before they can be found.
    s.Step(s.FramesFor(3.0f));
    EXPECT_EQ(s.endGamePanel->headText->text, outcome.heading);
    std::vector<std::string> names;
    for (const PlayerStatBlocItemUI* block : s.world.FindObjectsOfType<PlayerStatBlocItemUI>()) {
        // Stops the test before front() would be called on an empty list.
        ASSERT_FALSE(block->playerName.empty());
        names.push_back(block->playerName.front()->text);
    }
    ASSERT_EQ(names.size(), 2u);
    // Both lists are sorted so that the order in which the world returns the blocks does not
    // matter.
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected{outcome.names[0], outcome.names[1]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResultsAgainstTheComputer, ::testing::Values(
    Outcome{0, true, "You win!", {"You", "Computer"}},
    Outcome{0, false, "Computer wins!", {"You", "Computer"}},
    Outcome{1, true, "Tu as gagné\u00a0!", {"Toi", "Ordinateur"}},
    Outcome{1, false, "L'ordinateur a gagné\u00a0!", {"Toi", "Ordinateur"}},
    Outcome{2, true, "¡Has ganado!", {"Tú", "Ordenador"}},
    Outcome{2, false, "¡Gana el ordenador!", {"Tú", "Ordenador"}}));

// Two people at one device keep their numbers.
TEST(ResultsOfTwoPeople, StayNumbered) {
    // A local match goes through the mode options and their play button, unlike the match against
    // the computer, which starts from the versus menu.
    ShippedScene s;
    s.Tap("Canvas/MenuPanel/MainMenu/Buttons/VersusButton");
    s.Tap("Canvas/MenuPanel/VersusMenu/VersusLocalButton");
    s.Tap("Canvas/MenuPanel/ModeOptions/PlayButton");
    ASSERT_TRUE(s.WaitForTurn());
    std::vector<PlayerStats> stats(2);
    // Only the second entry is given a score, which puts player 2 ahead.
    stats[1].score = 300;
    s.endGamePanel->gameObject().SetActive(true);
    s.endGamePanel->Inflate(stats, s.gameManager->gameBoard);
    s.Step(s.FramesFor(3.0f));
    EXPECT_EQ(s.endGamePanel->headText->text, "Player 2 wins");
}

}  // namespace
}  // namespace tf
