#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/routine.h"

namespace tf {

struct Sprite;
class Localization;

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

// One table of localized pictures (flags, ...): one picture per locale for each key.
struct SpriteTable {
    std::string name;
    std::map<std::string, std::vector<const Sprite*>, std::less<>> entries;
};

// A reference to an entry of a string table, as authored content names it ("table/entry").
struct LocalizedString {
    std::string table;
    std::string entry;
    // Fill "{0}", "{1}", ... of the text, in order.
    std::vector<std::string> arguments = {};
    // When set, the reference reads this locale whatever locale is selected.
    std::optional<int> localeOverride = {};

    bool IsEmpty() const { return table.empty() && entry.empty(); }
    std::string Key() const { return table + "/" + entry; }
    friend bool operator==(const LocalizedString&, const LocalizedString&) = default;
};

// A reference to an entry of a picture table, named like a string ("flags/flag").
struct LocalizedSprite {
    std::string table;
    std::string entry;
    std::optional<int> localeOverride = {};

    bool IsEmpty() const { return table.empty() && entry.empty(); }
    std::string Key() const { return table + "/" + entry; }
    friend bool operator==(const LocalizedSprite&, const LocalizedSprite&) = default;
};

// Replaces "{n}" by arguments[n]; "{{" and "}}" read as one brace. A placeholder without its
// argument, and any brace that is not part of one of these forms, stay as written. Arguments
// are inserted as they are: a "{1}" inside one is not expanded.
std::string FormatArguments(std::string_view text, std::span<const std::string> arguments);

// The service's readiness. `co_await` it in a routine: it resumes on the first frame, from the
// next one on, in which the service is ready — never inside the frame it was awaited, even when
// already done (check IsDone first to skip the frame). The service must outlive the routine.
class LocalizationInitialization {
public:
    explicit LocalizationInitialization(const Localization& service) : service_(&service) {}

    bool IsDone() const;
    WaitUntil operator co_await() const;

private:
    const Localization* service_;
};

// The localization service: the available locales, the selected one, the string and picture
// tables, and who listens for a change of the selected locale.
class Localization {
public:
    using LocaleChangedListener = std::function<void(int localeIndex)>;

    Localization();

    const std::vector<Locale>& AvailableLocales() const { return locales_; }
    int SelectedLocaleIndex() const { return selected_; }
    const Locale& SelectedLocale() const { return locales_[static_cast<std::size_t>(selected_)]; }
    // False (and logged once per index) for an index outside the list: the current locale stays.
    // Selecting the locale already selected changes nothing and notifies nobody.
    bool SelectLocale(int index);

    // Ready by default: the game loads every table before its first frame. A loader that fills
    // tables over several frames marks the service not ready until it is done.
    LocalizationInitialization InitializationOperation() const { return LocalizationInitialization(*this); }
    bool IsReady() const { return ready_; }
    void SetReady(bool ready) { ready_ = ready; }

    // Listeners run in the order they were added, with the new index. One added during a
    // notification hears the next change; one removed during it is not called any more.
    int AddLocaleChangedListener(LocaleChangedListener listener);
    void RemoveLocaleChangedListener(int id);

    void AddTable(StringTable table);
    const StringTable* FindTable(std::string_view name) const;
    void AddSpriteTable(SpriteTable table);
    const SpriteTable* FindSpriteTable(std::string_view name) const;

    // The entry's text, with its arguments, in `localeIndex` when given, else in the reference's
    // override, else in the selected locale. A missing entry gives its "table/entry" key (and is
    // logged once) so the screen shows what to fix; an empty reference gives "".
    std::string GetLocalizedString(const LocalizedString& ref, std::optional<int> localeIndex = {}) const;
    // The entry's picture, chosen like a text; null (logged once) when there is none.
    const Sprite* GetLocalizedSprite(const LocalizedSprite& ref, std::optional<int> localeIndex = {}) const;

private:
    // Copies of the service (the loaded content handed to the world) keep their own listeners.
    class Listeners {
    public:
        Listeners() = default;
        Listeners(const Listeners&) {}
        Listeners& operator=(const Listeners&) { return *this; }

        int Add(LocaleChangedListener listener);
        void Remove(int id);
        void Notify(int localeIndex);

    private:
        bool Contains(int id) const;

        std::vector<std::pair<int, std::shared_ptr<LocaleChangedListener>>> entries_;
        int nextId_ = 1;
        // Bumped by every notification, so one started inside a listener ends the outer one.
        std::uint64_t generation_ = 0;
    };

    void WarnOnce(const std::string& problem) const;

    std::vector<Locale> locales_;
    std::map<std::string, StringTable, std::less<>> tables_;
    std::map<std::string, SpriteTable, std::less<>> spriteTables_;
    int selected_ = 0;
    bool ready_ = true;
    Listeners listeners_;
    // Problems already reported, so a screen redrawn every frame logs each one once.
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace tf
