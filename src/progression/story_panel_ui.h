#pragma once

#include "platform/component.h"
#include "platform/prefab.h"

namespace tf {

class GameObject;
class StoryButtonItemUI;
class StoryManager;

// The story panel: rebuilds its grid of level buttons each time it is shown.
class StoryPanelUI : public Component {
public:
    StoryManager* storyManager = nullptr;
    Prefab<StoryButtonItemUI> itemUIPrefab;  // editor
    GameObject* itemUIPrefabRoot = nullptr;  // editor

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void GenerateItemUIGrid();
};

}  // namespace tf
