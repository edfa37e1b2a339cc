#pragma once

#include <cstdint>

namespace tf {

// The values are fixed: widgets, stored records and level assets use the numbers.
enum DifficultyName : std::int32_t { VeryEasy = 0, Easy = 1, Normal_Default = 2, Medium = 3, Hard = 4 };
enum DisplayCard : std::int32_t { Hide_Default = 0, Visible = 1 };
enum PairMode : std::int32_t { ImageToImage_Default = 0, ImageToText = 1 };
enum Langage : std::int32_t { English = 0, French = 1, Spanish = 2 };

// Pairs on the board for a difficulty; any value outside 1..4 gives 2.
constexpr int PairsForDifficulty(int difficulty) {
    switch (difficulty) {
        case Easy: return 4;
        case Normal_Default: return 6;
        case Medium: return 8;
        case Hard: return 10;
        default: return 2;
    }
}

}  // namespace tf
