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
    EXPECT_EQ(Log::Entries().front().text, std::to_string(written - Log::kMaxEntries));
    EXPECT_EQ(Log::Errors().back(), std::to_string(written - 1));
    Log::Clear();
    EXPECT_TRUE(Log::Entries().empty());
}

}  // namespace
}  // namespace tf
