/*
 * Looks up texts and pictures by table, entry and locale, fills in text arguments, and tells
 * listeners when the selected locale changes. A lookup walks from table to entry to the locale's
 * slot, and the first step that fails is logged once while the caller gets a fallback. The
 * selected locale is an index shared by both kinds of lookup, and it applies when neither the
 * caller nor the reference names another.
 */
#include "platform/localization.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/log.h"

namespace tf {
namespace {

// More digits than this cannot name an argument and could overflow the index.
constexpr std::size_t kMaxIndexDigits = 9;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Appends the argument a "{n}" at the start of `text` names; its length, or 0 when it is not one.
std::size_t ReplacePlaceholder(std::string_view text, std::span<const std::string> arguments, std::string& out) {
    // Scanning starts after the opening brace; for "{12}" it stops at 3, which gives two digits,
    // index 12 and a returned length of 4.
    std::size_t close = 1;
    while (close < text.size() && IsDigit(text[close])) ++close;
    const std::size_t digits = close - 1;
    // A return of 0 leaves `out` untouched, so the caller copies the brace as ordinary text. The
    // digit limit is checked before the number is built.
    if (digits == 0 || digits > kMaxIndexDigits || close >= text.size() || text[close] != '}') return 0;
    std::size_t index = 0;
    for (std::size_t i = 1; i < close; ++i) index = index * 10 + static_cast<std::size_t>(text[i] - '0');
    if (index >= arguments.size()) return 0;
    out += arguments[index];
    return close + 1;
}

}  // namespace

// Doubled braces become one literal brace and are tested before placeholders. With the argument
// "3", "{0} of {{n}}" becomes "3 of {n}", while "{1}" stays as written because no such argument
// exists.
std::string FormatArguments(std::string_view text, std::span<const std::string> arguments) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            i += 2;
        } else if (const std::size_t length = c == '{' ? ReplacePlaceholder(text.substr(i), arguments, out) : 0) {
            i += length;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

bool LocalizationInitialization::IsDone() const { return service_->IsReady(); }

WaitUntil LocalizationInitialization::operator co_await() const {
    // Captures a copy of service_ rather than `this`, so the wait does not depend on this object
    // staying alive; the service itself must outlive the wait.
    return WaitUntil([service = service_] { return service->IsReady(); });
}

int Localization::Listeners::Add(LocaleChangedListener listener) {
    const int id = nextId_++;
    // Shared ownership lets the snapshot in Notify keep a callable alive even if the listener
    // removes itself while running.
    entries_.emplace_back(id, std::make_shared<LocaleChangedListener>(std::move(listener)));
    return id;
}

void Localization::Listeners::Remove(int id) {
    std::erase_if(entries_, [id](const auto& entry) { return entry.first == id; });
}

bool Localization::Listeners::Contains(int id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const auto& entry) { return entry.first == id; });
}

void Localization::Listeners::Notify(int localeIndex) {
    // Each round takes its own number, which lets an outer round notice that a listener has
    // started a newer one.
    const std::uint64_t generation = ++generation_;
    // A copy, so listeners may add and remove listeners while they run.
    const auto snapshot = entries_;
    for (const auto& [id, listener] : snapshot) {
        // If a listener told about locale 1 selects locale 2, the nested round reports 2 to the
        // listeners; carrying on here would then send the later ones the stale 1.
        if (generation_ != generation) return;  // a newer change has told everyone already
        // The snapshot may still hold listeners removed during this round, so registration is
        // checked again before each call. An empty function is skipped.
        if (Contains(id) && *listener) (*listener)(localeIndex);
    }
}

Localization::Localization()
    : locales_{{"en", "English"}, {"fr", "Français"}, {"es", "Español"}} {}

bool Localization::SelectLocale(int index) {
    // A stale or foreign index keeps the current locale rather than picking some other one.
    if (index < 0 || index >= static_cast<int>(locales_.size())) {
        WarnOnce(fmt::format("locale index {} is not one of the {} available locales; the selected locale stays",
                             index, locales_.size()));
        return false;
    }
    // Selecting the current locale again succeeds without notifying the listeners.
    if (index == selected_) return true;
    // Stored before notifying, so a listener that looks up a string during its call already gets
    // the new locale.
    selected_ = index;
    listeners_.Notify(index);
    return true;
}

