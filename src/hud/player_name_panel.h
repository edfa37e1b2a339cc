#pragma once

#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/component.h"

namespace tf {

class Animator;
class Graphic;
class Text;

// The name of the player whose turn it is, in that player's colour.
class PlayerNamePanel : public Component {
public:
    Text* playerText = nullptr;  // editor
    Animator* anim = nullptr;    // editor; has the state "ChangeEffect"
    Graphic* backing = nullptr;  // editor; drawn under the name, hidden while there is none
    // Color
    std::vector<Color> colors;   // editor, one per player from 0

    void Awake() override;

    void SetPlayerName(const std::string& playerName, const Color& playerColor);
};

}  // namespace tf
