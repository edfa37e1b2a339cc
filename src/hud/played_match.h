#pragma once

#include "data/game_enums.h"

namespace tf {

// What the results ask of the match that ended; the match controller answers.
class PlayedMatch {
public:
    virtual ~PlayedMatch() = default;
    virtual E_GAME_TYPE PlayedGameType() const = 0;
    virtual int PlayedLevelID() const = 0;  // the story level index, in a story match
};

}  // namespace tf
