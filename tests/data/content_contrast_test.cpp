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

TEST_P(WordFaceContrastTest, MatchesTheReferenceRatio) {
    CardData card;
    card.wordColorBg = GetParam().background;
    card.wordColorForce = GetParam().force;
    card.wordColor = GetParam().word;
    EXPECT_NEAR(WordFaceContrast(card), GetParam().expected, 0.01);
}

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

}  // namespace
}  // namespace tf
