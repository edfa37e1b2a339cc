#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tf::prefs {

// Key names are exact and case-sensitive: installed games already hold them.
inline constexpr std::string_view kAlreadyLaunched = "AlreadyLaunched";
inline constexpr std::string_view kLocaleKey = "LocaleKey";
inline constexpr std::string_view kShowCardName = "ShowCardName";
inline constexpr std::string_view kBGM = "BGM";
inline constexpr std::string_view kBGS = "BGS";
inline constexpr std::string_view kSE = "SE";
inline constexpr std::string_view kLevelID = "LevelID";
inline constexpr std::string_view kLevelStars = "LevelStars";
inline constexpr std::string_view kSpeakWords = "SpeakWords";
inline constexpr std::string_view kMissLookTime = "MissLookTime";  // seconds, a float
// The match against the computer: its board size (a DifficultyName) and its memory (0 gentle, 1 fair, 2 sharp).
inline constexpr std::string_view kComputerDifficulty = "ComputerDifficulty";
inline constexpr std::string_view kComputerMemory = "ComputerMemory";
// The match in progress at its last settled move, absent when there is none to continue.
inline constexpr std::string_view kMatchInProgress = "MatchInProgress";

// The high score of the pack at `packIndex` of the playable packs; the first pack's key ends in 0.
inline std::string PersonalHighScoreKey(int packIndex) {
    return "PersonalHighScore_" + std::to_string(packIndex);
}

// The name player `index` typed, the first player's ending in 1; absent while the default is kept.
inline std::string PlayerNameKey(int index) { return "PlayerName" + std::to_string(index + 1); }

// What a read gives when the key is absent (the keys not listed default to 0).
inline constexpr float kDefaultBGM = 0.3f;
inline constexpr float kDefaultBGS = 0.1f;
inline constexpr float kDefaultSE = 1.0f;
inline constexpr int kDefaultShowCardName = 1;
inline constexpr int kDefaultSpeakWords = 1;
inline constexpr float kDefaultMissLookTime = 0.5f;
inline constexpr std::int32_t kDefaultLevelStar = 0;
inline constexpr int kLevelStarsLength = 1000;

}  // namespace tf::prefs
