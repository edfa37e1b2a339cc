/*
 * Switches rows on and off by game type. Each showing takes the type from the game manager, and a
 * caller may then pass another type to ShowItemsOf, which starts again from all rows hidden.
 */
#include "menus/custom_game_panel_by_type.h"

#include "match/game_manager.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace tf {

namespace {

void SetAllActive(const std::vector<Weak<GameObject>>& items, bool shown) {
    for (const Weak<GameObject>& item : items) {
        if (item) item->SetActive(shown);
    }
}

}  // namespace

void CustomGamePanelByType::Awake() { gameManager = world().FindObjectOfType<GameManager>(true); }

// An object listed for two types ends shown when the type shown lists it.
void CustomGamePanelByType::OnEnable() {
    const GameManager* manager = gameManager.Get();
    // Without a manager the type is None, which has no list, so the listed rows all stay hidden.
    ShowItemsOf(manager ? manager->e_GAME_TYPE : None);
}

void CustomGamePanelByType::ShowItemsOf(E_GAME_TYPE type) {
    HideAllItems();
    if (const auto* items = ItemsOfGameType(type)) SetAllActive(*items, true);
}

void CustomGamePanelByType::HideAllItems() {
    SetAllActive(story_Items, false);
    SetAllActive(short_Items, false);
    SetAllActive(custom_Items, false);
    SetAllActive(versus_Items, false);
}

const std::vector<Weak<GameObject>>* CustomGamePanelByType::ItemsOfGameType(E_GAME_TYPE type) const {
    switch (type) {
        case ShortGame: return &short_Items;
        case CustomGame: return &custom_Items;
        case StoryGame: return &story_Items;
        case VersusGame: return &versus_Items;
        // Null leaves the caller with nothing to show after hiding; a new game type needs its own
        // case here and its list in HideAllItems.
        default: return nullptr;
    }
}

}  // namespace tf
