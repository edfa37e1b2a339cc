// The script language: what each line means, and the line and message of a malformed one.
#include "automation/script.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tf {
namespace {

using K = ScriptCommandKind;

// Feeds one script with each kind of line and compares the parsed commands by index. The 21 lines
// hold two comments and one blank, so 21 - 3 = 18 commands remain, and each keeps its number in
// the source text rather than its place in the list. Some lines end in \r\n and the last has no
// line end at all, so both forms have to parse.
TEST(ParseScript, ReadsEveryCommandWithItsLineAndSkipsCommentsAndBlanks) {
    const ParsedScript parsed = ParseScript(
        "# open the options\r\n"
        "\n"
        "tap Canvas/MenuPanel/OptionsButton\r\n"
        "   # indented comment\n"
        "card 7\n"
        "card-pair\n"
        "card-miss\n"
        "key Escape\n"
        "key Q\n"
        "wait 0.25\n"
        "wait-until Canvas/GamePanel hidden 2.5\n"
        "wait-until \"Main Camera\" shown\n"
        "wait-turn\n"
        "wait-turn 30\n"
        "screenshot shots/menu.PNG\n"
        "expect Canvas/Title   Memorise the cards!  \n"
        "expect-contains Canvas/Score \"12 sec.\"\n"
        "expect Canvas/Empty \"\"\n"
        "expect Canvas/Quote say \"hi\" twice\n"
        "expect Canvas/Title \"All the cards\\nAnimals \\\"A\\\" \\\\\"\n"
        "quit");
    // The streamed message is evaluated only when the assertion fails, so error is dereferenced
    // only when it is set.
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    // This has to be an ASSERT: the checks below index up to c[17], and a shorter list would be
    // read past its end.
    ASSERT_EQ(parsed.commands.size(), 18u);
    const auto& c = parsed.commands;
    EXPECT_EQ(c[0].kind, K::Tap);
    // This line ends in \r\n, so an exact match also shows that the carriage return does not stick
    // to the path.
    EXPECT_EQ(c[0].path, "Canvas/MenuPanel/OptionsButton");
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, K::Card);
    EXPECT_EQ(c[1].position, 7);
    EXPECT_EQ(c[1].line, 5);
    EXPECT_EQ(c[2].kind, K::CardPair);
    EXPECT_EQ(c[3].kind, K::CardMiss);
    EXPECT_EQ(c[4].key, Key::Escape) << "key names ignore case";
    EXPECT_EQ(c[5].key, KeyFromChar('q'));
    EXPECT_FLOAT_EQ(c[6].seconds, 0.25f);
    EXPECT_EQ(c[7].kind, K::WaitUntil);
    EXPECT_FALSE(c[7].shown);
    EXPECT_FLOAT_EQ(c[7].seconds, 2.5f);
    EXPECT_EQ(c[8].path, "Main Camera");
    EXPECT_TRUE(c[8].shown);
    // No number was written on this line, so the command carries the default instead; c[9] shows
    // the same for wait-turn.
    EXPECT_FLOAT_EQ(c[8].seconds, ScriptCommand::kDefaultTimeout);
    EXPECT_FLOAT_EQ(c[9].seconds, ScriptCommand::kDefaultTimeout);
    EXPECT_FLOAT_EQ(c[10].seconds, 30.0f);
    EXPECT_EQ(c[11].path, "shots/menu.PNG");
    // A screenshot name keeps its case, and the upper-case .PNG passes the check on the ending.
    EXPECT_EQ(c[12].text, "Memorise the cards!");
    // An unquoted text runs to the end of the line, with its inner spaces kept and the blanks
    // around it dropped. Quotes are needed only where the outer blanks or escapes matter.
    EXPECT_EQ(c[13].kind, K::ExpectContains);
    EXPECT_EQ(c[13].text, "12 sec.");
    EXPECT_EQ(c[14].text, "");
    EXPECT_EQ(c[15].text, "say \"hi\" twice") << "quotes inside the text are part of it";
    EXPECT_EQ(c[16].text, "All the cards\nAnimals \"A\" \\");
    EXPECT_EQ(c[17].kind, K::Quit);
    EXPECT_EQ(c[17].line, 21);
}

