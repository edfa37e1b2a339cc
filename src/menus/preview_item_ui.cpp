/*
 * Fills a fixed row of card slots with random cards of the chosen pack each time it is shown. Each
 * used slot takes one position out of a shrinking pool, so no position shows twice; slots beyond
 * the pack's size are cleared, which is all of them when there is no pack.
 */
#include "menus/preview_item_ui.h"

#include <algorithm>
#include <numeric>

#include "data/card_data.h"
#include "data/global_datas.h"
#include "menus/card_object_ui.h"
#include "platform/world.h"

namespace tf {

void PreviewItemUI::Awake() { globalDatas = world().FindObjectOfType<GlobalDatas>(true); }

void PreviewItemUI::OnEnable() { UpdatePreview(); }

void PreviewItemUI::UpdatePreview() {
    const GlobalDatas* datas = globalDatas.Get();
    const CardCollection* pack = datas ? datas->cardCollection : nullptr;
    const int cardCount = pack ? static_cast<int>(pack->cardDatas.size()) : 0;
    std::vector<int> positions(cardCount);
    std::iota(positions.begin(), positions.end(), 0);
    for (int i = 0; i < static_cast<int>(cardObjectUIs.size()); ++i) {
        // Every slot draws, used or not, so the sequence of draws does not depend on the pack.
        const int r = world().random().Range(0, static_cast<int>(positions.size()));
        CardObjectUI* slot = cardObjectUIs[i].Get();
        // The pool is empty by now, so r must not be used as an index.
        if (i >= cardCount) {
            if (slot) slot->Clear();
            continue;
        }
        // With positions {0, 1, 2}, r = 1 takes 1 and leaves {0, 2}; another r = 1 then takes 2.
        const int p = positions[r];
        positions.erase(positions.begin() + r);
        const CardData* card = pack->cardDatas[p];
        if (slot) slot->Inflate(card ? card->sprite : nullptr);
    }
}

}  // namespace tf
