/*
 * Pins down exact results for Base64, fixed-point formatting, digit splitting and number parsing.
 * Most tests walk a table of inputs and expected results, and stream the input into the failure
 * message to identify the row. Decoding and parsing signal bad input with an empty optional, so
 * those functions also have tables of text to refuse. The float parsing tests share a fixture that
 * swaps the process-wide locale for the length of one test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>

#include "platform/text.h"

namespace tf {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

struct Base64Case {
    std::string_view bytes;
    std::string_view text;
};

// The RFC 4648 test vectors cover every padding length.
TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const Base64Case cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                                {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
                                {"foobar", "Zm9vYmFy"}};
    for (const Base64Case& c : cases) {
        EXPECT_EQ(Base64Encode(Bytes(c.bytes)), c.text) << c.bytes;
        EXPECT_EQ(Base64Decode(c.text), Bytes(c.bytes)) << c.text;
    }
}

TEST(Base64, UsesPlusAndSlashAndRoundTripsEveryByte) {
    // The 24 bits regroup in sixes as 62, 63, 62, 63, the two values whose characters differ
    // between Base64 alphabets.
    EXPECT_EQ(Base64Encode(std::vector<std::uint8_t>{0xFB, 0xFF, 0xBF}), "+/+/");
    // 256 is 85 groups of three and one byte over, so the round trip also goes through a padded
    // last group.
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
}

// Non-canonical text (set bits that padding drops) is rejected too: we only ever write canonical.
TEST(Base64, RejectsMalformedText) {
    // In "Zh==" the h is 33, binary 100001, and its low four bits must be zero because only one
    // byte is encoded; "Zm9=" breaks the same rule in its last two bits. The "-" and "_" rows keep
    // the URL alphabet out, and \xC3 is a byte that is negative where char is signed, so it must
    // not index a table unchecked.
    const std::string_view cases[] = {
        "Zg=",       "Zg",       "Zm9vY",   "Z===",     "====",     "=Zm8",    "Zm=8",
        "Zg==Zg==",  "Zm9v\n",   "Zm 9v",   "Zm9-",     "Zm9_",     "Zm9\xC3", "Zh==",
        "Zm9=",      "Zm8=Zm8=", "AQ=A",    "A",
    };
    for (const std::string_view text : cases) EXPECT_EQ(Base64Decode(text), std::nullopt) << text;
}

struct FormatCase {
    float value;
    std::string_view f0;
    std::string_view f2;
};

TEST(FormatFixed, RoundsToTheNearestWithMidpointsAwayFromZero) {
    // Halves and eighths are exact in binary, so 2.5 and 0.125 are true midpoints; rounding half
    // to even would give "2" and "0.12" instead. In 99.995f, which is stored slightly above its
    // spelling, the carry has to run through to a new leading digit.
    const FormatCase cases[] = {
        {12.6f, "13", "12.60"},     {65.237f, "65", "65.24"},   {0.5f, "1", "0.50"},
        {-0.5f, "-1", "-0.50"},     {2.5f, "3", "2.50"},        {1.5f, "2", "1.50"},
        {0.125f, "0", "0.13"},      {-0.125f, "0", "-0.13"},   {0.0f, "0", "0.00"},
        {1234567.0f, "1234567", "1234567.00"},                  {-7.994f, "-8", "-7.99"},
        {0.375f, "0", "0.38"},      {99.995f, "100", "100.00"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatF0(c.value), c.f0) << c.value;
        EXPECT_EQ(FormatF2(c.value), c.f2) << c.value;
    }
}

// 2.675f is really 2.67499995..., so the exact value decides, not its decimal spelling.
TEST(FormatFixed, RoundsTheFloatsExactValue) {
    EXPECT_EQ(FormatF2(2.675f), "2.67");
    EXPECT_EQ(FormatF2(1.005f), "1.00");
}

TEST(FormatFixed, NeverPrintsNegativeZero) {
    for (const float value : {-0.0f, -0.4f, -0.49f, -1e-30f}) EXPECT_EQ(FormatF0(value), "0") << value;
    for (const float value : {-0.0f, -0.001f, -0.004999f, -1e-30f}) EXPECT_EQ(FormatF2(value), "0.00") << value;
    // The sign is dropped only when the printed digits are all zero; here a 1 remains, so it
    // stays.
    EXPECT_EQ(FormatF2(-0.006f), "-0.01");
}

TEST(FormatFixed, KeepsLargeValuesWhole) {
    const float largest = std::numeric_limits<float>::max();
    // 2^24 + 1 has no float, so the literal has already become 16777216 before the call.
    EXPECT_EQ(FormatF0(16777217.0f), "16777216");
    EXPECT_EQ(FormatF2(largest), FormatF0(largest) + ".00");
    // The largest float is about 3.4e38, which is 39 digits and far beyond a 64-bit integer.
    EXPECT_EQ(FormatF0(largest).size(), 39u);
}

struct SplitCase {
    std::string_view text;
    std::vector<std::string> pieces;
};

TEST(SplitNonDigits, MatchesARegexSplitOnRunsOfNonDigits) {
    // A run of non-digits is one separator, so n runs give n + 1 pieces, with an empty piece where
    // the text starts or ends with a run. The last literal is written in two parts because a 9
    // straight after \xA9 would be read as part of the hex escape.
    const SplitCase cases[] = {
        {"a12b3", {"", "12", "3"}},   {"12", {"12"}},       {"12ab", {"12", ""}},
        {"", {""}},                    {"abc", {"", ""}},    {"card_07b12", {"", "07", "12"}},
        {"1-2", {"1", "2"}},           {"1--__2", {"1", "2"}},
        {"x1y", {"", "1", ""}},        {"caf\xC3\xA9" "9", {"", "9"}},
    };
    for (const SplitCase& c : cases) EXPECT_EQ(SplitNonDigits(c.text), c.pieces) << c.text;
}

struct ParseCase {
    std::string_view text;
    std::optional<std::int32_t> value;
};

TEST(ParseInt32, AcceptsSignedDecimalsWithinRange) {
    // Leading zeros mean neither octal nor overflow: the value is limited, not the number of
    // digits. The minimum has a magnitude one above the maximum, so it cannot be read as a
    // positive int32 and then negated.
    const ParseCase cases[] = {
        {"0", 0},       {"07", 7},       {"+12", 12},   {"-12", -12},
        {"-0", 0},      {"2147483647", 2147483647},     {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"0002147483647", 2147483647},
    };
    for (const ParseCase& c : cases) EXPECT_EQ(ParseInt32(c.text), c.value) << c.text;
}

TEST(ParseInt32, RejectsEverythingElse) {
    // The long rows are one past each limit, and a number too big even for 64 bits, which must not
    // wrap round into range.
    const std::string_view cases[] = {
        "",   "+",    "-",     "+-1",   "--1",        "1a",         "a1",          " 1",
        "1 ", "1.0",  "0x10",  "1e3",   "2147483648", "-2147483649", "99999999999999999999",
    };
    for (const std::string_view text : cases) EXPECT_EQ(ParseInt32(text), std::nullopt) << text;
}

struct FloatCase {
    std::string_view text;
    float value;
};

// A locale that writes numbers the way much of Europe does, to show the reader ignores it.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 asks for groups of three digits; it is a count, not the text "3".
    std::string do_grouping() const override { return "\3"; }
};

class ParseFloatTest : public ::testing::Test {
protected:
    // The new locale owns the facet and deletes it, so there is no delete here. The global setter
    // returns the locale it replaced, which is kept for TearDown.
    void SetUp() override { saved_ = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals)); }
    // The global locale outlives the test, so leaving it changed would affect tests that run later
    // in the process.
    void TearDown() override { std::locale::global(saved_); }

private:
    std::locale saved_;
};

TEST_F(ParseFloatTest, ReadsDecimalsWithAPointWhateverTheLocale) {
    // Values are compared exactly, so "0.1" must give the very float that the compiler gives for
    // 0.1f.
    const FloatCase cases[] = {
        {"0", 0.0f},      {"12", 12.0f},   {"1.5", 1.5f},   {"-0.25", -0.25f}, {".5", 0.5f},
        {"5.", 5.0f},     {"007.50", 7.5f}, {"0.1", 0.1f},  {"1e3", 1000.0f},  {"2.5E-1", 0.25f},
        {"1e+2", 100.0f}, {"1234.5", 1234.5f}, {"3.4e38", 3.4e38f},
    };
    for (const FloatCase& c : cases) EXPECT_EQ(ParseFloat(c.text), c.value) << c.text;
}

TEST_F(ParseFloatTest, RejectsEverythingElse) {
    // "1,5" and "1.234,5" are well formed in the installed locale and still must fail. A leading
    // plus is refused here although ParseInt32 takes it, and 1e39 fails because it is beyond the
    // float range.
    const std::string_view cases[] = {
        "",     ".",    "-",    "+1",   "--1",   "1..2", "1.2.3", "1,5",  "1.234,5", " 1",  "1 ",
        "1e",   "1e+",  "e3",   "1f",   "0x10",  "inf",  "-inf",  "nan",  "1e39",    "-1e39", "1.5px",
    };
    for (const std::string_view text : cases) EXPECT_EQ(ParseFloat(text), std::nullopt) << text;
}

}  // namespace
}  // namespace tf
