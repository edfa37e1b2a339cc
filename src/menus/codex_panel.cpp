/*
 * Shows one entry per playable pack while the panel is enabled, then removes them all when it is
 * disabled. OnEnable builds the entries first and sizes the container afterwards, because the
 * height depends on the count that building returns.
 */
#include "menus/codex_panel.h"

#include <algorithm>

#include "data/card_data.h"
#include "data/global_datas.h"
#include "menus/codex_cards_list_panel.h"
#include "menus/codex_collection_item_ui.h"
#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace tf {

void CodexPanel::Awake() { Clear(); }

// The packs are read at each showing, so the list always matches the current ones.
void CodexPanel::OnEnable() {
    globalDatas = world().FindObjectOfType<GlobalDatas>(true);
    if (!parent) return;
    entryCount_ = BuildPackEntries();
    FitContainer();
}

void CodexPanel::OnDisable() { Clear(); }

void CodexPanel::FitContainer() {
    if (!parent) return;
    // A column count of 0 or less is treated as 1, which keeps the division below valid. With 2
    // columns, 5 entries take (5 + 1) / 2 = 3 rows, 315 high at 105 each.
    const int columns = std::max(1, columnCount);
    const int rows = (entryCount_ + columns - 1) / columns;
    parent->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rowHeight * static_cast<float>(rows));
}

// Uses parent unchecked, so the caller must have tested it, as OnEnable does.
int CodexPanel::BuildPackEntries() {
    if (!globalDatas) return 0;
    int entryCount = 0;
    CodexCardsListPanel* cardsListPanel = world().FindObjectOfType<CodexCardsListPanel>(true);
    for (const CardCollection* pack : globalDatas->playableCardCollection) {
        if (!pack) continue;
        CodexCollectionItemUI* entry = world().Instantiate(codexCollectionItemUIPrefab, &parent->gameObject());
        if (entry) entry->Inflate(*pack, this, cardsListPanel);
        ++entryCount;
    }
    return entryCount;
}

void CodexPanel::Clear() {
    if (!parent) return;
    world().DestroyChildren(parent->gameObject());
    entryCount_ = 0;
}

}  // namespace tf
