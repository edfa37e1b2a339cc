#pragma once

#include "platform/component.h"

namespace tf {

class ScoreManager;
class Text;

// The main menu's label with the personal high score of the first playable pack, read again
// each time the menu is shown: a match may have just raised it.
class MainMenuHighScore : public Component {
public:
    Text* scoreText = nullptr;            // editor
    ScoreManager* scoreManager = nullptr;  // found when the component starts

    void OnEnable() override;
    void Start() override;

    void UpdateScore();
};

}  // namespace tf
