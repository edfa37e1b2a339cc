#include "platform/sdl/widget_fonts.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/sdl/text_textures.h"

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

}  // namespace
}  // namespace tf
