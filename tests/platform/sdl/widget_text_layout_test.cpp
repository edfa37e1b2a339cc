#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/widget_text_layout.h"
#include "platform/ui/rich_text.h"

namespace tf {
namespace {

// Every glyph is half the size wide (bold ones 0.6), ascent 0.8 and descent 0.2 of the size.
class FixedMeasurer final : public TextMeasurer {
public:
    // The codepoint is ignored, so width depends on size and weight alone: 5 px for a regular
    // glyph at size 10, 6 px for a bold one.
    float Advance(const TextStyle& style, char32_t) const override { return style.size * (style.bold ? 0.6f : 0.5f); }
    float Ascent(const TextStyle& style) const override { return style.size * 0.8f; }
    float Descent(const TextStyle& style) const override { return style.size * 0.2f; }
};

std::vector<TextRun> Plain(const std::string& text, float size = 10.0f) { return {TextRun{text, false, size}}; }

// The text of each line, rebuilt from the placed pieces of a one-run text.
std::vector<std::string> Lines(const std::vector<TextRun>& runs, const TextLayout& layout) {
    std::vector<std::string> lines;
    float lastY = -1e9f;
    for (const PlacedText& piece : layout.pieces) {
        // Offsets count bytes, not letters, so they index the run's string directly even when it
        // holds multi-byte characters.
        const std::string text = runs[piece.run].text.substr(piece.begin, piece.end - piece.begin);
        // A change of y starts a new line. This holds for runs of one size; mixed sizes on one
        // line have different tops and would be split here. A line without any piece gets no
        // entry.
        if (lines.empty() || piece.position.y != lastY) {
            lines.push_back(text);
        } else {
            lines.back() += text;
        }
        lastY = piece.position.y;
    }
    return lines;
}

const FixedMeasurer kMeasure;

struct BreakCase {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;
};

class TextBreakTest : public testing::TestWithParam<BreakCase> {};

TEST_P(TextBreakTest, BreaksWhereTheWidthEnds) {
    const BreakCase& c = GetParam();
    const auto runs = Plain(c.text);
    // Glyphs are 5 px wide: a width of 50 holds ten of them.
    const TextLayout layout = LayoutText(runs, 1.0f, kMeasure, {c.width, 100.0f}, TextAnchor::UpperLeft);
    EXPECT_EQ(Lines(runs, layout), c.lines);
    EXPECT_EQ(layout.lineCount, static_cast<int>(c.lines.size()));
}

// At 5 px a glyph, "one two three" is 65 px and breaks after "one two" (35 px) in a width of 50.
// "Oui Super" alone is 45 px, over 40, so "Super", its no-break space and "!" move down together
// as 35 px. A width of 25 holds five letters, cutting the twelve-letter word into 5, 5 and 2. A
// width of zero turns wrapping off instead of breaking after each letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextBreakTest,
    testing::Values(BreakCase{"FitsOnOneLine", "one two", 50.0f, {"one two"}},
                    BreakCase{"WrapsAtTheLastSpaceThatFits", "one two three", 50.0f, {"one two", "three"}},
                    BreakCase{"DropsTheSpacesAtAWrap", "one    two", 30.0f, {"one", "two"}},
                    BreakCase{"HardBreakAlwaysBreaks", "a\nb", 500.0f, {"a", "b"}},
                    BreakCase{"NoBreakSpaceHoldsWordsTogether", "Oui Super\xC2\xA0!", 40.0f, {"Oui", "Super\xC2\xA0!"}},
                    BreakCase{"OverlongWordSplitsBetweenLetters", "abcdefghijkl", 25.0f, {"abcde", "fghij", "kl"}},
                    BreakCase{"NoWidthMeansNoWrapping", "one two three", 0.0f, {"one two three"}}),
    [](const testing::TestParamInfo<BreakCase>& info) { return info.param.name; });

TEST(TextLayoutTest, AlignsEachLineAndTheBlockInTheRect) {
    const auto runs = Plain("ab\nabcd");  // lines 10 px and 20 px wide, 10 px tall each
    const TextLayout centre = LayoutText(runs, 1.0f, kMeasure, {100.0f, 60.0f}, TextAnchor::MiddleCenter);
    ASSERT_EQ(centre.pieces.size(), 2u);
    // Each line is centred by its own width, (100 - 10) / 2 = 45 and (100 - 20) / 2 = 40, while
    // the 20 px block is centred as a whole: (60 - 20) / 2 = 20.
    EXPECT_FLOAT_EQ(centre.pieces[0].position.x, 45.0f);
    EXPECT_FLOAT_EQ(centre.pieces[1].position.x, 40.0f);
    EXPECT_FLOAT_EQ(centre.pieces[0].position.y, 20.0f);
    EXPECT_FLOAT_EQ(centre.pieces[1].position.y, 30.0f);

    const TextLayout lowerRight = LayoutText(runs, 1.0f, kMeasure, {100.0f, 60.0f}, TextAnchor::LowerRight);
    EXPECT_FLOAT_EQ(lowerRight.pieces[0].position.x, 90.0f);
    // The block ends at the rect's bottom, so the second line's top is 60 - 10 = 50.
    EXPECT_FLOAT_EQ(lowerRight.pieces[1].position.y, 50.0f);
}

TEST(TextLayoutTest, TrailingSpacesDoNotShiftCentredText) {
    const auto runs = Plain("ab   ");
    const TextLayout layout = LayoutText(runs, 1.0f, kMeasure, {100.0f, 10.0f}, TextAnchor::UpperCenter);
    ASSERT_EQ(layout.pieces.size(), 1u);
    // Only "ab" counts, 10 px wide; with the three spaces the line would be 25 px and start at
    // 37.5.
    EXPECT_FLOAT_EQ(layout.pieces[0].position.x, 45.0f);
}

TEST(TextLayoutTest, RunsOfOneLineShareABaselineAndScaleWithTheCanvas) {
    // "Level <size=20>12</size>" at a canvas scale of 2: a 20 px and a 40 px run on one line.
    const std::vector<TextRun> runs{{"Lv ", false, 10.0f}, {"12", true, 20.0f}};
    const TextLayout layout = LayoutText(runs, 2.0f, kMeasure, {400.0f, 100.0f}, TextAnchor::UpperLeft);
    ASSERT_EQ(layout.pieces.size(), 2u);
    // Baseline at the taller run's ascent (32); the small run's top sits 16 above it.
    EXPECT_FLOAT_EQ(layout.pieces[0].position.y, 32.0f - 16.0f);
    EXPECT_FLOAT_EQ(layout.pieces[1].position.y, 0.0f);
    // The space ending the first run keeps its width here, because more text follows it on the
    // line: three glyphs of 10 px.
    EXPECT_FLOAT_EQ(layout.pieces[1].position.x, 3 * 10.0f);
    EXPECT_FLOAT_EQ(layout.pieces[1].width, 2 * 24.0f);
    // The line height comes from the taller run, ascent 32 plus descent 8.
    EXPECT_FLOAT_EQ(layout.size.y, 40.0f);
}

TEST(TextLayoutTest, AWordAcrossRunsWrapsAsOneWord) {
    const std::vector<TextRun> runs{{"aa bb", false, 10.0f}, {"cc", true, 10.0f}};
    // "aa bb" is 25 px and would fit in 30 by itself; the bold "cc" joined to it brings the line
    // to 37 px. The break must therefore look past the end of the run before settling.
    const TextLayout layout = LayoutText(runs, 1.0f, kMeasure, {30.0f, 100.0f}, TextAnchor::UpperLeft);
    // "bbcc" is 22 px: it moves to the second line whole.
    ASSERT_EQ(layout.lineCount, 2);
    // The bold piece follows "bb" on the second line, two glyphs of 5 px in.
    EXPECT_FLOAT_EQ(layout.pieces.back().position.x, 10.0f);
    EXPECT_GT(layout.pieces.back().position.y, 0.0f);
}

TEST(TextLayoutTest, EmptyLinesKeepTheirHeight) {
    const TextLayout layout = LayoutText(Plain("a\n\nb"), 1.0f, kMeasure, {100.0f, 100.0f}, TextAnchor::UpperLeft);
    EXPECT_EQ(layout.lineCount, 3);
    // The blank line takes its own 10 px, which puts "b" at 20 rather than 10.
    EXPECT_FLOAT_EQ(layout.pieces.back().position.y, 20.0f);
}

TEST(TextLayoutTest, DecodesUtf8AndReplacesMalformedBytes) {
    struct Case {
        std::string text;
        std::vector<char32_t> codepoints;
    };
    const Case cases[] = {
        {"a\xC3\xA9\xC5\x93\xE2\x82\xAC", {U'a', 0xE9, 0x153, 0x20AC}},  // a é œ €
        {"\xC3", {0xFFFD}},                                              // cut short
        {"\xC3\x28", {0xFFFD, U'('}},                                    // bad continuation
        {"\xC0\xAF", {0xFFFD}},                                          // overlong
        {"\xED\xA0\x80", {0xFFFD}},                                      // surrogate
    };
    for (const Case& c : cases) {
        std::vector<char32_t> decoded;
        // NextCodepoint moves the offset itself, so the loop ends only if each call consumes at
        // least one byte. A malformed sequence yields one replacement mark, yet the "(" after a
        // cut lead byte is still read as a letter.
        for (std::size_t at = 0; at < c.text.size();) decoded.push_back(NextCodepoint(c.text, at));
        EXPECT_EQ(decoded, c.codepoints) << c.text;
    }
}

}  // namespace
}  // namespace tf
