/*
 * Checks how Log stores messages: filtering by severity, dropping the oldest entries beyond a cap,
 * and rewriting text into one bounded printable line. Log's state is static, so the exact counts
 * here need an empty log at the start of each test.
 */
#include <gtest/gtest.h>

#include "support/quiet_log.h"

#include <string>

#include "platform/log.h"

namespace tf {
namespace {

class LogTest : public ::testing::Test {
protected:
    test::QuietLog quietLog_;
};

TEST_F(LogTest, ErrorsListsOnlyErrorsOldestFirst) {
    Log::Info("loaded");
    Log::Error("first");
    Log::Warning("slow");
    Log::Error("second");
    EXPECT_EQ(Log::Errors(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(Log::Entries().size(), 4u);
}

TEST_F(LogTest, KeepsOnlyTheNewestEntries) {
    const std::size_t written = Log::kMaxEntries + 250;
    for (std::size_t i = 0; i < written; ++i) Log::Error(std::to_string(i));
    ASSERT_EQ(Log::Entries().size(), Log::kMaxEntries);
    // With 250 messages over the cap, numbers 0 to 249 are dropped and the oldest one kept is 250.
    EXPECT_EQ(Log::Entries().front().text, std::to_string(written - Log::kMaxEntries));
    EXPECT_EQ(Log::Errors().back(), std::to_string(written - 1));
    Log::Clear();
    EXPECT_TRUE(Log::Entries().empty());
}

// File names and file text reach messages; a terminal must show them, not act on them.
TEST_F(LogTest, WritesEveryMessageAsOneShortPrintableLine) {
    struct Case {
        std::string message;
        std::string logged;
    };
    // A line break or tab becomes one space, other control bytes and invalid UTF-8 become escapes,
    // and valid accented text stays. Of 5000 bytes, 400 are kept and 4600 counted.
    const Case cases[] = {
        {"clear \x1b[2J\x1b]0;title\x07 here", "clear \\x1B[2J\\x1B]0;title\\x07 here"},
        {"two\nlines\r\tand DEL\x7f", "two lines  and DEL\\x7F"},
        {"C1 \xc2\x9b" "31m and \xff", "C1 \\u009B31m and \\xFF"},
        {"caf\xc3\xa9 \xc2\xa0", "caf\xc3\xa9 \xc2\xa0"},
        {std::string(5000, 'x'), std::string(400, 'x') + "... (4600 more bytes)"},
    };
    for (const Case& c : cases) {
        Log::Error(c.message);
        EXPECT_EQ(Log::Errors().back(), c.logged);
    }
}

}  // namespace
}  // namespace tf
