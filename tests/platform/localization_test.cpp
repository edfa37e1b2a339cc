#include <gtest/gtest.h>

#include <algorithm>

#include "platform/localization.h"
#include "platform/log.h"

namespace tf {
namespace {

class LocalizationTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        localization.AddTable({"cards", {{"cat", {"Cat", "Chat", "Gato"}}, {"short", {"Only English"}}}});
    }
    void TearDown() override {
        Log::Clear();
        Log::SetEcho(true);
    }

    static long Warnings() {
        const auto& entries = Log::Entries();
        return std::count_if(entries.begin(), entries.end(),
                             [](const Log::Entry& e) { return e.level == Log::Level::Warning; });
    }

    Localization localization;
};

TEST_F(LocalizationTest, OffersEnglishFrenchSpanishInThatOrder) {
    const std::vector<Locale>& locales = localization.AvailableLocales();
    ASSERT_EQ(locales.size(), 3u);
    EXPECT_EQ(locales[0].code, "en");
    EXPECT_EQ(locales[0].name, "English");
    EXPECT_EQ(locales[1].code, "fr");
    EXPECT_EQ(locales[1].name, "Français");
    EXPECT_EQ(locales[2].code, "es");
    EXPECT_EQ(locales[2].name, "Español");
    EXPECT_EQ(localization.SelectedLocaleIndex(), 0);
}

TEST_F(LocalizationTest, SelectingAnIndexOutsideTheListKeepsTheCurrentLocale) {
    localization.SelectLocale(2);
    EXPECT_EQ(localization.SelectedLocaleIndex(), 2);
    for (int index : {-1, 3, 100}) {
        localization.SelectLocale(index);
        EXPECT_EQ(localization.SelectedLocaleIndex(), 2) << index;
    }
}

TEST_F(LocalizationTest, LooksUpTheSelectedLocaleOrTheOverride) {
    const LocalizedString cat{"cards", "cat"};
    EXPECT_EQ(localization.GetLocalizedString(cat), "Cat");
    localization.SelectLocale(1);
    EXPECT_EQ(localization.GetLocalizedString(cat), "Chat");
    EXPECT_EQ(localization.GetLocalizedString(cat, 2), "Gato");
    EXPECT_EQ(localization.GetLocalizedString(cat, 0), "Cat");
    EXPECT_EQ(localization.SelectedLocaleIndex(), 1);
}

TEST_F(LocalizationTest, AddingATableOfTheSameNameReplacesIt) {
    localization.AddTable({"cards", {{"dog", {"Dog", "Chien", "Perro"}}}});
    EXPECT_EQ(localization.GetLocalizedString({"cards", "dog"}), "Dog");
    EXPECT_EQ(localization.GetLocalizedString({"cards", "cat"}), "cards/cat");
    ASSERT_NE(localization.FindTable("cards"), nullptr);
    EXPECT_EQ(localization.FindTable("cards")->entries.size(), 1u);
}

TEST_F(LocalizationTest, MissingTextGivesTheKeyAndOneWarningPerKey) {
    struct Missing {
        LocalizedString ref;
        std::optional<int> locale;
        const char* expected;
    };
    const Missing cases[] = {
        {{"menus", "play"}, {}, "menus/play"},   // no such table
        {{"cards", "owl"}, {}, "cards/owl"},     // no such entry
        {{"cards", "short"}, 1, "cards/short"},  // no French column
        {{"cards", "cat"}, 7, "cards/cat"},      // no such locale
    };
    long expectedWarnings = 0;
    for (const Missing& missing : cases) {
        for (int repeat = 0; repeat < 3; ++repeat) {
            EXPECT_EQ(localization.GetLocalizedString(missing.ref, missing.locale), missing.expected);
        }
        EXPECT_EQ(Warnings(), ++expectedWarnings) << missing.expected;
    }
    EXPECT_NE(Log::Entries().front().text.find("menus"), std::string::npos);
}

}  // namespace
}  // namespace tf
