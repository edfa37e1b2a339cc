#include "menus/card_object_preview.h"

#include <algorithm>

#include "data/card_data.h"
#include "platform/mesh_renderer.h"
#include "platform/random.h"
#include "platform/sprite_renderer.h"

namespace tf {

void CardObjectPreview::Inflate(const CardData& card, const CardCollection& cardCollection) {
    if (spriteRenderer) spriteRenderer->sprite = card.sprite;
    // A slot blanked earlier looks like its neighbours again once it shows a card.
    if (meshRenderer && bodyColorBeforeClear_) meshRenderer->material().SetColor(*bodyColorBeforeClear_);
    collection = &cardCollection;
}

void CardObjectPreview::Clear() {
    if (spriteRenderer) spriteRenderer->sprite = nullptr;
    if (meshRenderer) {
        Material& body = meshRenderer->material();
        if (!bodyColorBeforeClear_) bodyColorBeforeClear_ = body.color();
        body.SetColor(Color::Black());
    }
    collection = nullptr;
}

namespace {

// The card at pack position `p`, or null when the position names no card.
const CardData* CardAt(const CardCollection& pack, int p) {
    if (p < 0 || p >= static_cast<int>(pack.cardDatas.size())) return nullptr;
    return pack.cardDatas[p];
}

}  // namespace

void FillPreviewSlots(std::span<CardObjectPreview* const> slots, const CardCollection* pack,
                      std::vector<int> shuffleListID, Random& random) {
    const int cardCount = pack ? static_cast<int>(pack->cardDatas.size()) : 0;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        const int r = random.Range(0, static_cast<int>(shuffleListID.size()));
        CardObjectPreview* slot = slots[i];
        // A pack whose asset names yield too few ids leaves the remaining slots blank.
        const bool hasEntry = i < cardCount && r < static_cast<int>(shuffleListID.size());
        const int p = hasEntry ? shuffleListID[r] : -1;
        const CardData* card = hasEntry ? CardAt(*pack, p) : nullptr;
        if (hasEntry) shuffleListID.erase(std::find(shuffleListID.begin(), shuffleListID.end(), p));
        if (!slot) continue;
        if (card) {
            slot->Inflate(*card, *pack);
        } else {
            slot->Clear();
        }
    }
}

}  // namespace tf
