#pragma once

#include <cstdint>
#include <string>

namespace tf {

// One player's tally for one match; the match controller makes fresh records for every match.
struct PlayerStats {
    PlayerStats() = default;
    explicit PlayerStats(std::string playerName) : playerName(std::move(playerName)) {}

    int score = 0;  // 0 until the victory sequence computes it
    std::string playerName = "Player";
    int turnWin = 0;       // pairs found
    int turnLose = 0;      // misses
    int oneShotCount = 0;  // lucky one-shots found
    float time = 0.0f;     // seconds of match time charged to this player's moves

    int turnPlayed() const { return turnWin + turnLose; }
    // The time in whole seconds, with the unit drawn smaller by a rich-text size tag.
    std::string GetStringGameTimer() const;
};

// The score of a won match: 100 a pair and 50 a one-shot, less a share that grows with the
// match time (alone) or shrinks with the player's own part of it (two players); never below 0.
std::int32_t ComputeScore(const PlayerStats& stats, int playerNumber, float gameTimer);

}  // namespace tf
