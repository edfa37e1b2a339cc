#pragma once

#include <vector>

#include "data/game_enums.h"
#include "platform/component.h"
#include "platform/object.h"

namespace tf {

class GameManager;
class GameObject;

// The shared options panel: each showing keeps only the rows of the game type about to start.
class CustomGamePanelByType : public Component {
public:
    Weak<GameManager> gameManager;

    // Story
    std::vector<Weak<GameObject>> story_Items;  // editor
    // Short
    std::vector<Weak<GameObject>> short_Items;  // editor
    // Custom
    std::vector<Weak<GameObject>> custom_Items;  // editor
    // Versus
    std::vector<Weak<GameObject>> versus_Items;  // editor

    void Awake() override;
    void OnEnable() override;

    // Keeps only the rows of `type`; none for None or an unknown type.
    void ShowItemsOf(E_GAME_TYPE type);

private:
    void HideAllItems();
    const std::vector<Weak<GameObject>>* ItemsOfGameType(E_GAME_TYPE type) const;
};

}  // namespace tf
