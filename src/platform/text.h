#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

// Standard Base64 (RFC 4648: "+" and "/", "=" padding, no line breaks).
std::string Base64Encode(std::span<const std::uint8_t> bytes);
// Empty when the text is not valid Base64 (bad character, bad length or bad padding).
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

// Fixed-point formatting with no or two decimals, midpoints rounded away from zero:
// 12.6 gives "13", 65.237 gives "65.24".
std::string FormatF0(float value);
std::string FormatF2(float value);

// Splits at every run of non-digit characters, like a split by the regular expression "\D+":
// "card_07b12" gives "", "07", "12"; a leading or trailing run leaves an empty piece.
std::vector<std::string> SplitNonDigits(std::string_view text);

// A decimal 32-bit integer with an optional sign; empty, non-digit or overflowing text is rejected.
std::optional<std::int32_t> ParseInt32(std::string_view text);

// A finite decimal number with an optional minus, digits with at most one point and an optional
// exponent ("-1.5", ".25", "3e-2"), read the same whatever the process's locale; anything else,
// or a value beyond a float's range, is rejected.
std::optional<float> ParseFloat(std::string_view text);

}  // namespace tf
