// The interface string tables of the shipped content against the entries the game's code names.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "data/content.h"
#include "platform/localization.h"
#include "scenes/game_scene_parts.h"
#include "scenes/hud_strings.h"

namespace tf {
namespace {

const char* const kLocaleNames[] = {"English", "French", "Spanish"};

const Content& ShippedContent() {
    static const ContentLoadResult result = LoadContent(TWINFLIP_CONTENT);
    if (!result.content) ADD_FAILURE() << "the shipped content does not load";
    return *result.content;
}

// Why `table` fails to give a text for `entry` in every locale; empty when it gives all three.
std::string MissingTexts(const StringTable& table, std::string_view entry) {
    const auto found = table.entries.find(entry);
    if (found == table.entries.end()) return "no entry";
    std::string missing;
    for (std::size_t locale = 0; locale < 3; ++locale) {
        const bool filled = locale < found->second.size() && !found->second[locale].empty();
        if (!filled) missing += std::string(kLocaleNames[locale]) + " text missing; ";
    }
    return missing;
}

// Every "{N}" of the text, N one or more digits.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> found;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find_first_not_of("0123456789", open + 1);
        if (close != std::string::npos && close > open + 1 && text[close] == '}') found.insert(text.substr(open, close - open + 1));
    }
    return found;
}

// An ordinary space right before one of ! ? : ;
bool HasBreakableSpaceBeforeSign(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == ' ' && std::string_view("!?:;").find(text[i + 1]) != std::string_view::npos) return true;
    }
    return false;
}

TEST(ShippedStrings, TheHudTableHoldsEveryEntryTheGameSceneNames) {
    const StringTable* hud = ShippedContent().localization.FindTable(hud_strings::kTable);
    ASSERT_NE(hud, nullptr) << "content/strings/hud.csv is missing, so the scene falls back to its built-in texts";
    for (std::string_view entry : hud_strings::kEntries) {
        EXPECT_EQ(MissingTexts(*hud, entry), "") << "hud/" << entry;
    }
}

TEST(ShippedStrings, TheBuiltInHudTableCoversTheSameEntries) {
    const StringTable fallback = scene_parts::DefaultHudStrings();
    EXPECT_EQ(fallback.name, hud_strings::kTable);
    for (std::string_view entry : hud_strings::kEntries) {
        EXPECT_EQ(MissingTexts(fallback, entry), "") << "hud/" << entry;
    }
}

// A translation that drops or renumbers a "{0}" would show the raw slot or lose the value.
TEST(ShippedStrings, EveryLanguageOfAnEntryTakesTheSamePlaceholders) {
    const Content& content = ShippedContent();
    for (const std::string& name : content.tableNames) {
        const StringTable* table = content.localization.FindTable(name);
        ASSERT_NE(table, nullptr) << name;
        for (const auto& [key, texts] : table->entries) {
            for (std::size_t locale = 1; locale < texts.size(); ++locale) {
                EXPECT_EQ(Placeholders(texts[locale]), Placeholders(texts[0]))
                    << name << "/" << key << " in " << kLocaleNames[locale];
            }
        }
    }
}

// French sets a space before ! ? : ; and it must not break, or the sign wraps onto a line of its own.
TEST(ShippedStrings, FrenchPunctuationKeepsItsSpaceUnbroken) {
    const Content& content = ShippedContent();
    for (const std::string& name : content.tableNames) {
        const StringTable* table = content.localization.FindTable(name);
        ASSERT_NE(table, nullptr) << name;
        for (const auto& [key, texts] : table->entries) {
            if (texts.size() < 2) continue;
            EXPECT_FALSE(HasBreakableSpaceBeforeSign(texts[1])) << name << "/" << key << ": " << texts[1];
        }
    }
}

}  // namespace
}  // namespace tf
