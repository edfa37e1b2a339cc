/*
 * Pairs an entry key from the caller with the table name its wrapper fixes. Both are copied into
 * strings, so the views need only live through the call, and no key is looked up at this point.
 */
#pragma once

#include <string>
#include <string_view>

#include "platform/localization.h"

// References to the interface string tables the scene's labels name (content/strings/*.csv).
namespace tf::strings {

inline LocalizedString Entry(std::string_view table, std::string_view entry) {
    return {std::string(table), std::string(entry)};
}
inline LocalizedString Menu(std::string_view entry) { return Entry("menu", entry); }
inline LocalizedString Options(std::string_view entry) { return Entry("options", entry); }
inline LocalizedString Codex(std::string_view entry) { return Entry("codex", entry); }
inline LocalizedString Results(std::string_view entry) { return Entry("results", entry); }
inline LocalizedString Hud(std::string_view entry) { return Entry("hud", entry); }

}  // namespace tf::strings
