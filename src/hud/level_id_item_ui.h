#pragma once

#include "platform/component.h"

namespace tf {

class Text;

// The level label of a story match: "Level {0}".
class LevelIDItemUI : public Component {
public:
    Text* textLevelID = nullptr;  // editor

    void Inflate(int levelID);
};

}  // namespace tf
