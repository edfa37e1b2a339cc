#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

// A locale of the game; the list of available locales is English, French, Spanish, in order.
struct Locale {
    std::string code;  // "en", "fr", "es"
    std::string name;  // "English", "Français", "Español"
};

// One table of localized texts: one row per key, one column per locale, in locale order.
struct StringTable {
    std::string name;
    std::map<std::string, std::vector<std::string>, std::less<>> entries;
};

// A reference to an entry of a string table, as authored content names it ("table/entry").
struct LocalizedString {
    std::string table;
    std::string entry;

    bool IsEmpty() const { return table.empty() && entry.empty(); }
    friend bool operator==(const LocalizedString&, const LocalizedString&) = default;
};

// The localization service: the available locales, the selected one and the string tables.
class Localization {
public:
    Localization();

    const std::vector<Locale>& AvailableLocales() const { return locales_; }
    int SelectedLocaleIndex() const { return selected_; }
    void SelectLocale(int index);

    void AddTable(StringTable table);
    const StringTable* FindTable(std::string_view name) const;

    // The entry's text in the selected locale, or in `localeIndex` when given. A missing entry
    // gives its "table/entry" key (and is logged once) so the screen shows what to fix.
    std::string GetLocalizedString(const LocalizedString& ref, std::optional<int> localeIndex = {}) const;

private:
    std::vector<Locale> locales_;
    std::map<std::string, StringTable, std::less<>> tables_;
    int selected_ = 0;
    // Keys already reported missing, so a screen redrawn every frame logs each one once.
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace tf
