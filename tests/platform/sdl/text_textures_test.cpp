/*
 * Checks the two stages from a string to a text picture: decoding UTF-8 into code points, and
 * baking a line of text into a coverage bitmap with a loaded font. Loading must also fail with a
 * message for a file that is no font.
 */
#include "platform/sdl/text_textures.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "support/quiet_log.h"

namespace tf {
namespace {

const std::filesystem::path kFont = std::filesystem::path(TWINFLIP_CONTENT) / "fonts" / "Comfortaa-Bold.ttf";

TEST(TextTexturesTest, DecodesUtf8AndReplacesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("Ñu é"), (std::vector<char32_t>{U'Ñ', U'u', U' ', U'é'}));
    EXPECT_EQ(DecodeUtf8("¡🍎"), (std::vector<char32_t>{U'¡', U'\U0001F34E'}));
    EXPECT_EQ(DecodeUtf8("a\xC3"), (std::vector<char32_t>{U'a', U'\uFFFD'}));
    // E2 opens a three-byte sequence but 28 cannot continue it, so E2 alone is replaced and 28 is
    // read again as '('. A1 is then a continuation byte without a lead.
    EXPECT_EQ(DecodeUtf8("\xE2\x28\xA1"), (std::vector<char32_t>{U'\uFFFD', U'(', U'\uFFFD'}));
}

TEST(TextTexturesTest, BakesInkThatWidensWithTheText) {
    std::string error;
    auto face = FontFace::Load(kFont, &error);
    ASSERT_TRUE(face) << error;
    const TextBitmap short_ = face->Bake("Cat", 64);
    const TextBitmap long_ = face->Bake("Watermelon", 64);
    // Extents are measured with the height as 1, so they compare text widths whatever the pixel
    // size.
    EXPECT_GT(long_.unitExtent.x, short_.unitExtent.x * 2.0f);
    EXPECT_FLOAT_EQ(short_.unitExtent.y, 1.0f);
    EXPECT_EQ(short_.coverage.size(), static_cast<std::size_t>(short_.width * short_.height));
    EXPECT_GT(*std::max_element(short_.coverage.begin(), short_.coverage.end()), 200);
    // Accented capitals stay inside the bitmap rather than being cut at its top.
    const TextBitmap accent = face->Bake("É", 64);
    // The range covers the bitmap's first width bytes, its top row, which must be free of ink.
    const int firstRowInk = *std::max_element(accent.coverage.begin(), accent.coverage.begin() + accent.width);
    EXPECT_EQ(firstRowInk, 0);
}

TEST(TextTexturesTest, AFileThatIsNoFontIsRefused) {
    std::string error;
    EXPECT_FALSE(FontFace::Load(std::filesystem::path(TWINFLIP_CONTENT) / "game.json", &error));
    EXPECT_NE(error.find("not a TrueType"), std::string::npos);
    EXPECT_FALSE(FontFace::Load("no-such-font.ttf", &error));
}

}  // namespace
}  // namespace tf