TEST(ParseScript, TabIsAKeyForTheMenusFocus) {
    const ParsedScript parsed = ParseScript("key tab\nkey TAB\n");
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    ASSERT_EQ(parsed.commands.size(), 2u);
    EXPECT_EQ(parsed.commands[0].key, Key::Tab);
    EXPECT_EQ(parsed.commands[1].key, Key::Tab);
}

TEST(ParseScript, ClearBoardHasItsOwnLongerTimeout) {
    // The first line gives no number and takes its own default; the second overrides it with 30
    // and ends without a line break.
    const ParsedScript parsed = ParseScript("clear-board\nclear-board 30");
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    ASSERT_EQ(parsed.commands.size(), 2u);
    EXPECT_EQ(parsed.commands[0].kind, K::ClearBoard);
    EXPECT_FLOAT_EQ(parsed.commands[0].seconds, ScriptCommand::kClearBoardTimeout);
    EXPECT_FLOAT_EQ(parsed.commands[1].seconds, 30.0f);
}

TEST(ParseScript, AnEmptyScriptHasNothingToDo) {
    // The last text is a lone UTF-8 byte order mark, which must be skipped rather than read as an
    // unknown command.
    for (const char* text : {"", "\n\n", "# only a comment\n", "\xEF\xBB\xBF"}) {
        const ParsedScript parsed = ParseScript(text);
        EXPECT_FALSE(parsed.error);
        EXPECT_TRUE(parsed.commands.empty());
    }
}

// One malformed script with the line number and message fragment its error has to carry. Matching
// a fragment lets the rest of the wording change without touching the table.
struct BadLine {
    const char* text;
    int line;
    const char* message;  // a part of the message
};

// GoogleTest finds this by argument-dependent lookup and prints the script text for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.text; }

class ParseScriptFault : public testing::TestWithParam<BadLine> {};

TEST_P(ParseScriptFault, StopsAtTheLineWithAClearMessage) {
    const ParsedScript parsed = ParseScript(GetParam().text);
    // Everything below reads through error, so the test has to stop here if none was reported.
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(parsed.error->line, GetParam().line);
    EXPECT_NE(parsed.error->message.find(GetParam().message), std::string::npos) << parsed.error->message;
    // In the case "tap A\nfly away" the first line is valid, yet its command must be dropped as
    // well, so that a script runs either whole or not at all.
    EXPECT_TRUE(parsed.commands.empty()) << "nothing runs from a script with a fault";
    EXPECT_EQ(parsed.error->message.find('\n'), std::string::npos) << "a message is one line";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseScriptFault,
    testing::Values(BadLine{"tap A\nfly away", 2, "unknown command \"fly\""},
                    BadLine{"Tap A", 1, "not a script: the line does not start with a command (tap, card,"},
                    BadLine{"# a comment\n\nfly away", 3, "not a script"},
                    BadLine{"tap", 1, "tap needs one object path"},
                    BadLine{"tap Main Camera", 1, "not \"Main Camera\" (quote a text with spaces)"},
                    BadLine{"tap \"\"", 1, "the object path is empty"},
                    BadLine{"tap Canvas//Button", 1, "has an empty name in it"},
                    BadLine{"tap Canvas/", 1, "has an empty name in it"},
                    BadLine{"tap \"Main Camera", 1, "no closing \""},
                    BadLine{"card", 1, "card needs a board position"},
                    BadLine{"card -1", 1, "\"-1\" is not a board position"},
                    BadLine{"card two", 1, "\"two\" is not a board position"},
                    BadLine{"card 1 2", 1, "card takes a board position"},
                    BadLine{"card-pair 3", 1, "card-pair takes no argument"},
                    BadLine{"clear-board 0", 1, "a timeout of 0 s can never be met"},
                    BadLine{"clear-board 5 6", 1, "clear-board takes an optional timeout"},
                    BadLine{"key", 1, "key needs a key name"},
                    BadLine{"key f1", 1, "unknown key \"f1\""},
                    BadLine{"key !", 1, "unknown key \"!\""},
                    BadLine{"wait", 1, "wait needs a number of seconds"},
                    BadLine{"wait -0.5", 1, "a wait cannot be negative"},
                    BadLine{"wait soon", 1, "\"soon\" is not a number of seconds"},
                    BadLine{"wait 1s", 1, "\"1s\" is not a number of seconds"},
                    BadLine{"wait nan", 1, "\"nan\" is not a number of seconds"},
                    BadLine{"wait 1e9", 1, "more than an hour"},
                    BadLine{"wait \"1\\n2\"", 1, "wait: \"1\\n2\" is not a number of seconds"},
                    BadLine{"wait-until A", 1, "wait-until needs an object path, shown or hidden"},
                    BadLine{"wait-until A visible", 1, "\"visible\" is neither shown nor hidden"},
                    BadLine{"wait-until A shown 0", 1, "a timeout of 0 s can never be met"},
                    BadLine{"wait-until A shown 1 2", 1, "wait-until takes"},
                    BadLine{"wait-until \"\" shown", 1, "the object path is empty"},
                    BadLine{"wait-turn -3", 1, "a timeout cannot be negative"},
                    BadLine{"screenshot", 1, "screenshot needs a file name"},
                    BadLine{"screenshot menu.jpg", 1, "\"menu.jpg\" is not a file name ending in .png"},
                    BadLine{"screenshot shots/.png", 1, "is not a file name ending in .png"},
                    BadLine{"expect A", 1, "expect needs an object path and a text"},
                    BadLine{"expect-contains", 1, "expect-contains needs an object path and a text"},
                    BadLine{"expect /A text", 1, "has an empty name in it"},
                    BadLine{"quit now", 1, "quit takes no argument"}));

