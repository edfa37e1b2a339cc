#include "menus/mode_options_origin.h"

#include "match/game_manager.h"
#include "menus/custom_game_panel_by_type.h"
#include "platform/game_object.h"

namespace tf {

// A custom game for two is played as a versus match: the screen is still the custom game's.
void ModeOptionsOrigin::OnEnable() {
    GameManager* manager = gameManager.Get();
    if (!manager || openedFor == None) return;
    if (openedFor != ShortGame) manager->e_GAME_TYPE = openedFor;
    if (CustomGamePanelByType* panel = rows.Get()) panel->ShowItemsOf(openedFor);
}

void ModeOptionsOrigin::Open(E_GAME_TYPE type, GameObject& from) {
    openedFor = type;
    openedFrom = &from;
}

void ModeOptionsOrigin::GoBack() {
    gameObject().SetActive(false);
    if (GameObject* from = openedFrom.Get()) from->SetActive(true);
}

}  // namespace tf
