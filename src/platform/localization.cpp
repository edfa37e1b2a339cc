#include "platform/localization.h"

#include <fmt/format.h>

#include "platform/log.h"

namespace tf {

Localization::Localization()
    : locales_{{"en", "English"}, {"fr", "Français"}, {"es", "Español"}} {}

void Localization::SelectLocale(int index) {
    // A stale or foreign index keeps the current locale rather than picking some other one.
    if (index < 0 || index >= static_cast<int>(locales_.size())) return;
    selected_ = index;
}

void Localization::AddTable(StringTable table) {
    std::string name = table.name;
    tables_.insert_or_assign(std::move(name), std::move(table));
}

const StringTable* Localization::FindTable(std::string_view name) const {
    auto it = tables_.find(name);
    return it == tables_.end() ? nullptr : &it->second;
}

std::string Localization::GetLocalizedString(const LocalizedString& ref,
                                             std::optional<int> localeIndex) const {
    const std::string key = ref.table + "/" + ref.entry;
    const int locale = localeIndex.value_or(selected_);
    std::string problem;
    const StringTable* table = FindTable(ref.table);
    if (table == nullptr) {
        problem = fmt::format("string table \"{}\" not found", ref.table);
    } else if (auto it = table->entries.find(ref.entry); it == table->entries.end()) {
        problem = fmt::format("string table \"{}\" has no entry \"{}\"", ref.table, ref.entry);
    } else if (locale < 0 || locale >= static_cast<int>(it->second.size())) {
        problem = fmt::format("string \"{}\" has no text for locale {}", key, locale);
    } else {
        return it->second[static_cast<std::size_t>(locale)];
    }
    if (warned_.insert(problem).second) Log::Warning(problem);
    return key;
}

}  // namespace tf
