#include "menus/codex_collection_item_ui.h"

#include "data/card_data.h"
#include "menus/codex_cards_list_panel.h"
#include "menus/codex_panel.h"
#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf {

// A pack without cards shows no picture rather than failing.
void CodexCollectionItemUI::Inflate(const CardCollection& cardCollection, CodexPanel* panel,
                                    CodexCardsListPanel* cardsListPanel) {
    codexPanel = panel;
    codexCardsListPanel = cardsListPanel;
    const CardData* first = cardCollection.cardDatas.empty() ? nullptr : cardCollection.cardDatas.front();
    if (image) image->sprite = first ? first->sprite : nullptr;
    if (textMesh) textMesh->text = world().localization().GetLocalizedString(cardCollection.localIdentification);
    collection = &cardCollection;
}

// The pack is handed over before the card list is shown, as its showing reads it.
void CodexCollectionItemUI::SetCollectionToCardListPanel() {
    if (!collection || !codexCardsListPanel) return;
    codexCardsListPanel->collectionSelected = collection;
    if (codexPanel) codexPanel->gameObject().SetActive(false);
    codexCardsListPanel->gameObject().SetActive(true);
}

}  // namespace tf
