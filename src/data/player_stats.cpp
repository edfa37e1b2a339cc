#include "data/player_stats.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text.h"

namespace tf {
namespace {

// Toward zero, like a cast, but a value no int32 can hold saturates (NaN gives 0) instead of
// being undefined.
std::int32_t Truncate(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// Whole percent of the match time spent on the player's moves. A match time of zero (or one
// that is not a number) would make this 0/0, so the share is taken as 0 instead.
std::int32_t TimeShare(float time, float gameTimer) {
    if (gameTimer == 0.0f || !std::isfinite(gameTimer)) return 0;
    const float ratio = time / gameTimer;
    return std::isfinite(ratio) ? Truncate(ratio * 100.0f) : 0;
}

// Every step in single precision, in the order the rule is written, so scores match to the point.
std::int32_t Deduction(std::int32_t base, int playerNumber, float time, float gameTimer) {
    const float floatBase = static_cast<float>(base);
    if (playerNumber >= 2) {
        const float factor = static_cast<float>(std::int64_t{100} - TimeShare(time, gameTimer)) * 0.13f;
        return Truncate(factor / 100.0f * floatBase);
    }
    const float perCent = gameTimer * 0.7f;
    return Truncate(perCent / 100.0f * floatBase);
}

}  // namespace

std::string PlayerStats::GetStringGameTimer() const { return FormatF0(time) + "<size=14> sec."; }

std::int32_t ComputeScore(const PlayerStats& stats, int playerNumber, float gameTimer) {
    const std::int32_t base = stats.turnWin * 100 + stats.oneShotCount * 50;
    const std::int64_t score =
        std::int64_t{base} - Deduction(base, playerNumber, stats.time, gameTimer);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(score, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace tf
