#pragma once

#include <vector>

#include "platform/component.h"

namespace tf {

class GameObject;

// Shows the information item of the current game type: index 1 versus, index 4 story.
class CurrentGameInfosPanel : public Component {
public:
    std::vector<GameObject*> items;  // editor, at least five entries

    void Awake() override;

    void HideAllItems();
    void ActiveStoryGameInfos();
    void ActiveVersusGameInfos();
    void ActiveShortGameInfos();
    void ActiveCustomGameInfos();
};

}  // namespace tf
