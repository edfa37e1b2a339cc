/*
 * Checks how the colour of a card's word is derived, and the values a new card starts with.
 * CombineColors is tested first as a plain mean, then WordTextColor, whose expected results equal
 * the mean of the background and two opaque blacks. Colours that are computed are compared with a
 * small tolerance, while the defaults must match exactly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/card_data.h"

namespace tf {
namespace {

void ExpectColorNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

TEST(CombineColors, OneColourComesBackUnchanged) {
    const Color only{0.25f, 0.5f, 0.75f, 0.125f};
    const Color colors[] = {only};
    ExpectColorNear(Utils::CombineColors(colors), only);
}

// Red is (1 + 0 + 2) / 3 = 1 and alpha (1 + 1 + 4) / 3 = 2. Clamping the inputs would give 2/3 and
// 1, and clamping the result would also cut alpha to 1.
TEST(CombineColors, IsTheComponentWiseMeanWithoutClamping) {
    const Color colors[] = {{1.0f, 0.0f, 0.5f, 1.0f}, {0.0f, 1.0f, 0.5f, 1.0f}, {2.0f, -1.0f, 0.5f, 4.0f}};
    ExpectColorNear(Utils::CombineColors(colors), {1.0f, 0.0f, 0.5f, 2.0f});
}

struct WordColorCase {
    const char* name;
    Color background;
    bool force;
    Color forced;
    Color expected;
};

void PrintTo(const WordColorCase& c, std::ostream* os) { *os << c.name; }

class WordTextColorTest : public testing::TestWithParam<WordColorCase> {};

// Unforced, 0.9 becomes 0.9 / 3 = 0.3, and alpha is (a + 2) / 3: 1 for an opaque background, 2/3
// for a clear one. Forced, the card's own colour comes back with its alpha.
TEST_P(WordTextColorTest, FollowsTheBackgroundUnlessForced) {
    CardData card;
    card.wordColorBg = GetParam().background;
    card.wordColorForce = GetParam().force;
    card.wordColor = GetParam().forced;
    ExpectColorNear(WordTextColor(card), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordTextColorTest,
    testing::Values(
        WordColorCase{"OpaqueBackgroundDarkensToAThird", {0.9f, 0.6f, 0.3f, 1.0f}, false, Color::Black(),
                      {0.3f, 0.2f, 0.1f, 1.0f}},
        WordColorCase{"DefaultBackgroundGivesTwoThirdsAlpha", Color::Clear(), false, Color::Black(),
                      {0.0f, 0.0f, 0.0f, 2.0f / 3.0f}},
        WordColorCase{"ForcedColourWins", {0.9f, 0.6f, 0.3f, 1.0f}, true, {0.1f, 0.8f, 0.4f, 0.5f},
                      {0.1f, 0.8f, 0.4f, 0.5f}},
        WordColorCase{"ColourIgnoredWhenNotForced", {0.3f, 0.3f, 0.3f, 1.0f}, false, Color::White(),
                      {0.1f, 0.1f, 0.1f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The clear background and the unset flag together lead to the two-thirds black case above.
TEST(CardData, DefaultsMatchTheAuthoredRecord) {
    const CardData card;
    EXPECT_EQ(card.wordColorBg, Color::Clear());
    EXPECT_FALSE(card.wordColorForce);
    EXPECT_EQ(card.wordColor, Color::Black());
    EXPECT_EQ(card.sprite, nullptr);
}

}  // namespace
}  // namespace tf
