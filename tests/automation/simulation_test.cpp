// Whole matches played by the automatic player through the shipped scene, as --simulate runs them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/content.h"
#include "data/preference_keys.h"
#include "match/game_manager.h"
#include "platform/preference_store.h"
#include "platform/world.h"
#include "automation/auto_player.h"
#include "scenes/game_scene.h"
#include "automation/simulation.h"
#include "support/match_scene.h"
#include "support/quiet_log.h"

namespace tf {
namespace {

// What one run leaves behind. The exit code starts at -1, which differs from the 0 and 2 the tests
// expect, so a result that was never filled in cannot pass.
struct RunOutput {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Builds a new world and scene for each call, so runs share nothing but the fixture content and
// whatever file the store is opened on. The level list is replaced before registration because the
// setup is moved away there. It holds plain pointers, so the caller's levels must outlive the
// call. Both streams are captured, and the world is destroyed on return, before a test opens the
// store's file again.
RunOutput Simulate(const SimulationOptions& options, std::unique_ptr<PreferenceStore> store = nullptr,
                   const std::vector<const LevelData*>* levels = nullptr) {
    const Content& content = test::MatchScene::FixtureContent();
    World world(options.seed);
    if (store) world.SetPreferenceStore(std::move(store));
    world.localization() = content.localization;
    GameScene scene;
    GameSceneSetup setup = GameSceneSetupFrom(content);
    if (levels) setup.levelList = *levels;
    RegisterGameScene(world, std::move(setup), scene);
    std::ostringstream out, err;
    RunOutput result;
    result.exitCode = RunSimulation(world, scene, options, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// Parses each line on its own. json::parse throws on malformed text, so a record broken over two
// lines or a stray log line in the output fails the calling test.
std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Sets only mode, seed and match count; the other options keep their defaults, and tests change
// them on the returned value.
SimulationOptions Options(SimulationMode mode, std::uint64_t seed, int matches = 3) {
    SimulationOptions options;
    options.mode = mode;
    options.seed = seed;
    options.matches = matches;
    return options;
}

// A mode with the record type and number of players its lines must show. The label also ends the
// generated test name, so it has to be unique and made of letters, digits or underscores.
struct ModeCase {
    const char* label;
    SimulationMode mode;
    const char* type;
    std::size_t players;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.label; }

class SimulationModes : public ::testing::TestWithParam<ModeCase> {};

// Checks the shape of the records rather than exact results, so a change in how the player plays
// does not break it. Options asks for three matches, hence three lines. A missing key makes at()
// throw, which fails the test too.
TEST_P(SimulationModes, PlaysSeededMatchesAndWritesOneParsableLineEach) {
    const ModeCase& c = GetParam();
    const RunOutput run = Simulate(Options(c.mode, 11));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<nlohmann::json> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    for (const nlohmann::json& line : lines) {
        EXPECT_EQ(line.at("type"), c.type);
        EXPECT_TRUE(line.at("pack").is_number_integer());
        for (const char* field : {"difficulty", "pairMode", "displayMode", "ended"}) EXPECT_TRUE(line.at(field).is_string());
        EXPECT_TRUE(line.at("ended") == "won" || line.at("ended") == "quit") << line;
        EXPECT_GT(line.at("gameTimer").get<float>(), 0.0f);
        // The key must be absent in the other modes, not merely null or zero.
        EXPECT_EQ(line.contains("level"), c.mode == SimulationMode::Story);
        ASSERT_EQ(line.at("players").size(), c.players) << line;
        for (const nlohmann::json& player : line.at("players")) {
            for (const char* field : {"turnWin", "turnLose", "oneShotCount", "score"}) {
                EXPECT_TRUE(player.at(field).is_number_integer()) << field;
            }
            EXPECT_TRUE(player.at("playerName").is_string());
            EXPECT_TRUE(player.at("time").is_number());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SimulationModes,
    ::testing::Values(ModeCase{"short", SimulationMode::Short, "ShortGame", 1},
                      ModeCase{"custom", SimulationMode::Custom, "CustomGame", 1},
                      ModeCase{"story", SimulationMode::Story, "StoryGame", 1},
                      ModeCase{"versus", SimulationMode::Versus, "VersusGame", 2}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.label); });

// A won match's pairs cover the whole board and its scores follow the formula's bounds.
TEST(Simulation, AWonVersusMatchAccountsForEveryPair) {
    // The difficulty is not set here, so the Hard expected below is what versus plays by default.
    const RunOutput run = Simulate(Options(SimulationMode::Versus, 4));
    for (const nlohmann::json& line : Lines(run.out)) {
        // Only a won match has to account for the whole board, so a match that was quit is passed
        // over.
        if (line.at("ended") != "won") continue;
        EXPECT_EQ(line.at("difficulty"), "Hard");
        int pairs = 0;
        // One turnWin stands for one pair found, so the sum over both players must equal the
        // number of pairs on the board.
        for (const nlohmann::json& player : line.at("players")) pairs += player.at("turnWin").get<int>();
        EXPECT_EQ(pairs, PairsForDifficulty(Hard));
    }
}

TEST(Simulation, CustomOptionsComeFromTheFlags) {
    SimulationOptions options = Options(SimulationMode::Custom, 2, 2);
    options.difficulty = Easy;
    options.pairMode = ImageToText;
    // Two players turn a custom match into a versus match, so the type below differs from the mode
    // asked for, while difficulty and pair mode still apply.
    options.players = 2;
    const RunOutput run = Simulate(options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<nlohmann::json> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    // Match i is expected to use pack i: the first line shows pack 0 and the second pack 1.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].at("difficulty"), "Easy");
        EXPECT_EQ(lines[i].at("pairMode"), "ImageToText");
        EXPECT_EQ(lines[i].at("players").size(), 2u);
        EXPECT_EQ(lines[i].at("type"), "VersusGame") << "two players at one device play the local versus match";
        EXPECT_EQ(lines[i].at("pack"), static_cast<int>(i)) << "the packs take turns";
    }
}

// Compares the complete output, times included, so anything drawn from outside the seed, such as
// the wall clock, would show as a difference.
TEST(Simulation, TheSameSeedGivesTheSameMatches) {
    for (const SimulationMode mode : {SimulationMode::Short, SimulationMode::Versus}) {
        const RunOutput first = Simulate(Options(mode, 21));
        const RunOutput second = Simulate(Options(mode, 21));
        EXPECT_EQ(first.out, second.out);
        // A different seed must change the output; otherwise a run that ignored its seed would
        // pass the line above.
        EXPECT_NE(first.out, Simulate(Options(mode, 22)).out);
    }
}

// Gives each story test its own directory for a preference file that outlives a single run. The
// test name and process id in the directory name keep tests running in parallel from sharing
// progress. The destructor removes the directory, also when an assertion has failed.
class SimulationStory : public ::testing::Test {
protected:
    SimulationStory() {
        dir_ = std::filesystem::temp_directory_path() /
               ("twinflip-sim-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    ~SimulationStory() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path file() const { return dir_ / "prefs.db"; }

    test::QuietLog quietLog;

private:
    std::filesystem::path dir_;
};

// Replays the expected progress next to the output. A win moves on to the next level, and any
// other ending leaves the level as it was. With three wins the lines show levels 0, 1 and 2, and
// the stored value ends at 3.
TEST_F(SimulationStory, WinsAdvanceTheStoredLevelAndTheNextMatchPlaysTheNextLevel) {
    const RunOutput run = Simulate(Options(SimulationMode::Story, 3), PreferenceStore::Open(file()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int expectedLevel = 0;
    int reached = 0;
    for (const nlohmann::json& line : Lines(run.out)) {
        EXPECT_EQ(line.at("level"), expectedLevel) << run.out;
        if (line.at("ended") == "won") {
            // The stored value may go one past the last level: winning level 2 gives 3. The
            // maximum keeps it from falling when an earlier level is played.
            reached = std::max(reached, expectedLevel + 1);
            // The level to play is capped at 2, the last index of the fixture's story, so a win
            // there plays the same level again.
            expectedLevel = std::min(expectedLevel + 1, 2);
        }
    }
    EXPECT_GT(reached, 0) << run.out;
    // Opens the file anew, so the value is the one that was written to disk and not one held in
    // memory by the run.
    EXPECT_EQ(PreferenceStore::Open(file())->GetInt(prefs::kLevelID), reached);
}

TEST_F(SimulationStory, StartsAtTheFurthestLevelReachedAndRefusesLockedOnes) {
    // The temporary store is gone at the end of this statement, before the run below opens the
    // same file.
    PreferenceStore::Open(file())->SetInt(prefs::kLevelID, 1);
    const RunOutput resumed = Simulate(Options(SimulationMode::Story, 3, 1), PreferenceStore::Open(file()));
    ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
    EXPECT_EQ(Lines(resumed.out).front().at("level"), 1);

    SimulationOptions locked = Options(SimulationMode::Story, 3, 1);
    locked.level = 2;
    // The run above may have won level 1 and stored 2, which would unlock the level asked for
    // here, so the progress is set back to 1.
    PreferenceStore::Open(file())->SetInt(prefs::kLevelID, 1);
    const RunOutput refused = Simulate(locked, PreferenceStore::Open(file()));
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("--level 2 is still locked"), std::string::npos) << refused.err;
    // The refusal comes before any match is played, so no record may have been written.
    EXPECT_TRUE(refused.out.empty());
}

// Level 9 is outside the story whatever the progress, so the message names the valid range instead
// of calling the level locked.
TEST(Simulation, ALevelOutsideTheStoryIsRefused) {
    SimulationOptions options = Options(SimulationMode::Story, 1, 1);
    options.level = 9;
    const RunOutput run = Simulate(options);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--level 9 is not a story level: the story has levels 0 to 2"), std::string::npos) << run.err;
}

// A hard level with no opening reveal and a move limit of 1 is lost at the third miss; the
// same level is played again, and nothing is recorded as won.
TEST(Simulation, AStoryLevelLostToTheMoveLimitIsPlayedAgain) {
    const Content& content = test::MatchScene::FixtureContent();
    const LevelData strict{1, content.playableCardCollection.front(), Hard, Hide_Default, 0.0f, ImageToImage_Default};
    // Two entries are needed: if a lost level counted as won, the second match would report level
    // 1 instead of 0. Both point to a local object that lives until the run is over.
    const std::vector<const LevelData*> levels = {&strict, &strict};
    const RunOutput run = Simulate(Options(SimulationMode::Story, 5, 2), nullptr, &levels);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const nlohmann::json& line : Lines(run.out)) {
        EXPECT_EQ(line.at("ended"), "quit") << line;
        EXPECT_EQ(line.at("level"), 0);
        // With the limit L = 1 the level ends at miss 1 + 2 = 3.
        EXPECT_EQ(line.at("players")[0].at("turnLose"), 3) << "a limit of L ends the level at miss L + 2";
    }
}

// Nine significant digits are enough to tell any two floats apart, so both readers must return the
// very same value. The samples cover zero, very small and very large values, and a direct
// neighbour of 26.366436 that fewer digits could merge with it.
TEST(SimulationTime, NineDigitsReadBackAsTheSameFloat) {
    const float times[] = {0.0f, 1.0f / 60.0f, 0.1f, 12.3456789f, 142.857147f, 599.999939f, 1e-7f, 3.4e38f,
                           std::nextafter(26.366436f, 100.0f)};
    for (const float time : times) {
        const std::string text = FormatTime(time);
        EXPECT_EQ(nlohmann::json::parse(text).get<float>(), time) << text;
        EXPECT_EQ(std::stof(text), time) << text;
    }
    // JSON has no way to write infinity, so null keeps the line parsable.
    EXPECT_EQ(FormatTime(std::numeric_limits<float>::infinity()), "null");
}

// Builds the record by hand, so the writer is tested without playing a match. Times are compared
// exactly, not within a tolerance, and the quotes in the player name show that strings are
// escaped.
TEST(SimulationTime, TheLineCarriesTheRecordedTimesExactly) {
    MatchRecord record;
    record.type = VersusGame;
    record.ended = "won";
    record.gameTimer = 26.366436f;
    PlayerStats player("Player \"1\"");
    player.time = 20.9665184f;
    record.players = {player};
    const nlohmann::json line = nlohmann::json::parse(ToJsonLine(record));
    EXPECT_EQ(line.at("gameTimer").get<float>(), record.gameTimer);
    EXPECT_EQ(line.at("players")[0].at("time").get<float>(), player.time);
    EXPECT_EQ(line.at("players")[0].at("playerName"), "Player \"1\"");
}

}  // namespace
}  // namespace tf
