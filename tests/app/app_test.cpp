// The game binary as a player or a script starts it.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

// What one run left behind. The code stays -1 when the pipe could not be opened or the command did
// not exit normally; no case expects -1, so either one fails the exit code check.
struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// The arguments are this test's own literals and fixture paths, never outside input.
RunResult RunGame(const std::string& arguments) {
    // popen hands the string to a shell and reads only stdout. The single quotes keep a path with
    // spaces in one piece, and 2>&1 brings the error messages into the same output.
    const std::string command = std::string("'") + TWINFLIP_BINARY + "' " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
    // Called after the output has been read to its end, so the game cannot block on a full pipe
    // while this waits for it. The result is a wait status, not an exit code (on Linux, code 2
    // arrives as 512), hence the macros below.
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The result is already quoted for the shell, so callers append it to their arguments as it is.
// The folder need not exist: "no-such-folder" is used for the missing-content cases.
std::string Fixture(const char* name) { return std::string("'") + TWINFLIP_FIXTURES + "/" + name + "'"; }

// One command line with the exit code and the piece of output it must give. The arguments are an
// owned string because some are joined from Fixture or kTempPrefs.
struct AppCase {
    const char* label;
    std::string arguments;
    int exitCode;
    const char* expected;
};

// GoogleTest finds this overload by the argument's type and prints the label for a failing case
// instead of the struct's bytes.
void PrintTo(const AppCase& c, std::ostream* os) { *os << c.label; }

class AppTest : public ::testing::TestWithParam<AppCase> {};

TEST_P(AppTest, ExitsWithItsCodeAndSaysWhy) {
    const AppCase& c = GetParam();
    const RunResult result = RunGame(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
    EXPECT_NE(result.output.find(c.expected), std::string::npos) << result.output;
}

// Points the headless run at a preferences file in the system's temp folder. The name is fixed, so
// repeated runs share that file.
const std::string kTempPrefs = "--prefs '" + (std::filesystem::temp_directory_path() / "twinflip-app-test.db").string() + "'";

// Code 0 means the run did its work, 1 that the content could not be used, and 2 that the options
// were refused. The headless case also pins the frame length: 30 frames at 1/60 s are the 0.50 s
// it expects.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, AppTest,
    ::testing::Values(
        AppCase{"version", "--version", 0, "twinflip 0.1.0"},
        AppCase{"shippedContentIsSound", "--check-content --content '" TWINFLIP_CONTENT "'", 0, "content OK"},
        AppCase{"fixtureContentIsSound", "--check-content --content " + Fixture("content_ok"), 0, "content OK"},
        AppCase{"missingContentFails", "--check-content --content " + Fixture("no-such-folder"), 1,
                "content folder not found"},
        AppCase{"headlessRun", "--headless --frames 30 --seed 3 " + kTempPrefs, 0, "30 frames, 0.50 s"},
        AppCase{"brokenContentStopsTheGame", "--headless --content " + Fixture("no-such-folder"), 1,
                "--check-content"},
        AppCase{"unknownOption", "--fly", 2, "unknown option \"--fly\""},
        AppCase{"badNumber", "--frames ten", 2, "--frames takes a whole number"},
        AppCase{"badLanguage", "--lang de", 2, "--lang takes en, fr or es"},
        AppCase{"missingValue", "--content", 2, "--content needs a value"},
        AppCase{"simulateOneShortGame", "--headless --simulate 1 --mode short --seed 3 --content " + Fixture("content_ok"),
                0, "{\"type\":\"ShortGame\""},
        AppCase{"simulateNeedsAMode", "--headless --simulate 2", 2, "--simulate needs --mode"},
        AppCase{"modeNeedsSimulate", "--headless --mode short", 2, "need --simulate N"},
        AppCase{"unknownMode", "--simulate 1 --mode chess", 2, "--mode takes short, custom, story or versus"},
        AppCase{"noMatches", "--simulate 0 --mode short", 2, "--simulate takes a number of matches of 1 or more"},
        AppCase{"levelOutsideStory", "--simulate 1 --mode short --level 1", 2, "--level goes only with --mode story"},
        AppCase{"customOptionOutsideCustom", "--simulate 1 --mode versus --difficulty hard", 2,
                "go only with --mode custom"},
        AppCase{"badPlayers", "--simulate 1 --mode custom --players 3", 2, "--players takes 1 or 2"},
        AppCase{"badDifficulty", "--simulate 1 --mode custom --difficulty brutal", 2, "--difficulty takes veryeasy"},
        AppCase{"framesWithSimulate", "--simulate 1 --mode short --frames 30", 2, "--frames does not go with --simulate"},
        AppCase{"levelNotInTheStory", "--headless --simulate 1 --mode story --level 7 --content " + Fixture("content_ok"),
                2, "--level 7 is not a story level"}),
    [](const ::testing::TestParamInfo<AppCase>& info) { return std::string(info.param.label); });

}  // namespace
