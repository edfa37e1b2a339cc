#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/localization.h"

namespace tf {

// Reads a string table from CSV text (RFC 4180: quoted fields may hold commas, doubled quotes
// and line breaks; CRLF or LF; an optional UTF-8 byte order mark). The header row must be
// exactly "key,English,French,Spanish"; every other row holds four fields of UTF-8 text and a
// unique key.
// On failure the result is empty and `error` (when given) gets one line naming the line at fault.
std::optional<StringTable> ParseStringTableCsv(std::string_view name, std::string_view csvText,
                                               std::string* error);

// True when the text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);
// The offset of the first byte that starts no well-formed sequence; npos when there is none.
std::size_t FindInvalidUtf8(std::string_view text);
// The text with every such byte written as "\xNN", so that a message quoting it stays UTF-8.
std::string EscapeInvalidUtf8(std::string_view text);

}  // namespace tf
