/*
 * Converts between text and bytes or numbers without depending on the process locale. The parsers
 * are strict: the whole text must fit the accepted form, or the result is empty. Base64 works in
 * groups of four characters for three bytes, and `ParseFloat` lets `DecimalEnd` check the form
 * before a stream computes the value.
 */
#include "platform/text.h"

#include <array>
#include <cmath>
#include <locale>
#include <sstream>

#include <fmt/format.h>

namespace tf {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotBase64 = -1;

constexpr std::array<int, 256> MakeDecodeTable() {
    std::array<int, 256> table{};
    table.fill(kNotBase64);
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

constexpr std::array<int, 256> kDecodeTable = MakeDecodeTable();

int SextetAt(std::string_view text, std::size_t index) {
    // The cast keeps bytes above 127 from becoming negative indexes where `char` is signed.
    return kDecodeTable[static_cast<unsigned char>(text[index])];
}

// Padding may fill only the last one or two places of the last group.
std::size_t PaddingLength(std::string_view text) {
    if (text.empty() || text.back() != '=') return 0;
    // `Base64Decode` has already required a multiple of four, so a text that is not empty has a
    // second-last character.
    return text[text.size() - 2] == '=' ? 2 : 1;
}

// Appends one group's bytes; false when a character is outside the alphabet or a dropped
// bit is set (only the canonical text of a byte string is accepted).
bool DecodeGroup(std::string_view group, std::size_t dataChars, std::vector<std::uint8_t>& out) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const int sextet = i < dataChars ? SextetAt(group, i) : 0;
        if (sextet == kNotBase64) return false;
        bits = (bits << 6) | static_cast<std::uint32_t>(sextet);
    }
    const std::size_t byteCount = dataChars - 1;
    // Two bytes from three characters leave 8 spare low bits, which must be zero. "QUI=" gives
    // 0x414200 and decodes to 41 42; "QUJ=" gives 0x414240 and is refused.
    const std::uint32_t droppedMask = (1u << (8 * (3 - byteCount))) - 1;
    if ((bits & droppedMask) != 0) return false;
    for (std::size_t i = 0; i < byteCount; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (16 - 8 * i)));
    return true;
}

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t bits = 0;
        for (std::size_t j = 0; j < 3; ++j) bits = (bits << 8) | (j < count ? bytes[i + j] : 0u);
        for (std::size_t j = 0; j < 4; ++j) {
            // A group of `count` bytes needs `count + 1` characters, so one leftover byte gives
            // two characters and two "=".
            text.push_back(j <= count ? kAlphabet[(bits >> (18 - 6 * j)) & 0x3F] : '=');
        }
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    const std::size_t padding = PaddingLength(text);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t start = 0; start < text.size(); start += 4) {
        const bool last = start + 4 == text.size();
        // Earlier groups must hold four data characters, so an "=" inside them fails the table
        // lookup.
        if (!DecodeGroup(text.substr(start, 4), last ? 4 - padding : 4, bytes)) return std::nullopt;
    }
    return bytes;
}

// A float times 100 is exact in double, so rounding there sees the float's true value;
// adding 0.0 turns a negative zero into "0".
std::string FormatF0(float value) { return fmt::format("{:.0f}", std::round(double{value}) + 0.0); }

std::string FormatF2(float value) {
    // 0.125 becomes 12.5, rounds to 13 and prints "0.13"; formatting it directly would round the
    // tie to even and print "0.12".
    return fmt::format("{:.2f}", std::round(double{value} * 100.0) / 100.0 + 0.0);
}

std::vector<std::string> SplitNonDigits(std::string_view text) {
    // There is always a first piece, so empty text gives one empty string.
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsAsciiDigit(text[i])) {
            pieces.back().push_back(text[i]);
        } else if (i == 0 || IsAsciiDigit(text[i - 1])) {
            pieces.emplace_back();
        }
    }
    return pieces;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    // The negative range reaches one further, so "-2147483648" is accepted and "2147483648" is
    // not.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (!IsAsciiDigit(c)) return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Checking after every digit keeps the 64-bit value from overflowing, however long the
        // text is.
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

namespace {

// Where a number written in the form ParseFloat reads ends, or npos when it has no digits.
std::size_t DecimalEnd(std::string_view text) {
    std::size_t at = 0;
    const auto skipDigits = [&] {
        const std::size_t from = at;
        while (at < text.size() && IsAsciiDigit(text[at])) ++at;
        return at - from;
    };
    if (at < text.size() && text[at] == '-') ++at;
    std::size_t digits = skipDigits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits += skipDigits();
    }
    // Digits on both sides of the point count together, so ".25" and "5." pass while "." and "-"
    // do not.
    if (digits == 0) return std::string_view::npos;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        const std::size_t mantissaEnd = at++;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        // An exponent without digits is not part of the number: "3e" ends at 1, short of its size,
        // so `ParseFloat` rejects it.
        if (skipDigits() == 0) at = mantissaEnd;
    }
    return at;
}

}  // namespace

std::optional<float> ParseFloat(std::string_view text) {
    // This also turns away what a stream would tolerate, such as leading spaces, a plus sign or
    // trailing text. Empty text gives npos, which differs from its size of 0.
    if (DecimalEnd(text) != text.size()) return std::nullopt;
    // The classic locale reads '.' as the decimal point whatever the player's settings say.
    std::istringstream stream{std::string(text)};
    stream.imbue(std::locale::classic());
    float value = 0.0f;
    stream >> value;
    // A value too large for a float, such as "1e99", sets the stream's fail bit.
    if (stream.fail() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace tf
