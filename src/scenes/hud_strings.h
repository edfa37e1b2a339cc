#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/localization.h"

// The entries of the "hud" string table that the game scene names: the turn label and the results.
namespace tf::hud_strings {

inline constexpr std::string_view kTable = "hud";
inline constexpr std::string_view kPlayer = "player";      // the word before a player's number
inline constexpr std::string_view kEndGame = "endgame";    // heading of a one-player result
inline constexpr std::string_view kWin = "win";            // the words after the winner's number
inline constexpr std::string_view kPairs = "pairs";        // results line: pairs found
inline constexpr std::string_view kOneShots = "oneshots";  // results line: lucky one-shots
inline constexpr std::string_view kTime = "time";          // results line: time
inline constexpr std::string_view kSeconds = "seconds";    // the unit after the time
inline constexpr std::string_view kLevel = "level";        // the story match label, "{0}" the level

// Shipped content must fill every one of these in every language.
inline constexpr std::array kEntries{kPlayer, kEndGame, kWin, kPairs, kOneShots, kTime, kSeconds, kLevel};

inline LocalizedString Ref(std::string_view entry) { return {std::string(kTable), std::string(entry)}; }

}  // namespace tf::hud_strings
