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

// The length of the well-formed UTF-8 sequence at `at`, or 0 when it is malformed or cut short.
std::size_t ValidSequenceAt(std::string_view text, std::size_t at);
// True when the text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);
// The offset of the first byte that starts no well-formed sequence; npos when there is none.
std::size_t FindInvalidUtf8(std::string_view text);
// The text with every such byte written as "\xNN", so that a message quoting it stays UTF-8.
std::string EscapeInvalidUtf8(std::string_view text);

// The longest message line the game writes; past it a line is cut and says how much was left out.
inline constexpr std::size_t kMaxMessageBytes = 400;
// A message as one line a terminal shows as it is: bytes that are not UTF-8 and control
// characters (C0, DEL, C1) written as "\xNN" or "\uNNNN", line breaks and tabs as spaces, and
// the line cut at kMaxMessageBytes.
std::string ReadableLine(std::string_view text);

}  // namespace tf
