#pragma once

#include <cstdint>

namespace tf {

// Whether a player's card selection is accepted now; the computer's picks pass `Busy`.
enum E_GAME_STATE : std::int32_t { WaitForPlaying = 0, Busy = 1 };

enum E_GAME_TYPE : std::int32_t { None = 0, ShortGame = 1, CustomGame = 2, StoryGame = 3, VersusGame = 4 };

}  // namespace tf
