#include "platform/sdl/widget_fonts.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <unistd.h>

#include "platform/sdl/text_textures.h"
#include "support/quiet_log.h"

namespace tf {
namespace {

// Every letter of the shipped string tables and packs is baked into the widget atlas: one left
// out would show as the replacement mark in that language.
TEST(WidgetFontsTest, TheAtlasHoldsEveryLetterTheShippedContentWrites) {
    std::set<char32_t> missing;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TWINFLIP_CONTENT)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".csv" && ext != ".json")) continue;
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (char32_t codepoint : DecodeUtf8(text)) {
            if (codepoint >= 0x20 && !WidgetFonts::Covers(codepoint)) missing.insert(codepoint);
        }
    }
    EXPECT_GT(files, 3);
    std::string names;
    for (char32_t codepoint : missing) names += fmt::format(" U+{:04X}", static_cast<unsigned>(codepoint));
    EXPECT_TRUE(missing.empty()) << "not baked:" << names;
}

// Once baked the atlas holds no copy of the font files (one per face and baked size), and a
// rebuild for another canvas scale, or back, still bakes every face from the faces' own copies.
TEST(WidgetFontsTest, ABakedAtlasKeepsNoCopyOfTheFontFilesAndRebuildsFromTheFaces) {
    WidgetFonts fonts(std::filesystem::path(TWINFLIP_CONTENT) / "fonts");
    ImFontAtlas atlas;
    for (float scale : {1.0f, 2.0f, 1.0f}) {
        SCOPED_TRACE(scale);
        ASSERT_TRUE(fonts.Prepare(atlas, scale));
        EXPECT_EQ(atlas.ConfigData.Size, 0);
        for (bool bold : {false, true}) {
            const ImFont* face = fonts.Face("", bold, 30.0f * scale);
            ASSERT_NE(face, nullptr);
            EXPECT_NEAR(face->FontSize, 30.0f * scale, 1.0f);
            const ImFontGlyph* glyph = face->FindGlyphNoFallback(L'é');
            ASSERT_NE(glyph, nullptr);
            EXPECT_GT(glyph->X1 - glyph->X0, 0.0f);
        }
    }
}

// A font file is taken whole or not at all: one that is empty, cut short or not a font is
// skipped, and labels fall back to the faces that were read.
TEST(WidgetFontsTest, OnlyWholeFontFilesBecomeFaces) {
    const test::QuietLog quiet;
    const auto dir = std::filesystem::temp_directory_path() / ("twinflip-fonts-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path shipped = std::filesystem::path(TWINFLIP_CONTENT) / "fonts" / "Comfortaa-Regular.ttf";
    std::ifstream in(shipped, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 1000u);
    const struct {
        const char* stem;
        std::string contents;
        bool read;
    } cases[] = {
        {"Whole-Regular", bytes, true},
        {"Empty-Regular", "", false},
        {"Short-Regular", bytes.substr(0, 12), false},
        {"Text-Regular", "not a font at all, only words", false},
    };
    for (const auto& c : cases) std::ofstream(dir / (std::string(c.stem) + ".ttf"), std::ios::binary) << c.contents;
    const WidgetFonts fonts(dir);
    for (const auto& c : cases) EXPECT_EQ(fonts.Has(c.stem), c.read) << c.stem;
    EXPECT_EQ(fonts.Resolve("Empty-Regular", false), "Whole-Regular");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tf
