/*
 * Lists the cards of the selected pack while the panel is enabled and destroys the entries when it
 * is disabled. Awake finds the objects that the high score lookup depends on. The entry count
 * links the steps: building sets it, clearing zeroes it, and FitContainer derives the scroll
 * height from it, so it must be up to date before each fit.
 */
#include "menus/codex_cards_list_panel.h"

#include <cmath>
#include <string>

#include "data/card_data.h"
#include "data/global_datas.h"
#include "menus/codex_card_data_item_ui.h"
#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/score_manager.h"

namespace tf {

void CodexCardsListPanel::Awake() {
    Clear();
    globalDatas = world().FindObjectOfType<GlobalDatas>(true);
    scoreManager = world().FindObjectOfType<ScoreManager>(true);
}

// Shown without a pack, the panel lists nothing rather than another pack's cards.
void CodexCardsListPanel::OnEnable() {
    ShowTitle(collectionSelected);
    if (!collectionSelected) {
        if (highScore) highScore->text.clear();
        // Clear has already zeroed the count, so this collapses the container to height 0.
        FitContainer();
        return;
    }
    ShowHighScore(*collectionSelected);
    BuildCardEntries(*collectionSelected);
}

void CodexCardsListPanel::OnDisable() { Clear(); }

void CodexCardsListPanel::FitContainer() {
    if (!parent) return;
    float height = ContainerHeight(entryCount_);
    // Adding columnCount - 1 rounds up, so a part-filled row gets its full height: 7 cards in 3
    // columns make (7 + 2) / 3 = 3 rows, 285 high at 95 each.
    if (columnCount > 0) height = rowHeight * static_cast<float>((entryCount_ + columnCount - 1) / columnCount);
    parent->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}

float CodexCardsListPanel::ContainerHeight(int cardCount) {
    // 10 cards give 4 rows and a height of 380; 7 cards give 2.8, cut to 2 rows and 190.
    const float rows = std::floor(4.0f * static_cast<float>(cardCount) / 10.0f);
    return 5.0f * rows + 90.0f * rows;
}

// Both texts are read now, so the title follows the interface language of this showing.
void CodexCardsListPanel::ShowTitle(const CardCollection* pack) {
    if (!textMesh) return;
    const Localization& localization = world().localization();
    textMesh->text = localization.GetLocalizedString(localString);
    if (pack) textMesh->text += "\n<size=24>" + localization.GetLocalizedString(pack->localIdentification);
}

void CodexCardsListPanel::ShowHighScore(const CardCollection& pack) {
    if (!highScore) return;
    const int score = scoreManager ? scoreManager->GetPersonnalHighScore(PackIndex(pack)) : 0;
    highScore->text = std::to_string(score);
}

int CodexCardsListPanel::PackIndex(const CardCollection& pack) const {
    int index = 0;
    if (!globalDatas) return index;
    const auto& packs = globalDatas->playableCardCollection;
    // Packs are matched by address, not by name, so only the very object listed there is found.
    // The loop runs on after a match, which lets the last one win.
    for (std::size_t i = 0; i < packs.size(); ++i) {
        if (packs[i] == &pack) index = static_cast<int>(i);
    }
    return index;
}

void CodexCardsListPanel::BuildCardEntries(const CardCollection& pack) {
    if (!parent) return;
    for (const CardData* card : pack.cardDatas) {
        if (!card) continue;
        CodexCardDataItemUI* entry = world().Instantiate(codexCollectionItemUIPrefab, &parent->gameObject());
        if (entry) entry->Inflate(*card);
    }
    entryCount_ = static_cast<int>(pack.cardDatas.size());
    FitContainer();
}

void CodexCardsListPanel::Clear() {
    if (!parent) return;
    world().DestroyChildren(parent->gameObject());
    entryCount_ = 0;
}

}  // namespace tf
