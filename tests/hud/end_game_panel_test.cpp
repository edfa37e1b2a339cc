/*
 * Runs the results panel on a simulated clock and checks what it shows and when. ShowResults
 * starts a display: the heading, the buttons and the hidden match screen change at once, while the
 * heading background, the player blocks and the story stars follow after one second. Each block
 * then gains its lines and finally its score count, 0.2 s apart. StepTo takes a point in time, not
 * a duration, so the times within a test must rise. Hiding the panel or inflating it again cancels
 * what is still pending.
 */
#include "hud/end_game_panel_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/player_stat_bloc_item_ui.h"
#include "hud/stat_item_ui.h"
#include "match/game_manager.h"
#include "platform/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"
#include "progression/story_manager.h"
#include "support/results_panel_fixture.h"

namespace tf {
namespace {

using test::ResultsPanelFixture;

const Board kBoard{nullptr, 10};

// Adds nothing to the fixture; it gives the plain tests their own suite, since TEST_F names the
// suite after the class.
class EndGamePanelTest : public ResultsPanelFixture {};

struct WinnerCase {
    // Becomes the end of the test's name, so it has to be unique in its table and made of letters,
    // digits or underscores.
    const char* name;
    int score1;
    int score2;
    const char* heading;
    // True when player 2 wins: the blocks are created in player order, so the second one comes on
    // top only if the layout is reversed.
    bool reversed;
    int winnerIndex;  // block index, in creation order, of the winner
};
void PrintTo(const WinnerCase& c, std::ostream* out) { *out << c.name; }

// The parameter interface is mixed in because the shared fixture has no parameter. Its type is
// fixed for the class, so each table of cases needs a class of its own.
class EndGamePanelWinnerTest : public ResultsPanelFixture, public ::testing::WithParamInterface<WinnerCase> {};

TEST_P(EndGamePanelWinnerTest, NamesTheWinnerAndPutsItsBlockFirstAndLarger) {
    const WinnerCase& c = GetParam();
    SetPlayers(2);
    ShowResults({Stats(c.score1, 4, 0, 30.0f), Stats(c.score2, 3, 0, 20.0f)}, kBoard);
    EXPECT_EQ(headText->text, c.heading);
    EXPECT_EQ(root->reverseArrangement, c.reversed);
    // The heading and the stacking are ready at once, but the blocks exist only from 1.0 s on.
    StepTo(1.0f);
    const std::vector<PlayerStatBlocItemUI*> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 2u);
    const PlayerStatBlocItemUI* winner = blocks[c.winnerIndex];
    // With two blocks, 1 - index gives the other one: 1 for 0 and 0 for 1.
    const PlayerStatBlocItemUI* other = blocks[1 - c.winnerIndex];
    EXPECT_EQ(TopBlock(), winner);
    EXPECT_EQ(winner->transform().localScale, glm::vec3(0.9f));
    EXPECT_EQ(other->transform().localScale, glm::vec3(0.75f));
    // Child 0 of the rank object marks the winner and child 1 the loser; exactly one of them is
    // shown in each block.
    EXPECT_TRUE(Shown(winner->rank->GetChild(0)));
    EXPECT_FALSE(Shown(winner->rank->GetChild(1)));
    EXPECT_FALSE(Shown(other->rank->GetChild(0)));
    EXPECT_TRUE(Shown(other->rank->GetChild(1)));
}

// Player 1 wins only with a strictly higher score: 379 against 276 names player 1, while 379
// against 379 and 0 against 0 both go to player 2. The row with 100 and 101 shows that a single
// point decides.
INSTANTIATE_TEST_SUITE_P(
    Scores, EndGamePanelWinnerTest,
    ::testing::Values(WinnerCase{"TieGoesToPlayer2", 379, 379, "Player 2 wins!", true, 1},
                      WinnerCase{"Player1Higher", 379, 276, "Player 1 wins!", false, 0},
                      WinnerCase{"Player2Higher", 100, 101, "Player 2 wins!", true, 1},
                      WinnerCase{"BothZero", 0, 0, "Player 2 wins!", true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndGamePanelTest, BlocksCarryThePlayersNamesAndColoursInOrder) {
    SetPlayers(2);
    ShowResults({Stats(379, 4, 0, 30.0f), Stats(276, 3, 0, 20.0f)}, kBoard);
    StepTo(1.0f);
    const std::vector<PlayerStatBlocItemUI*> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->playerName[0]->text, "P 1");
    EXPECT_EQ(blocks[0]->playerName[0]->color, panel->pColor[0]);
    EXPECT_EQ(blocks[1]->playerName[0]->text, "P 2");
    EXPECT_EQ(blocks[1]->playerName[0]->color, panel->pColor[1]);
    EXPECT_EQ(blocks[0]->playerStats().score, 379);
    EXPECT_EQ(blocks[1]->playerStats().turnWin, 3);
}

// A one-player heading leaves the stacking as a two-player match may have left it.
TEST_F(EndGamePanelTest, OnePlayerHeadingKeepsTheStackingOrder) {
    // Set against the order player 1's win would give, so a heading that reset the flag would be
    // noticed.
    root->reverseArrangement = true;
    ShowResults({Stats(406, 6, 2, 60.0f)}, kBoard);
    EXPECT_EQ(headText->text, "Well done!");
    EXPECT_TRUE(root->reverseArrangement);
    StepTo(1.0f);
    ASSERT_EQ(Blocks().size(), 1u);
    // A lone player's block gets the same larger scale as a winner's.
    EXPECT_EQ(Blocks()[0]->transform().localScale, glm::vec3(0.9f));
    EXPECT_EQ(Blocks()[0]->playerName[0]->text, "P 1");
}

TEST_F(EndGamePanelTest, TheHeadingFollowsTheSelectedLanguage) {
    SetPlayers(2);
    // The language is selected before the results are shown, so the heading is put together in it
    // from the start.
    world.localization().SelectLocale(1);
    ShowResults({Stats(10, 1, 0, 5.0f), Stats(20, 2, 0, 5.0f)}, kBoard);
    EXPECT_EQ(headText->text, "Joueur 2 gagne !");
}

TEST_F(EndGamePanelTest, ShowingHidesTheMatchScreenAndShowsReplay) {
    // Hidden beforehand, so that only the panel can have brought it back.
    replayButton->gameObject().SetActive(false);
    ShowResults({Stats(406, 6, 2, 60.0f)}, kBoard);
    EXPECT_FALSE(Shown(gamePanel));
    EXPECT_FALSE(Shown(quitButton));
    EXPECT_TRUE(Shown(&replayButton->gameObject()));
}

struct NextLevelCase {
    const char* name;
    E_GAME_TYPE type;
    int levelID;
    bool shown;
};
void PrintTo(const NextLevelCase& c, std::ostream* out) { *out << c.name; }

class EndGamePanelNextLevelTest : public ResultsPanelFixture,
                                  public ::testing::WithParamInterface<NextLevelCase> {};

TEST_P(EndGamePanelNextLevelTest, OffersTheNextLevelOnlyWhenOneExists) {
    const NextLevelCase& c = GetParam();
    gameManager->e_GAME_TYPE = c.type;
    gameManager->levelIDCurrentlyPlayed = c.levelID;
    // The button starts in the opposite state to the one expected, so the panel has to act in both
    // directions: show it for level 0 or 1, hide it after the last level.
    nextButton->gameObject().SetActive(!c.shown);
    ShowResults({Stats(406, 6, 2, 60.0f)}, kBoard);
    EXPECT_EQ(Shown(&nextButton->gameObject()), c.shown);
    EXPECT_TRUE(Shown(&replayButton->gameObject()));
}

// Level ids count from 0, so kLevelCount - 1 is the last level and has no successor. The other
// game types use level 0, which would have a next level in story mode, so the type alone decides
// there.
INSTANTIATE_TEST_SUITE_P(
    Matches, EndGamePanelNextLevelTest,
    ::testing::Values(NextLevelCase{"FirstStoryLevel", StoryGame, 0, true},
                      NextLevelCase{"MiddleStoryLevel", StoryGame, 1, true},
                      NextLevelCase{"LastStoryLevel", StoryGame, ResultsPanelFixture::kLevelCount - 1, false},
                      NextLevelCase{"ShortGame", ShortGame, 0, false},
                      NextLevelCase{"CustomGame", CustomGame, 0, false},
                      NextLevelCase{"VersusGame", VersusGame, 0, false},
                      NextLevelCase{"NoType", None, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndGamePanelTest, ShowingAgainClearsThePreviousBlocks) {
    SetPlayers(2);
    ShowResults({Stats(379, 4, 0, 30.0f), Stats(276, 3, 0, 20.0f)}, kBoard);
    // Long enough for the two-player sequence to reach its score counts, which start at 1.6 s,
    // before the panel is hidden.
    StepTo(4.0f);
    ASSERT_EQ(Blocks().size(), 2u);
    panel->gameObject().SetActive(false);
    SetPlayers(1);
    ShowResults({Stats(406, 6, 2, 60.0f)}, kBoard);
    StepTo(4.02f);  // the old blocks go at the end of the frame
    EXPECT_TRUE(Blocks().empty());
    // The second showing began at 4.0 s, so its block is due one second later, and the next line
    // would come only at about 5.2 s. That leaves one block with one line here.
    StepTo(5.02f);
    ASSERT_EQ(Blocks().size(), 1u);
    EXPECT_EQ(Lines(*Blocks()[0]).size(), 1u);
}

// Leaving the results mid-count ends every sequence: nothing runs or is made later.
TEST_F(EndGamePanelTest, HidingThePanelEndsEverySequence) {
    SetPlayers(2);
    ShowResults({Stats(379, 4, 0, 30.0f), Stats(276, 3, 0, 20.0f)}, kBoard);
    // Falls between two steps: the blocks have had their second line since 1.2 s, the third is due
    // at 1.4 s and the score at 1.6 s.
    StepTo(1.3f);
    const std::vector<PlayerStatBlocItemUI*> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 2u);
    panel->gameObject().SetActive(false);
    StepTo(6.0f);
    for (PlayerStatBlocItemUI* block : blocks) {
        // Still two lines long after the third was due. Hiding leaves the blocks in place, so the
        // pointers taken before it can still be read.
        EXPECT_EQ(Lines(*block).size(), 2u);
        EXPECT_FALSE(block->routineRef.IsRunning());
        EXPECT_FALSE(Shown(&block->playerScore[0]->gameObject()));
    }
}

TEST_F(EndGamePanelTest, ANewInflateStopsThePendingOne) {
    ShowResults({Stats(406, 6, 2, 60.0f)}, kBoard);
    StepTo(0.5f);
    // The first display would create its block at 1.0 s and this one half a second later, at 1.5
    // s. Finding nothing at 1.0 s proves the first was cancelled, and the score of 410 shows whose
    // data was used.
    panel->Inflate({Stats(410, 6, 0, 45.3f)}, kBoard);
    StepTo(1.0f);
    EXPECT_TRUE(Blocks().empty());
    StepTo(1.5f);
    ASSERT_EQ(Blocks().size(), 1u);
    EXPECT_EQ(Blocks()[0]->playerStats().score, 410);
}

// When each step of a results display happens, counted from the showing at 0.
struct TimelineCase {
    const char* name;
    int players;
    float at;  // the step happens on the frame that reaches this time
    int blocksBefore;
    int linesBefore;  // per block
    int linesAfter;
    bool scoreAfter;  // the score label shown and counting
};
void PrintTo(const TimelineCase& c, std::ostream* out) { *out << c.name; }

class EndGamePanelTimelineTest : public ResultsPanelFixture, public ::testing::WithParamInterface<TimelineCase> {
protected:
    // An ASSERT leaves only this helper, not the calling test; with a wrong number of blocks, the
    // checks on each block are skipped.
    void ExpectBlocks(int blocks, int lines, bool score) {
        ASSERT_EQ(static_cast<int>(Blocks().size()), blocks);
        for (const PlayerStatBlocItemUI* block : Blocks()) {
            EXPECT_EQ(static_cast<int>(Lines(*block).size()), lines);
            EXPECT_EQ(Shown(&block->playerScore[0]->gameObject()), score);
            // The score label and its counting routine start together, so one flag covers both.
            EXPECT_EQ(block->routineScoreRef.IsRunning(), score);
        }
    }
};

TEST_P(EndGamePanelTimelineTest, EachStepComesOnItsTime) {
    const TimelineCase& c = GetParam();
    SetPlayers(c.players);
    std::vector<PlayerStats> stats = {Stats(379, 4, 1, 30.0f), Stats(276, 3, 0, 20.0f)};
    // The table of stats is written for two players; for one player the second entry is cut off.
    stats.resize(static_cast<std::size_t>(c.players));
    ShowResults(stats, kBoard);
    // Stops one frame early, so a step that came too soon is caught as well as one that came late.
    StepTo(c.at - kFrame);
    {
        SCOPED_TRACE("not yet");
        // The score is expected to be absent in each row here, because its count is the last step
        // of the sequence.
        ExpectBlocks(c.blocksBefore, c.linesBefore, false);
    }
    StepTo(c.at);
    SCOPED_TRACE("now");
    ExpectBlocks(c.players, c.linesAfter, c.scoreAfter);
}

// With two players the blocks come at 1.0 s with one line, the pairs line at 1.2 s, the next at
// 1.4 s and the score at 1.6 s. A single player has no pairs line, so the later steps move up by
// 0.2 s and the score starts at 1.4 s with two lines.
INSTANTIATE_TEST_SUITE_P(
    Displays, EndGamePanelTimelineTest,
    ::testing::Values(TimelineCase{"OnePlayerBlockWithTimeLine", 1, 1.0f, 0, 0, 1, false},
                      TimelineCase{"OnePlayerOneShotLine", 1, 1.2f, 1, 1, 2, false},
                      TimelineCase{"OnePlayerScoreCount", 1, 1.4f, 1, 2, 2, true},
                      TimelineCase{"TwoPlayersBlocksWithTimeLines", 2, 1.0f, 0, 0, 1, false},
                      TimelineCase{"TwoPlayersPairsLines", 2, 1.2f, 2, 1, 2, false},
                      TimelineCase{"TwoPlayersOneShotLines", 2, 1.4f, 2, 2, 3, false},
                      TimelineCase{"TwoPlayersScoreCounts", 2, 1.6f, 2, 3, 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndGamePanelTest, HeadingComesAtOnceAndItsBackgroundAfterASecond) {
    ShowResults({Stats(406, 6, 2, 60.0f)}, kBoard);
    // Checked before the clock is moved on: the jingle starts with the heading and does not wait
    // for the background.
    EXPECT_EQ(jingle->playCount(), 1u);
    EXPECT_FALSE(Shown(headBG));
    StepTo(1.0f - kFrame);
    EXPECT_FALSE(Shown(headBG));
    EXPECT_TRUE(Blocks().empty());
    StepTo(1.0f);
    EXPECT_TRUE(Shown(headBG));
    EXPECT_EQ(Blocks().size(), 1u);
}

struct StarsCase {
    const char* name;
    E_GAME_TYPE type;
    int stars;  // the level holds after the match; -1: the match records its win
    int full;   // shown full, or -1 for no stars at all
};
void PrintTo(const StarsCase& c, std::ostream* out) { *out << c.name; }

class EndGamePanelStarsTest : public ResultsPanelFixture, public ::testing::WithParamInterface<StarsCase> {};

// Stars left shown by the previous results go at once; a story level's come with the blocks.
TEST_P(EndGamePanelStarsTest, AStoryLevelShowsTheStarsItHoldsWithTheBlocks) {
    const StarsCase& c = GetParam();
    gameManager->e_GAME_TYPE = c.type;
    gameManager->levelIDCurrentlyPlayed = 1;
    // Stands for stars left over from earlier results; the panel has to hide them even when the
    // match will show none.
    storyStars->SetActive(true);
    ShowResults({Stats(406, 6, 2, 60.0f)}, kBoard);
    EXPECT_FALSE(Shown(storyStars));
    // The stars are recorded while the display is waiting, so the panel has to read them at 1.0 s;
    // a value read when the results were opened would be out of date.
    StepTo(0.5f);
    if (c.stars < 0) {
        storyManager->RecordWin(1);
    } else {
        storyManager->SetStarToLevelID(1, c.stars);
    }
    StepTo(1.0f - kFrame);
    EXPECT_FALSE(Shown(storyStars));
    StepTo(1.0f);
    ASSERT_EQ(Shown(storyStars), c.full >= 0);
    // For a match without stars the hidden object was the whole check, so there is nothing to
    // count.
    if (c.full < 0) return;
    int full = 0;
    for (const auto& star : storyStars->children()) {
        const bool isFull = Shown(star->Find("Full"));
        // Each star shows either its full or its empty picture, never both and never neither.
        EXPECT_NE(isFull, Shown(star->Find("Empty")));
        full += isFull ? 1 : 0;
    }
    EXPECT_EQ(full, c.full);
}

// A recorded win gives three full stars, and a level set to one star shows one. The custom and
// versus rows store three stars for the level and still expect none, so the game type decides.
INSTANTIATE_TEST_SUITE_P(Matches, EndGamePanelStarsTest,
                         ::testing::Values(StarsCase{"StoryLevelWon", StoryGame, -1, 3},
                                           StarsCase{"StoryLevelWithOneStar", StoryGame, 1, 1},
                                           StarsCase{"CustomGame", CustomGame, 3, -1},
                                           StarsCase{"VersusGame", VersusGame, 3, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf
