#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/enums.h"

namespace tf {

class PreferenceStore;

// How well the computer opponent remembers the cards it saw; Fair is its temper as first made.
enum class ComputerMemory : std::int32_t { Gentle = 0, Fair = 1, Sharp = 2 };

// The board sizes a match against the computer offers, smallest first; the last is the default.
inline constexpr std::array<DifficultyName, 3> kComputerBoardSizes{Easy, Normal_Default, Hard};
inline constexpr DifficultyName kDefaultComputerDifficulty = Hard;
inline constexpr ComputerMemory kDefaultComputerMemory = ComputerMemory::Fair;

constexpr bool IsComputerBoardSize(int difficulty) {
    for (const DifficultyName offered : kComputerBoardSizes) {
        if (offered == difficulty) return true;
    }
    return false;
}
constexpr bool IsComputerMemory(int memory) { return memory >= 0 && memory <= 2; }

// What a memory step makes of the personality drawn for each match.
struct ComputerTemper {
    float lowestLevel = 0.3f;  // the range stupidityLevel is drawn from
    float highestLevel = 1.0f;
    std::size_t memorySpan = 0;  // the most cards remembered at once, the oldest forgotten first; 0 for no bound
};
ComputerTemper TemperFor(ComputerMemory memory);

// The stored choices; a value no choice gives (the store is not validated) reads as the default.
DifficultyName StoredComputerDifficulty(const PreferenceStore& prefs);
ComputerMemory StoredComputerMemory(const PreferenceStore& prefs);

// A player's own name: at most this many characters, so it fits every place it is shown.
inline constexpr std::size_t kPlayerNameLength = 14;
inline constexpr int kNamedPlayers = 2;

// What may be shown of a typed or stored name: valid UTF-8 with no control, format or line
// characters, spaces collapsed and trimmed, cut to kPlayerNameLength characters. Empty means the
// numbered default.
std::string CleanPlayerName(std::string_view raw);
// The name kept for player `index` (0 or 1), cleaned; empty when none is kept.
std::string StoredPlayerName(const PreferenceStore& prefs, int index);

}  // namespace tf
