#pragma once

#include <vector>

#include "data/card_data.h"
#include "match/player_stats.h"
#include "platform/component.h"
#include "platform/routine.h"

namespace tf {

// The results panel: names the winner and counts each player's statistics up.
class EndGamePanelUI : public Component {
public:
    void Inflate(const std::vector<PlayerStats>& playerStats, const Board& board);

    RoutineHandle routineRef;
};

}  // namespace tf
