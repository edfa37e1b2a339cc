#include "menus/preview_card_pack.h"

#include "data/global_datas.h"
#include "match/game_manager.h"
#include "menus/card_object_preview.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace tf {

// The preview stays out of sight until the menu shows it.
void PreviewCardPack::Awake() {
    globalDatas = world().FindObjectOfType<GlobalDatas>(true);
    cardObjectPreviews = gameObject().GetComponentsInChildren<CardObjectPreview>(true);
    gameObject().SetActive(false);
}

void PreviewCardPack::OnEnable() { UpdatePreview(); }

void PreviewCardPack::UpdatePreview() {
    const CardCollection* pack = globalDatas ? globalDatas->cardCollection : nullptr;
    std::vector<int> shuffleListID;
    // The controller may change with the scene, so it is looked up at every refresh; an empty
    // pack is never handed to it, as it would pool that pack's cards without end.
    GameManager* gameManager = world().FindObjectOfType<GameManager>(true);
    if (pack && !pack->cardDatas.empty() && gameManager) {
        gameManager->BuildAndShuffleCardID(static_cast<int>(cardObjectPreviews.size()), shuffleListID);
    }
    FillPreviewSlots(cardObjectPreviews, pack, std::move(shuffleListID), world().random());
}

}  // namespace tf
