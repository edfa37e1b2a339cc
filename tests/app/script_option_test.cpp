// `--script FILE` headless: the exit code says whether the script was malformed, failed or ran.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "services/temp_folder.h"

namespace {

// One script and the outcome of running it. The extra arguments follow --script on the command
// line, which lets a case add an option that conflicts with it.
struct ScriptCase {
    const char* label;
    const char* script;  // null: the file is missing
    const char* extraArguments;
    int exitCode;
    const char* expected;  // a part of the output
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.label; }

// The arguments are this test's own literals and a temp folder it made, never outside input.
std::pair<int, std::string> RunGame(const std::string& arguments) {
    const std::string command = std::string("'") + TWINFLIP_BINARY + "' " + arguments + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, output};
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // A wait status, unpacked below; a command that did not exit normally gives -1, which no case
    // expects.
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class ScriptOptionTest : public testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptOptionTest, ExitsWithItsCodeAndSaysWhy) {
    const ScriptCase& c = GetParam();
    tf::test::TempFolder folder("twinflip-script-option");
    const std::string file = (folder.path() / "play.tfs").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game opens it. With a null script nothing is written and the path names a
    // missing file.
    if (c.script) std::ofstream(file) << c.script;
    const auto [exitCode, output] = RunGame("--headless --seed 2 --content '" TWINFLIP_FIXTURES "/content_ok' --script '" +
                                            file + "' " + c.extraArguments);
    EXPECT_EQ(exitCode, c.exitCode) << output;
    // A leading colon marks a message that begins with the script's path, known only at run time.
    // For a file /tmp/x/play.tfs, ":2: wait:" is searched for as "/tmp/x/play.tfs:2: wait:".
    const std::string expected = std::string(c.expected).starts_with(":") ? file + c.expected : c.expected;
    EXPECT_NE(output.find(expected), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptOptionTest,
    testing::Values(
        ScriptCase{"runsToTheEnd", "wait 0.2\nscreenshot menu.png\n", "", 0, "screenshot skipped (headless): menu.png"},
        ScriptCase{"malformedLineStopsBeforeTheRun", "screenshot first.png\nwait -1\n", "", 2,
                   ":2: wait: a wait cannot be negative (-1)"},
        ScriptCase{"failedCheck", "wait 0.1\nexpect Canvas/EndGamePanel/Card/Head Well done\n", "", 1,
                   ":2: Canvas/EndGamePanel/Card/Head is hidden"},
        ScriptCase{"missingFile", nullptr, "", 2, ": cannot read the script"},
        ScriptCase{"notWithSimulate", "quit\n", "--simulate 1 --mode short", 2, "--script does not go with --simulate"},
        ScriptCase{"notWithFrames", "quit\n", "--frames 10", 2, "--frames does not go with --script"}));

}  // namespace