int Localization::AddLocaleChangedListener(LocaleChangedListener listener) {
    return listeners_.Add(std::move(listener));
}

void Localization::RemoveLocaleChangedListener(int id) { listeners_.Remove(id); }

void Localization::AddTable(StringTable table) {
    // The key is copied out first because the table is then moved whole into the map. A table with
    // the same name is replaced, not merged.
    std::string name = table.name;
    tables_.insert_or_assign(std::move(name), std::move(table));
}

const StringTable* Localization::FindTable(std::string_view name) const {
    auto it = tables_.find(name);
    return it == tables_.end() ? nullptr : &it->second;
}

void Localization::AddSpriteTable(SpriteTable table) {
    std::string name = table.name;
    spriteTables_.insert_or_assign(std::move(name), std::move(table));
}

const SpriteTable* Localization::FindSpriteTable(std::string_view name) const {
    auto it = spriteTables_.find(name);
    return it == spriteTables_.end() ? nullptr : &it->second;
}

std::string Localization::GetLocalizedString(const LocalizedString& ref, std::optional<int> localeIndex) const {
    if (ref.IsEmpty()) {
        WarnOnce("an empty string reference was read; it shows no text");
        return {};
    }
    const std::string key = ref.Key();
    // The caller's index wins over the reference's override, which wins over the selected locale:
    // with 2 passed, an override of 1 and 0 selected, 2 is used.
    const int locale = localeIndex.value_or(ref.localeOverride.value_or(selected_));
    std::string problem;
    const StringTable* table = FindTable(ref.table);
    if (table == nullptr) {
        problem = fmt::format("string table \"{}\" not found", ref.table);
    } else if (auto it = table->entries.find(ref.entry); it == table->entries.end()) {
        problem = fmt::format("string table \"{}\" has no entry \"{}\"", ref.table, ref.entry);
    } else if (locale < 0 || locale >= static_cast<int>(it->second.size())) {
        problem = fmt::format("string \"{}\" has no text for locale {}", key, locale);
    } else {
        return FormatArguments(it->second[static_cast<std::size_t>(locale)], ref.arguments);
    }
    WarnOnce(problem);
    // Any failed lookup ends here and shows the key in place of the text, so the gap is visible on
    // screen.
    return key;
}

// Uses the same locale order as GetLocalizedString, but every failure returns null, so callers
// must handle having no picture. A null slot in the table counts as a missing picture.
const Sprite* Localization::GetLocalizedSprite(const LocalizedSprite& ref, std::optional<int> localeIndex) const {
    const int locale = localeIndex.value_or(ref.localeOverride.value_or(selected_));
    std::string problem;
    const SpriteTable* table = FindSpriteTable(ref.table);
    if (ref.IsEmpty()) {
        problem = "an empty picture reference was read; it shows no picture";
    } else if (table == nullptr) {
        problem = fmt::format("picture table \"{}\" not found", ref.table);
    } else if (auto it = table->entries.find(ref.entry); it == table->entries.end()) {
        problem = fmt::format("picture table \"{}\" has no entry \"{}\"", ref.table, ref.entry);
    } else if (locale < 0 || locale >= static_cast<int>(it->second.size()) ||
               it->second[static_cast<std::size_t>(locale)] == nullptr) {
        problem = fmt::format("picture \"{}\" has no picture for locale {}", ref.Key(), locale);
    } else {
        return it->second[static_cast<std::size_t>(locale)];
    }
    WarnOnce(problem);
    return nullptr;
}

void Localization::WarnOnce(const std::string& problem) const {
    // insert reports true only for a message not seen before, so a lookup that fails repeatedly
    // logs once, while another locale or entry makes a new message.
    if (warned_.insert(problem).second) Log::Warning(problem);
}

}  // namespace tf
