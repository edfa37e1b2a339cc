#include "progression/story_panel_ui.h"

#include <vector>

#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/world.h"
#include "progression/story_button_item_ui.h"
#include "progression/story_level_starter.h"
#include "progression/story_manager.h"

namespace tf {

void StoryPanelUI::Awake() { storyManager = world().FindObjectOfType<StoryManager>(true); }

// The grid shows the progress as it is kept at every showing, another copy's wins included.
void StoryPanelUI::OnEnable() {
    if (storyManager) storyManager->ReadProgress();
    GenerateItemUIGrid();
}

// Gone before the next showing builds new ones, so the old buttons leave from the end of the grid.
void StoryPanelUI::OnDisable() {
    if (itemUIPrefabRoot) world().DestroyChildren(*itemUIPrefabRoot);
}

void StoryPanelUI::GenerateItemUIGrid() {
    if (!itemUIPrefabRoot) return;
    world().DestroyChildren(*itemUIPrefabRoot);
    if (!storyManager) return;
    StoryLevelStarter* starter = world().FindObjectOfType<StoryLevelStarter>(true);
    const int levelCount = static_cast<int>(storyManager->levelList.size());
    for (int i = 0; i < levelCount; ++i) {
        StoryButtonItemUI* item = world().Instantiate(itemUIPrefab, itemUIPrefabRoot);
        if (item) item->Inflate(i, storyManager->GetStars(i), i <= storyManager->currentLevelID, starter);
    }
}

}  // namespace tf
