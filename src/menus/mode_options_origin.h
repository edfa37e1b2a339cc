#pragma once

#include "data/game_enums.h"
#include "platform/component.h"
#include "platform/object.h"

namespace tf {

class CustomGamePanelByType;
class GameManager;
class GameObject;

// Remembers which match the options screen was opened for and from which screen, so a match
// played from it comes back to it as the player left it, and its way back leads where the
// player came from. A quick game comes back with its type cleared, as quitting it leaves it.
class ModeOptionsOrigin : public Component {
public:
    E_GAME_TYPE openedFor = None;
    Weak<GameObject> openedFrom;
    Weak<GameManager> gameManager;
    Weak<CustomGamePanelByType> rows;  // on the same object, before this component

    // Runs after the rows have followed the controller's type, which a match may have changed.
    void OnEnable() override;

    void Open(E_GAME_TYPE type, GameObject& from);
    // Hides the screen and shows the one it was opened from.
    void GoBack();
};

}  // namespace tf
