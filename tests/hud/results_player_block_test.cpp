/*
 * Checks one player's block on the results panel along its timeline: the first stat line is there
 * at 1.0 s, the next at 1.2 s, and the score starts counting at 1.4 s. The tests show results
 * through the shared fixture, step to absolute times and read texts, sounds, visibility and the
 * stored high score. A player alone sees the pack and may set a high score, while two players get
 * a header and a pairs line and leave the store untouched.
 */
#include "hud/player_stat_bloc_item_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/preference_keys.h"
#include "hud/stat_item_ui.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/ui/text.h"
#include "support/results_panel_fixture.h"

namespace tf {
namespace {

using test::ResultsPanelFixture;

// The 10 is the total behind the slash in the pairs line, as in "4/10".
const Board kBoard{nullptr, 10};
const std::string kCurrentPackKey = prefs::PersonalHighScoreKey(1);  // the fixture plays its second pack

class PlayerBlockTest : public ResultsPanelFixture {
protected:
    // A one-player match: the block, once made.
    PlayerStatBlocItemUI& ShowAlone(const PlayerStats& stats) {
        ShowResults({stats}, kBoard);
        // StepTo takes a time on the fixture's clock, not a duration. The block exists by 1.0 s,
        // so at(0) is valid.
        StepTo(1.0f);
        return *Blocks().at(0);
    }

    static std::string Title(const StatItemUI& line) { return line.title->text; }
    static std::string Value(const StatItemUI& line) { return line.value->text; }
    static std::string ScoreText(const PlayerStatBlocItemUI& block) { return block.playerScore[0]->text; }
    // A missing key also reads as 0, so a test that nothing was written has to ask HasKey as well.
    int StoredHighScore() const { return store->GetInt(kCurrentPackKey, 0); }
};

TEST_F(PlayerBlockTest, AloneItShowsThePackAndItsHighScoreButNoPairsLine) {
    // Stored before the block is shown, because the block reads the old high score when it is
    // made.
    store->SetInt(kCurrentPackKey, 250);
    PlayerStatBlocItemUI& block = ShowAlone(Stats(406, 6, 2, 60.0f));
    EXPECT_EQ(block.collecName->text, "Birds");
    EXPECT_EQ(block.highScore->text, "250");
    EXPECT_TRUE(Shown(block.collecInfo));
    EXPECT_FALSE(Shown(block.highScoreInfo));
    EXPECT_FALSE(Shown(block.head));
    EXPECT_FALSE(Shown(block.rank));
    StepTo(4.0f);
    const std::vector<StatItemUI*> lines = Lines(block);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Title(*lines[0]), "Time");
    // The label keeps its rich-text tag in the raw string, so the expected value contains it too.
    EXPECT_EQ(Value(*lines[0]), "60<size=14> sec.");
    EXPECT_EQ(Title(*lines[1]), "One-shots");
    EXPECT_EQ(Value(*lines[1]), "2");
    const std::vector<std::string> names = ChildNames(block);
    // The range below reads seven names, so a shorter list has to stop the test here.
    ASSERT_GE(names.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 7),
              (std::vector<std::string>{"Head", "Rank", "CollecInfo", "HighScoreInfo", "StatItem", "StatItem",
                                        "PlayerName"}));
}

// The lines are inserted at index 4, after Head, Rank, CollecInfo and HighScoreInfo and ahead of
// PlayerName. With three lines they fill 4 to 6 and push PlayerName to 7.
TEST_F(PlayerBlockTest, TwoPlayersGetTheHeaderAndThreeLinesAfterTheFirstFourChildren) {
    SetPlayers(2);
    ShowResults({Stats(379, 4, 1, 30.0f), Stats(276, 3, 0, 20.0f)}, kBoard);
    StepTo(4.0f);
    const PlayerStatBlocItemUI& block = *Blocks().at(0);
    EXPECT_TRUE(Shown(block.head));
    EXPECT_TRUE(Shown(block.rank));
    EXPECT_FALSE(Shown(block.collecInfo));
    EXPECT_FALSE(Shown(block.highScoreInfo));
    const std::vector<StatItemUI*> lines = Lines(block);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Title(*lines[0]) + " " + Value(*lines[0]), "Time 30<size=14> sec.");
    // The pairs line appears for two players: 4 found of the board's 10.
    EXPECT_EQ(Title(*lines[1]) + " " + Value(*lines[1]), "Pairs 4/10");
    EXPECT_EQ(Title(*lines[2]) + " " + Value(*lines[2]), "One-shots 1");
    EXPECT_EQ(ChildNames(block).at(4), "StatItem");
    EXPECT_EQ(ChildNames(block).at(6), "StatItem");
    EXPECT_EQ(ChildNames(block).at(7), "PlayerName");
    EXPECT_EQ(ScoreText(block), "379");
    // The blocks keep the order in which the stats were passed.
    EXPECT_EQ(ScoreText(*Blocks().at(1)), "276");
}

// The shown text and the kept value differ on purpose: 59.9 s is shown as 59 but stays 59.9 in the
// record, while 0.4 s becomes 1 in both.
struct TimeCase {
    const char* name;
    float recorded;
    const char* shown;
    float kept;  // in the block's record afterwards
};
// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes.
void PrintTo(const TimeCase& c, std::ostream* out) { *out << c.name; }

// PlayerBlockTest already derives from the GoogleTest fixture, so the parameter comes in through
// the interface class and not through TestWithParam.
class PlayerBlockTimeTest : public PlayerBlockTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(PlayerBlockTimeTest, ShowsWholeSecondsAndNeverLessThanOne) {
    const TimeCase& c = GetParam();
    PlayerStatBlocItemUI& block = ShowAlone(Stats(100, 2, 0, c.recorded));
    // The record is already corrected once the block is shown, before its lines have finished
    // counting.
    EXPECT_FLOAT_EQ(block.playerStats().time, c.kept);
    StepTo(4.0f);
    EXPECT_EQ(Value(*Lines(block).at(0)), std::string(c.shown) + "<size=14> sec.");
}

INSTANTIATE_TEST_SUITE_P(Times, PlayerBlockTimeTest,
                         ::testing::Values(TimeCase{"Zero", 0.0f, "1", 1.0f},
                                           TimeCase{"BelowOneSecond", 0.4f, "1", 1.0f},
                                           TimeCase{"OneSecond", 1.0f, "1", 1.0f},
                                           TimeCase{"TruncatedNotRounded", 59.9f, "59", 59.9f},
                                           TimeCase{"LongMatch", 151.5f, "151", 151.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerBlockTest, TheTimeUnitIsInThePlayersLanguage) {
    // Selected before the results are shown, so the lines are made in that language: both the
    // title and the unit change.
    world.localization().SelectLocale(1);
    PlayerStatBlocItemUI& block = ShowAlone(Stats(100, 2, 0, 42.0f));
    StepTo(4.0f);
    EXPECT_EQ(Title(*Lines(block).at(0)) + " " + Value(*Lines(block).at(0)), "Temps 42<size=14> s");
}

TEST_F(PlayerBlockTest, AScoreOfZeroCountsForExactlyOneSecond) {
    PlayerStatBlocItemUI& block = ShowAlone(Stats(0, 0, 0, 30.0f));
    StepTo(1.4f);  // the count starts
    EXPECT_TRUE(block.audioSourceSELoop->loop);
    EXPECT_EQ(block.audioSourceSELoop->playCount(), 1u);
    // Steps one frame at a time up to frame 119, where the count must still be running; the step
    // to 2.4 s then ends it.
    while (frames() < 119) {
        StepTo((frames() + 1) * kFrame);
        ASSERT_EQ(ScoreText(block), "0");
    }
    EXPECT_EQ(block.audioSourceSEEnd->playCount(), 0u);
    EXPECT_TRUE(block.routineScoreRef.IsRunning());
    StepTo(2.4f);
    EXPECT_EQ(ScoreText(block), "0");
    EXPECT_EQ(block.audioSourceSEEnd->playCount(), 1u);
    EXPECT_FALSE(block.audioSourceSELoop->loop);
    EXPECT_FALSE(block.routineScoreRef.IsRunning());
    // A stored high score of 0 is not beaten by 0.
    EXPECT_FALSE(block.isHigh);
    EXPECT_FALSE(Shown(block.newHighScore));
    EXPECT_EQ(block.highScoreAnim->CurrentStateName(), "Idle");
    EXPECT_EQ(store->saveCount, 0);
}

// The block celebrates as soon as the count starts, since 400 beats the stored 300, but it stores
// the new value when the count has finished at 1.4 + 1.6 = 3.0 s.
TEST_F(PlayerBlockTest, ANewHighScoreIsCelebratedOnTheFirstStepAndOfferedAtTheEnd) {
    store->SetInt(kCurrentPackKey, 300);
    PlayerStatBlocItemUI& block = ShowAlone(Stats(400, 4, 0, 20.0f));
    EXPECT_EQ(block.highScore->text, "300");
    StepTo(1.4f);
    EXPECT_FALSE(Shown(block.newHighScore));
    EXPECT_EQ(block.audioSourceSEEnd->playCount(), 0u);
    StepTo(1.42f);  // first physics step of the count
    EXPECT_TRUE(block.isHigh);
    EXPECT_TRUE(Shown(block.newHighScore));
    EXPECT_EQ(block.audioSourceSEEnd->playCount(), 1u);
    EXPECT_EQ(block.highScoreAnim->CurrentStateName(), "HighScoreEffect");
    // From now on the high score label follows the running count, so it drops from 300 to 0 and
    // climbs together with the score.
    EXPECT_EQ(block.highScore->text, "0");
    StepTo(2.2f);
    EXPECT_NE(ScoreText(block), "0");
    EXPECT_EQ(block.highScore->text, ScoreText(block));
    StepTo(2.98f);  // duration 400 × 0.0015 + 1 = 1.6 s
    // Just before the end nothing has been written yet.
    EXPECT_EQ(StoredHighScore(), 300);
    EXPECT_EQ(store->saveCount, 0);
    StepTo(3.0f);
    EXPECT_EQ(ScoreText(block), "400");
    EXPECT_EQ(block.highScore->text, "400");
    // One play for the celebration and one for the end of the count.
    EXPECT_EQ(block.audioSourceSEEnd->playCount(), 2u);
    // The offer is the score shown, not the count's last value truncated (just short of 400).
    EXPECT_EQ(StoredHighScore(), 400);
    EXPECT_EQ(store->saveCount, 1);
}

// The score has to be strictly greater than the stored one. A tie gives no celebration and no
// save, so the end sound is heard once and not twice.
TEST_F(PlayerBlockTest, AScoreEqualToTheHighScoreIsNotCelebrated) {
    store->SetInt(kCurrentPackKey, 400);
    PlayerStatBlocItemUI& block = ShowAlone(Stats(400, 4, 0, 20.0f));
    StepTo(4.0f);
    EXPECT_EQ(ScoreText(block), "400");
    EXPECT_FALSE(block.isHigh);
    EXPECT_FALSE(Shown(block.newHighScore));
    EXPECT_EQ(block.highScore->text, "400");
    EXPECT_EQ(block.audioSourceSEEnd->playCount(), 1u);
    EXPECT_EQ(block.highScoreAnim->CurrentStateName(), "Idle");
    EXPECT_EQ(store->saveCount, 0);
}

TEST_F(PlayerBlockTest, TwoPlayersNeverTouchTheHighScore) {
    SetPlayers(2);
    ShowResults({Stats(379, 4, 0, 30.0f), Stats(276, 3, 0, 20.0f)}, kBoard);
    StepTo(5.0f);
    for (const PlayerStatBlocItemUI* block : Blocks()) {
        EXPECT_FALSE(block->isHigh);
        EXPECT_FALSE(Shown(block->newHighScore));
    }
    EXPECT_EQ(store->saveCount, 0);
    // StoredHighScore would read 0 for a missing key as well, so the absence of the key is checked
    // directly.
    EXPECT_FALSE(store->HasKey(kCurrentPackKey));
}

// The sound count rises by one at 1.0 s with the Time line, at 1.2 s with the One-shots line and
// at 1.4 s with the score label.
TEST_F(PlayerBlockTest, EveryLineAndScoreLabelPlaysTheShortSound) {
    PlayerStatBlocItemUI& block = ShowAlone(Stats(100, 2, 1, 10.0f));
    EXPECT_EQ(block.audioSourceSE->playCount(), 1u);
    StepTo(1.2f);
    EXPECT_EQ(block.audioSourceSE->playCount(), 2u);
    StepTo(1.4f);
    EXPECT_EQ(block.audioSourceSE->playCount(), 3u);
    EXPECT_TRUE(Shown(&block.playerScore[0]->gameObject()));
}

TEST_F(PlayerBlockTest, LinesLeftOnTheTemplateAreRemoved) {
    // Set before ShowAlone, which shows the results that use the template.
    leaveLineOnTemplate = true;
    PlayerStatBlocItemUI& block = ShowAlone(Stats(100, 2, 1, 10.0f));
    const std::vector<StatItemUI*> lines = Lines(block);
    // At 1.0 s the block has made just its first line, so a second one could only be a leftover
    // from the template.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Title(*lines[0]), "Time");
    EXPECT_EQ(ChildNames(block).at(4), "StatItem");
}

TEST_F(PlayerBlockTest, ANewInflateRestartsTheBlock) {
    PlayerStatBlocItemUI& block = ShowAlone(Stats(100, 2, 1, 10.0f));
    // At 1.1 s the first line exists and the score has not begun to count, so the new Inflate
    // interrupts a sequence under way.
    StepTo(1.1f);
    block.Inflate("P 1", Color::White(), Stats(50, 1, 0, 5.0f), kBoard, true);
    EXPECT_FLOAT_EQ(block.playerStats().time, 5.0f);
    StepTo(5.0f);
    // Showing 50 and not 100 proves that the first sequence did not go on beside the new one.
    EXPECT_EQ(ScoreText(block), "50");
}

}  // namespace
}  // namespace tf
