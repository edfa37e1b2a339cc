#pragma once

#include <string>

#include "platform/color.h"
#include "platform/component.h"

namespace tf {

class Text;

// A plain label with a player's name in that player's colour, without animation.
class PlayerTurnUI : public Component {
public:
    Text* text = nullptr;  // editor

    void Inflate(const std::string& playerName, const Color& playerColor);
};

}  // namespace tf
