/*
 * Checks the contrast ratios used to judge whether text can be read. One table covers the word on
 * a card, where translucent colours are first blended with what lies behind them. The other covers
 * interface text, where the ratio is held against a minimum that depends on weight and size. Each
 * table drives one parameterised test.
 */
#include <gtest/gtest.h>

#include "data/content_loader.h"

namespace tf {
namespace {

struct ContrastCase {
    const char* name;
    Color background;
    bool force;
    Color word;
    double expected;
};

void PrintTo(const ContrastCase& c, std::ostream* os) { *os << c.name; }

class WordFaceContrastTest : public testing::TestWithParam<ContrastCase> {};

// A clear face lets the white card through, and black at two thirds over white gives a grey of
// 1/3. An unforced word on a white face is that same grey, which is why both cases expect 7.46.
// The tolerance fits references given to two decimals.
TEST_P(WordFaceContrastTest, MatchesTheReferenceRatio) {
    CardData card;
    card.wordColorBg = GetParam().background;
    card.wordColorForce = GetParam().force;
    card.wordColor = GetParam().word;
    EXPECT_NEAR(WordFaceContrast(card), GetParam().expected, 0.01);
}

// 0x77 is 119, so each channel is 119 / 255, about 0.467.
const float kGrey77 = 0x77 / 255.0f;

// Reference ratios of the WCAG definition, and the two ways a word face can be translucent.
const ContrastCase kContrastCases[] = {
    {"BlackOnWhite", Color::White(), true, Color::Black(), 21.0},
    {"WhiteOnWhite", Color::White(), true, Color::White(), 1.0},
    {"Grey77OnWhiteJustMissesAA", Color::White(), true, {kGrey77, kGrey77, kGrey77, 1.0f}, 4.48},
    {"WhiteOnGrey77IsTheSame", {kGrey77, kGrey77, kGrey77, 1.0f}, true, Color::White(), 4.48},
    // The default clear face: the white card shows through, the word is black at two thirds.
    {"DefaultClearFace", Color::Clear(), false, Color::Black(), 7.46},
    {"HalfClearWordOnWhiteIsGrey", Color::White(), true, {0.0f, 0.0f, 0.0f, 0.5f}, 3.98},
    {"DerivedWordOnWhite", Color::White(), false, Color::Black(), 7.46},
};

INSTANTIATE_TEST_SUITE_P(Cases, WordFaceContrastTest, testing::ValuesIn(kContrastCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Interface text: the colour over what is behind it, and the floor its weight and size set.
struct TextCase {
    const char* name;
    Color text;
    Color behind;
    bool bold;
    float size;
    bool reads;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class InterfaceTextContrastTest : public testing::TestWithParam<TextCase> {};

// Compares the verdict in both directions, so a floor that is too low fails as surely as one that
// is too high.
TEST_P(InterfaceTextContrastTest, MeetsTheFloorOfItsSizeOrNot) {
    const TextCase& c = GetParam();
    EXPECT_EQ(TextContrast(c.text, c.behind) >= MinTextContrast(c.bold, c.size), c.reads);
}

constexpr Color Rgb(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// Three cases share one orange on white, whose ratio lies between 3 and 4.5, so only the floor
// decides: bold passes at 24 but not at 22, and regular fails even at 40.
const TextCase kTextCases[] = {
    {"WhiteOnOrangeButtonFails", Color::White(), Rgb(0xFF8A3D), true, 28.0f, false},
    {"DeepBlueOnOrangeButtonReads", Rgb(0x1F3A5F), Rgb(0xFF8A3D), false, 14.0f, true},
    {"AmberOnSkyFails", Rgb(0xE69F00), Rgb(0x7EC8F8), true, 28.0f, false},
    {"DarkAmberOnWhiteReads", Rgb(0xA65F00), Color::White(), false, 16.0f, true},
    {"BoldLargeNeedsOnlyThree", Rgb(0xE8590C), Color::White(), true, 24.0f, true},
    {"BoldSmallerNeedsFourAndAHalf", Rgb(0xE8590C), Color::White(), true, 22.0f, false},
    {"RegularLargeNeedsFourAndAHalf", Rgb(0xE8590C), Color::White(), false, 40.0f, false},
    {"TranslucentTextFadesIntoItsBackground", Rgb(0x1F3A5F, 0.3f), Color::White(), false, 22.0f, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, InterfaceTextContrastTest, testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf
