/*
 * Checks the record of one player's results and the score worked out from it. A pair found is
 * worth 100 points and a one-shot 50 more; a deduction for time follows, and what remains is
 * rounded up and never falls below 0. Alone, the deduction grows with the length of the match,
 * while with two players it depends on the player's share of the match time. A table holds worked
 * examples, and the boundary tests cover time limits and times that cannot be divided.
 */
#include "data/player_stats.h"

#include <gtest/gtest.h>

#include <limits>

namespace tf {
namespace {

// Leaves turnLose at its initial value, so the expected scores below involve no misses.
PlayerStats Stats(int turnWin, int oneShotCount, float time = 0.0f) {
    PlayerStats stats;
    stats.turnWin = turnWin;
    stats.oneShotCount = oneShotCount;
    stats.time = time;
    return stats;
}

TEST(PlayerStatsTest, ARecordStartsEmptyUnderItsName) {
    const PlayerStats unnamed;
    EXPECT_EQ(unnamed.playerName, "Player");
    EXPECT_EQ(unnamed.score, 0);
    EXPECT_EQ(unnamed.turnPlayed(), 0);
    EXPECT_FLOAT_EQ(unnamed.time, 0.0f);
    EXPECT_EQ(PlayerStats("Joueur 2").playerName, "Joueur 2");
}

TEST(PlayerStatsTest, MovesPlayedArePairsAndMisses) {
    PlayerStats stats;
    stats.turnWin = 4;
    stats.turnLose = 3;
    // The sum is worked out from the two counts on request, so assigning either one directly
    // cannot leave it stale.
    EXPECT_EQ(stats.turnPlayed(), 7);
}

TEST(PlayerStatsTest, TimerShowsWholeSecondsWithASmallerUnit) {
    PlayerStats stats;
    stats.time = 12.6f;
    EXPECT_EQ(stats.GetStringGameTimer(), "13<size=14> sec.");
    stats.time = 0.0f;
    EXPECT_EQ(stats.GetStringGameTimer(), "0<size=14> sec.");
}

// `time` is the player's own time and `gameTimer` that of the whole match. `name` becomes part of
// the test's name, so it must be unique and hold only letters and digits.
struct ScoreCase {
    const char* name;
    int playerNumber;
    int turnWin;
    int oneShotCount;
    float time;
    float gameTimer;
    int score;
};
void PrintTo(const ScoreCase& c, std::ostream* out) { *out << c.name; }

class ComputeScoreTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ComputeScoreTest, MatchesTheScoreTable) {
    const ScoreCase& c = GetParam();
    // SecondOfTwo: 20 / 51.5 is cut to 38 %, the missing 62 % of 13 % costs 8.06 %, and 300 points
    // become 275.82, rounded up to 276.
    EXPECT_EQ(ComputeScore(Stats(c.turnWin, c.oneShotCount, c.time), c.playerNumber, c.gameTimer), c.score);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ComputeScoreTest,
    ::testing::Values(
        // One player: 0.7 % of the base per second.
        ScoreCase{"AloneSixtySeconds", 1, 6, 2, 0.0f, 60.0f, 406},
        ScoreCase{"AloneFortyFiveSeconds", 1, 6, 0, 0.0f, 45.3f, 410},
        ScoreCase{"AlonePastTheWholeBase", 1, 10, 3, 0.0f, 150.0f, 0},
        // Two players: 58 % of the time costs 5.46 %, 38 % costs 8.06 %.
        ScoreCase{"FirstOfTwo", 2, 4, 0, 30.0f, 51.5f, 379},
        ScoreCase{"SecondOfTwo", 2, 3, 0, 20.0f, 51.5f, 276},
        // A player who took the whole match time loses nothing; one who took none loses 13 %.
        ScoreCase{"TheWholeShare", 2, 10, 0, 40.0f, 40.0f, 1000},
        ScoreCase{"NoShare", 2, 10, 0, 0.0f, 40.0f, 870},
        ScoreCase{"NothingFound", 1, 0, 0, 0.0f, 10.0f, 0},
        // Double precision would give 138, 95, 87 and 448: the rule is single precision throughout.
        ScoreCase{"AloneInSinglePrecision", 1, 2, 0, 0.0f, 45.0f, 137},
        ScoreCase{"AloneSeventyFiveSecondsInSinglePrecision", 1, 2, 0, 0.0f, 75.0f, 96},
        ScoreCase{"AloneWithAOneShotInSinglePrecision", 1, 1, 1, 0.0f, 60.0f, 88},
        ScoreCase{"TwoInSinglePrecision", 2, 5, 0, 10.0f, 50.0f, 449}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComputeScoreBoundaryTest, AloneTheScoreReachesZeroNearTheTimeLimitAndStaysThere) {
    const PlayerStats stats = Stats(10, 0);
    EXPECT_EQ(ComputeScore(stats, 1, 142.0f), 6);
    // 0.7 % of 142.8 s is 99.96 %, which leaves 0.4 points, rounded up to 1. The base is used up
    // at about 142.857 s.
    EXPECT_EQ(ComputeScore(stats, 1, 142.8f), 1);
    EXPECT_EQ(ComputeScore(stats, 1, 142.86f), 0);
    // The longest times give results far below what an int can hold, so the limit at 0 must come
    // before the conversion, which C++ leaves undefined for such values.
    for (const float gameTimer : {143.0f, 200.0f, 3600.0f, 1.0e9f, std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(ComputeScore(stats, 1, gameTimer), 0) << gameTimer;
    }
}

TEST(ComputeScoreBoundaryTest, TheSmallerTimeShareTakesTheLargerDeduction) {
    const PlayerStats quick = Stats(10, 0, 10.0f);
    const PlayerStats slow = Stats(10, 0, 30.0f);
    // Shares of 25 % and 75 % cost 9.75 % and 3.25 %.
    EXPECT_LT(ComputeScore(quick, 2, 40.0f), ComputeScore(slow, 2, 40.0f));
}

// A two-player match with no measured time would divide 0 by 0: the share counts as 0.
TEST(ComputeScoreBoundaryTest, TwoPlayersWithoutAMatchTimeCountNoShare) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const float gameTimer : {0.0f, -0.0f, nan, inf}) {
        EXPECT_EQ(ComputeScore(Stats(10, 0, 0.0f), 2, gameTimer), 870) << gameTimer;
        // Here 5 / 0 would be infinite, not NaN, so a check for NaN alone would not be enough.
        EXPECT_EQ(ComputeScore(Stats(10, 0, 5.0f), 2, gameTimer), 870) << gameTimer;
    }
}

TEST(ComputeScoreBoundaryTest, OneShotsCountHalfAPair) {
    EXPECT_EQ(ComputeScore(Stats(0, 1), 1, 0.0f), 50);
    EXPECT_EQ(ComputeScore(Stats(2, 2), 1, 0.0f), 300);
}

}  // namespace
}  // namespace tf
