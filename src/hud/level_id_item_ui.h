#pragma once

#include "platform/component.h"
#include "platform/localization.h"

namespace tf {

class Text;

// The level label of a story match: "Level {0}" in the player's language.
class LevelIDItemUI : public Component {
public:
    Text* textLevelID = nullptr;  // editor
    LocalizedString localLevel;   // editor; "{0}" takes the level's number

    void Inflate(int levelID);
};

}  // namespace tf
