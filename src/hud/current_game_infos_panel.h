#pragma once

#include <cstddef>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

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

private:
    void ShowItem(std::size_t index);
    const std::vector<Weak<GameObject>>& ItemRefs();

    std::vector<GameObject*> seenItems_;  // the list the handles were taken from
    std::vector<Weak<GameObject>> itemRefs_;
};

}  // namespace tf
