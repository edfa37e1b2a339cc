#include "data/versus_options.h"

#include "data/preference_keys.h"
#include "platform/preference_store.h"
#include "platform/string_table_csv.h"

namespace tf {
namespace {

// Far past any name, so a hostile stored text is never walked whole.
constexpr std::size_t kMostBytesRead = 256;

// The code point of the well-formed sequence of `length` bytes at `at`.
char32_t CodePointAt(std::string_view text, std::size_t at, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    char32_t point = length == 1 ? byte(0) : byte(0) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) point = (point << 6) | (byte(i) & 0x3F);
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
        // A byte that starts no well-formed sequence is dropped alone.
        const std::size_t bytes = ValidSequenceAt(raw, at);
        if (bytes == 0) {
            ++at;
            continue;
        }
        const std::string_view sequence = raw.substr(at, bytes);
        const char32_t c = CodePointAt(raw, at, bytes);
        at += bytes;
        if (IsHidden(c)) continue;
        if (IsSpace(c)) {
            spaceDue = !name.empty();
            continue;
        }
        if (spaceDue) {
            if (length + 2 > kPlayerNameLength) break;
            name += ' ';
            ++length;
        }
        spaceDue = false;
        name += sequence;
        ++length;
    }
    return name;
}

std::string StoredPlayerName(const PreferenceStore& prefs, int index) {
    if (index < 0 || index >= kNamedPlayers) return {};
    return CleanPlayerName(prefs.GetString(prefs::PlayerNameKey(index)));
}

}  // namespace tf
