#include "data/versus_options.h"

#include <optional>

#include "data/preference_keys.h"
#include "platform/preference_store.h"

namespace tf {
namespace {

// Far past any name, so a hostile stored text is never walked whole.
constexpr std::size_t kMostBytesRead = 256;

// The next code point of `text` from `at`, or nothing for a byte that does not start one validly
// (overlong forms, surrogates and values past U+10FFFF included); `at` moves past what was read.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at++);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : 0;
    if (extra == 0 || lead > 0xF4 || at + static_cast<std::size_t>(extra) > text.size()) return std::nullopt;
    char32_t point = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if ((byte(at) & 0xC0) != 0x80) return std::nullopt;
        point = (point << 6) | (byte(at++) & 0x3F);
    }
    const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (point < least[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
    return point;
}

// Characters that move, hide or break the text instead of showing as themselves, and the angle
// brackets of the labels' size and weight tags.
bool IsHidden(char32_t c) {
    return c < 0x20 || c == '<' || c == '>' || (c >= 0x7F && c <= 0x9F) || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF ||
           (c >= 0xFFF0 && c <= 0xFFFF) || (c >= 0xE0000 && c <= 0xE007F);
}

bool IsSpace(char32_t c) { return c == ' ' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A); }

void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

// Fair is the temper as first made; gentle ignores more of what it knows and holds only the last
// two moves' cards, as a young child does; sharp seldom ignores a pair it knows.
ComputerTemper TemperFor(ComputerMemory memory) {
    switch (memory) {
        case ComputerMemory::Gentle: return {0.8f, 1.0f, 4};
        case ComputerMemory::Sharp: return {0.0f, 0.3f, 0};
        case ComputerMemory::Fair: break;
    }
    return {0.3f, 1.0f, 0};
}

DifficultyName StoredComputerDifficulty(const PreferenceStore& prefs) {
    const int stored = prefs.GetInt(prefs::kComputerDifficulty, kDefaultComputerDifficulty);
    return IsComputerBoardSize(stored) ? static_cast<DifficultyName>(stored) : kDefaultComputerDifficulty;
}

ComputerMemory StoredComputerMemory(const PreferenceStore& prefs) {
    const int stored = prefs.GetInt(prefs::kComputerMemory, static_cast<int>(kDefaultComputerMemory));
    return IsComputerMemory(stored) ? static_cast<ComputerMemory>(stored) : kDefaultComputerMemory;
}

std::string CleanPlayerName(std::string_view raw) {
    raw = raw.substr(0, kMostBytesRead);
    std::string name;
    std::size_t length = 0;
    bool spaceDue = false;
    for (std::size_t at = 0; at < raw.size() && length < kPlayerNameLength;) {
        const std::optional<char32_t> c = NextCodePoint(raw, at);
        if (!c || IsHidden(*c)) continue;
        if (IsSpace(*c)) {
            spaceDue = !name.empty();
            continue;
        }
        if (spaceDue) {
            if (length + 2 > kPlayerNameLength) break;
            name += ' ';
            ++length;
        }
        spaceDue = false;
        AppendUtf8(*c, name);
        ++length;
    }
    return name;
}

std::string StoredPlayerName(const PreferenceStore& prefs, int index) {
    if (index < 0 || index >= kNamedPlayers) return {};
    return CleanPlayerName(prefs.GetString(prefs::PlayerNameKey(index)));
}

}  // namespace tf
