#pragma once

#include <string>

#include "data/game_enums.h"

namespace tf {

// What the results ask of the match that ended; the match controller answers.
class PlayedMatch {
public:
    virtual ~PlayedMatch() = default;
    virtual E_GAME_TYPE PlayedGameType() const = 0;
    virtual int PlayedLevelID() const = 0;  // the story level index, in a story match
    // Against the computer the players have names of their own ("You", "Computer").
    virtual bool PlayedAgainstComputer() const { return false; }
    // The shown name of the player at `index`, from 0; empty leaves the results to number them.
    virtual std::string PlayedPlayerName(int) const { return {}; }
};

}  // namespace tf