// A file given by mistake or by a trick (a password file, a key) is refused without a word of
// it in the message, which a log or a terminal would otherwise keep.
struct NotAScript {
    const char* name;
    std::string text;
    int line;
    std::vector<std::string> secrets;
};

void PrintTo(const NotAScript& c, std::ostream* os) { *os << c.name; }

class ParseScriptNotAScript : public testing::TestWithParam<NotAScript> {};

TEST_P(ParseScriptNotAScript, NamesTheLineAndQuotesNothingOfTheFile) {
    const ParsedScript parsed = ParseScript(GetParam().text);
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(parsed.error->line, GetParam().line);
    EXPECT_TRUE(parsed.error->message.starts_with("not a script")) << parsed.error->message;
    for (const std::string& secret : GetParam().secrets) {
        EXPECT_EQ(parsed.error->message.find(secret), std::string::npos) << parsed.error->message;
    }
    EXPECT_TRUE(parsed.commands.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, ParseScriptNotAScript,
    testing::Values(
        NotAScript{"PasswordFile", "root:$y$j9T$Zq0s3cretHash:19700:0:99999:7:::\ndaemon:*:19700:0:99999:7:::\n", 1,
                   {"root", "$y$", "s3cret", "19700"}},
        NotAScript{"NetrcFile", "machine example.org login ann password hunter2\n", 1,
                   {"machine", "example.org", "hunter2"}},
        NotAScript{"ShellScriptAfterItsFirstLine", "#!/bin/sh\nexport TOKEN=s3cret\n", 2, {"export", "TOKEN", "s3cret"}},
        NotAScript{"PrivateKey", "-----BEGIN PRIVATE KEY-----\nMIIEvQIBADANBgkqhkiG9w0BAQEFAASC\n", 1,
                   {"BEGIN", "PRIVATE", "MIIE"}},
        NotAScript{"QuotedFirstWord", "\"s3cret token\" tap A\n", 1, {"s3cret", "token"}},
        NotAScript{"CommandLikeWordWithItsCase", "Wait 1\n", 1, {"Wait"}},
        NotAScript{"BinaryBytes", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10) + "s3cret", 1, {"ELF", "s3cret"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf
