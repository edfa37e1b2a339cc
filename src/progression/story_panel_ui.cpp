#include "progression/story_panel_ui.h"

#include <vector>

#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/world.h"
#include "progression/story_button_item_ui.h"
#include "progression/story_manager.h"

namespace tf {

void StoryPanelUI::Awake() { storyManager = world().FindObjectOfType<StoryManager>(true); }

// The grid shows the progress as it is at every showing.
void StoryPanelUI::OnEnable() { GenerateItemUIGrid(); }

void StoryPanelUI::GenerateItemUIGrid() {
    if (!itemUIPrefabRoot) return;
    for (const auto& child : itemUIPrefabRoot->children()) world().Destroy(child.get());
    if (!storyManager) return;
    const int levelCount = static_cast<int>(storyManager->levelList.size());
    for (int i = 0; i < levelCount; ++i) {
        StoryButtonItemUI* item = world().Instantiate(itemUIPrefab, itemUIPrefabRoot);
        if (item) item->Inflate(i, storyManager->GetStars(i), i <= storyManager->currentLevelID);
    }
}

}  // namespace tf
