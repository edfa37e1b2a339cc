/*
 * Checks the parser that turns CSV text into a table of translations, and the UTF-8 check beside
 * it. Good inputs must give exactly the expected entries, and bad ones must give no table and one
 * exact message. Both groups are tables of named cases run through a single test body each, with
 * the name used as the test's suffix.
 */
#include <gtest/gtest.h>

#include "platform/string_table_csv.h"

namespace tf {
namespace {

using Entries = std::map<std::string, std::vector<std::string>, std::less<>>;

struct GoodCsv {
    const char* name;
    std::string text;
    Entries expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the struct's namespace; without it
// a failing case would be printed in a less readable form.
void PrintTo(const GoodCsv& c, std::ostream* os) { *os << c.name; }

class GoodCsvTest : public testing::TestWithParam<GoodCsv> {};

TEST_P(GoodCsvTest, ReadsEveryEntry) {
    std::string error;
    const std::optional<StringTable> table = ParseStringTableCsv("cards", GetParam().text, &error);
    // A fatal check, because the lines below dereference the table.
    ASSERT_TRUE(table.has_value()) << error;
    EXPECT_EQ(table->name, "cards");
    EXPECT_EQ(table->entries, GetParam().expected);
}

const std::string kHead = "key,English,French,Spanish\n";

// Inside quotes a doubled quote stands for one, so the field made of four quotes reads as a single
// quote mark. A CRLF within quotes becomes LF. Blank lines are skipped, but "a,,," is a real row
// with three empty texts. The last row needs no line break after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoodCsvTest,
    testing::Values(
        GoodCsv{"Plain", kHead + "cat,Cat,Chat,Gato\ndog,Dog,Chien,Perro\n",
                {{"cat", {"Cat", "Chat", "Gato"}}, {"dog", {"Dog", "Chien", "Perro"}}}},
        GoodCsv{"CrLf", "key,English,French,Spanish\r\ncat,Cat,Chat,Gato\r\n", {{"cat", {"Cat", "Chat", "Gato"}}}},
        GoodCsv{"ByteOrderMark", "\xEF\xBB\xBF" + kHead + "cat,Cat,Chat,Gato", {{"cat", {"Cat", "Chat", "Gato"}}}},
        GoodCsv{"QuotedComma", kHead + "hi,\"Hello, you\",\"Salut, toi\",\"Hola, tú\"\n",
                {{"hi", {"Hello, you", "Salut, toi", "Hola, tú"}}}},
        GoodCsv{"DoubledQuotes", kHead + "q,\"Say \"\"hi\"\"\",\"\"\"\",x\n", {{"q", {"Say \"hi\"", "\"", "x"}}}},
        GoodCsv{"LineBreaksInQuotesReadAsLf", kHead + "two,\"a\nb\",\"c\r\nd\",e\n",
                {{"two", {"a\nb", "c\nd", "e"}}}},
        GoodCsv{"BlankLinesAndEmptyTexts", kHead + "\na,,,\n\n", {{"a", {"", "", ""}}}},
        GoodCsv{"HeaderOnly", kHead, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCsv {
    const char* name;
    std::string text;
    std::string error;
};

void PrintTo(const BadCsv& c, std::ostream* os) { *os << c.name; }

class BadCsvTest : public testing::TestWithParam<BadCsv> {};

TEST_P(BadCsvTest, IsRefusedNamingTheLine) {
    std::string error;
    EXPECT_FALSE(ParseStringTableCsv("cards", GetParam().text, &error).has_value());
    // The whole message is compared, so any change to its wording or line number has to be made
    // here too.
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCsvTest,
    testing::Values(
        BadCsv{"Empty", "", "line 1: missing header row \"key,English,French,Spanish\""},
        BadCsv{"HeaderOutOfOrder", "key,English,Spanish,French\n",
               "line 1: header must be \"key,English,French,Spanish\", found \"key,English,Spanish,French\""},
        BadCsv{"HeaderWithExtraColumn", "key,English,French,Spanish,German\n",
               "line 1: header must be \"key,English,French,Spanish\", found "
               "\"key,English,French,Spanish,German\""},
        BadCsv{"RowWithThreeFields", kHead + "a,A,A,A\nb,B,B\n",
               "line 3: expected 4 fields (key,English,French,Spanish), found 3"},
        BadCsv{"RowWithFiveFields", kHead + "a,A,A,A,A\n",
               "line 2: expected 4 fields (key,English,French,Spanish), found 5"},
        BadCsv{"DuplicateKey", kHead + "a,A,A,A\nb,B,B,B\na,C,C,C\n",
               "line 4: duplicate key \"a\" (first on line 2)"},
        BadCsv{"EmptyKey", kHead + ",A,A,A\n", "line 2: empty key"},
        BadCsv{"InvalidByte", kHead + "a,A,A,A\nb,\xFF,B,B\n",
               "line 3: entry \"b\": English text is not valid UTF-8 (\"\\xFF\")"},
        BadCsv{"OverlongSlash", kHead + "a,\xC0\xAF,A,A\n",
               "line 2: entry \"a\": English text is not valid UTF-8 (\"\\xC0\\xAF\")"},
        BadCsv{"Surrogate", kHead + "a,\xED\xA0\x80,A,A\n",
               "line 2: entry \"a\": English text is not valid UTF-8 (\"\\xED\\xA0\\x80\")"},
        BadCsv{"TruncatedAtEnd", kHead + "a,A,A,\xC3",
               "line 2: entry \"a\": Spanish text is not valid UTF-8 (\"\\xC3\")"},
        BadCsv{"KeyNotUtf8", kHead + "caf\xE9,A,A,A\n", "line 2: key \"caf\\xE9\" is not valid UTF-8"},
        BadCsv{"HeaderNotUtf8", "key,English,Fran\xE7" "ais,Spanish\n",
               "line 1: header must be \"key,English,French,Spanish\", found \"key,English,Fran\\xE7" "ais,Spanish\""},
        // A quoted line break in a key must not split the message over two lines.
        BadCsv{"DuplicateKeyWithBreak", kHead + "\"a\nb\",A,A,A\n\"a\nb\",B,B,B\n",
               "line 4: duplicate key \"a b\" (first on line 2)"},
        BadCsv{"UnclosedQuote", kHead + "a,\"A,A,A\nb,B,B,B\n", "line 2: quoted field is never closed"},
        BadCsv{"TextAfterClosingQuote", kHead + "a,\"A\"x,A,A\n",
               "line 2: unexpected text after a closing quote"},
        BadCsv{"LinesCountedThroughQuotedBreaks", kHead + "a,\"A\nA\",A,A\nb,B\n",
               "line 4: expected 4 fields (key,English,French,Spanish), found 2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8, AcceptsEveryWellFormedLengthAndRejectsMalformedOnes) {
    EXPECT_TRUE(IsValidUtf8("plain"));
    // Covers the longer forms: two bytes for ñ, three for €, four for the emoji.
    EXPECT_TRUE(IsValidUtf8("Espa\xC3\xB1ol \xE2\x82\xAC \xF0\x9F\x90\xB1"));
    EXPECT_FALSE(IsValidUtf8("\x80"));                 // lone continuation byte
    // These three bytes would decode to "/", which has a one-byte form; a longer spelling of the
    // same character is refused.
    EXPECT_FALSE(IsValidUtf8("\xE0\x80\xAF"));         // overlong three-byte form
    // Decodes to U+110000, the first value beyond the Unicode range.
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));     // past U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\xE2\x82"));             // cut short
}

}  // namespace
}  // namespace tf
