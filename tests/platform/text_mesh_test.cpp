/*
 * Checks how text in the world is sized and broken to fit its box. The first suite covers the font
 * size alone, given the extent of the text at size 1. The second runs the full layout with a
 * made-up width function, and compares the chosen lines while also checking that they stay inside
 * the box.
 */
#include "platform/text_mesh.h"

#include <gtest/gtest.h>

#include "platform/world.h"

#include <string>
#include <vector>

namespace tf {
namespace {

struct FitCase {
    const char* name;
    float fontSize;
    glm::vec2 boxSize;
    glm::vec2 unitExtent;  // the text's extent at size 1
    float expected;

    friend void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }
};

class TextMeshFitTest : public ::testing::TestWithParam<FitCase> {
protected:
    World world;
    // Refers to a component held by the world, so the world must be declared first and outlive it.
    TextMesh& text = world.CreateObject("Word").AddComponent<TextMesh>();
};

TEST_P(TextMeshFitTest, ShrinksToTheBoxButNeverGrows) {
    const FitCase& c = GetParam();
    text.fontSize = c.fontSize;
    text.boxSize = c.boxSize;
    float fitted = text.FittedFontSize(c.unitExtent);
    EXPECT_FLOAT_EQ(fitted, c.expected);
    EXPECT_LE(fitted * c.unitExtent.x, c.boxSize.x + 1e-6f) << "overflows the width";
    EXPECT_LE(fitted * c.unitExtent.y, c.boxSize.y + 1e-6f) << "overflows the height";
}

// The result is the smallest of the font size and the two ratios of box to extent.
// "TighterAxisWins" has 0.6 / 4 = 0.15 across and 0.3 / 1.5 = 0.2 down, so 0.15 wins. An extent of
// zero sets no limit and must not lead to a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextMeshFitTest,
    ::testing::Values(FitCase{"FitsAsIs", 0.1f, {1.0f, 0.5f}, {4.0f, 1.0f}, 0.1f},
                      FitCase{"LongWordShrinksToWidth", 0.1f, {0.8f, 0.5f}, {16.0f, 1.0f}, 0.05f},
                      FitCase{"TallTextShrinksToHeight", 0.1f, {1.0f, 0.15f}, {2.0f, 3.0f}, 0.05f},
                      FitCase{"TighterAxisWins", 0.2f, {0.6f, 0.3f}, {4.0f, 1.5f}, 0.15f},
                      FitCase{"EmptyTextKeepsItsSize", 0.1f, {1.0f, 0.5f}, {0.0f, 0.0f}, 0.1f},
                      FitCase{"BoxOfNothingShowsNothing", 0.1f, {0.0f, 0.5f}, {4.0f, 1.0f}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });


// Every codepoint is half a unit wide at size 1, so a line of n letters is n / 2 wide.
float HalfPerLetter(const std::string& line) {
    float width = 0.0f;
    // UTF-8 continuation bytes have the top bits 10 and add no width, so "é" counts as one letter
    // although it takes two bytes.
    for (unsigned char c : line) width += (c & 0xC0) == 0x80 ? 0.0f : 0.5f;
    return width;
}

struct WrapCase {
    const char* name;
    const char* text;
    int maxLines;
    float minFontSize;
    std::vector<std::string> lines;

    friend void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }
};

class TextMeshWrapTest : public ::testing::TestWithParam<WrapCase> {
protected:
    World world;
    TextMesh& text = world.CreateObject("Word").AddComponent<TextMesh>();
};

// A box 5 units wide and 3 high, the size 1 at most: ten letters a line at full size.
TEST_P(TextMeshWrapTest, BreaksWhereTheTextDrawsLargestAndNeverPastTheBox) {
    const WrapCase& c = GetParam();
    text.text = c.text;
    text.fontSize = 1.0f;
    text.boxSize = {5.0f, 3.0f};
    text.maxLines = c.maxLines;
    text.minFontSize = c.minFontSize;
    // Widths are measured at size 1 and scaled afterwards, which is why the checks below multiply
    // by the chosen size.
    const TextMeshLines laid = text.Layout(HalfPerLetter);
    EXPECT_EQ(laid.lines, c.lines);
    for (const std::string& line : laid.lines) EXPECT_LE(HalfPerLetter(line) * laid.size, 5.0f + 1e-5f) << line;
    // Each line is as tall as the font size, so three lines at size 1 just fill the box.
    EXPECT_LE(static_cast<float>(laid.lines.size()) * laid.size, 3.0f + 1e-5f);
}

// "Bonhomme de neige blanc" reaches 5 / 5.5 = 0.91 on two lines and 1.0 on three, too small a gain
// for another line; "Soucoupe volante verte" goes from 0.77 to 1.0 and takes it. "Extraterrestre"
// fits whole at 5 / 7 = 0.71, so a minimum of 0.7 keeps it together and 0.8 splits it. With a
// single line allowed the text shrinks below the minimum, to about 0.53, rather than break.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextMeshWrapTest,
    ::testing::Values(
        WrapCase{"ShortStaysOnOneLine", "Ice cream", 3, 0.0f, {"Ice cream"}},
        WrapCase{"OneLineAllowedShrinks", "Antenne parabolique", 1, 0.9f, {"Antenne parabolique"}},
        WrapCase{"WrapsAtTheSpace", "Antenne parabolique", 3, 0.0f, {"Antenne", "parabolique"}},
        WrapCase{"ThreeWordsTakeTheBalancedBreaks", "Camion de pompiers", 3, 0.0f, {"Camion de", "pompiers"}},
        WrapCase{"TwoLinesUnlessThreeDrawClearlyLarger", "Bonhomme de neige blanc", 3, 0.0f,
                 {"Bonhomme de", "neige blanc"}},
        WrapCase{"ThreeLinesWhenTheyDrawClearlyLarger", "Soucoupe volante verte", 3, 0.0f,
                 {"Soucoupe", "volante", "verte"}},
        WrapCase{"AHyphenIsABreakThatStays", "Poisson-globe-lune", 3, 0.0f, {"Poisson-", "globe-lune"}},
        WrapCase{"ALongWordKeepsWholeAboveTheMinimum", "Extraterrestre", 3, 0.7f, {"Extraterrestre"}},
        WrapCase{"ALongWordSplitsBelowTheMinimum", "Extraterrestre", 3, 0.8f, {"Extrate-", "rrestre"}},
        WrapCase{"SplitsBetweenSyllablesRatherThanEvenly", "Strawberryjam", 3, 0.8f, {"Straw-", "berryjam"}},
        WrapCase{"AccentsCountAsOneLetter", "Hélicoptère", 3, 0.95f, {"Héli-", "coptère"}},
        WrapCase{"EmptyStaysEmpty", "", 3, 0.5f, {""}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf
