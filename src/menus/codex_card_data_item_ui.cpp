#include "menus/codex_card_data_item_ui.h"

#include "data/card_data.h"
#include "menus/codex_card_infos_panel.h"
#include "menus/codex_cards_list_panel.h"
#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/world.h"

namespace tf {

void CodexCardDataItemUI::Inflate(const CardData& cardData) {
    data = &cardData;
    if (image) image->sprite = cardData.sprite;
}

// The card is handed over before the details panel is shown, as its showing reads it.
void CodexCardDataItemUI::SelectCard() {
    auto* infosPanel = world().FindObjectOfType<CodexCardInfosPanel>(true);
    if (!data || !infosPanel) return;
    if (auto* listPanel = world().FindObjectOfType<CodexCardsListPanel>(true)) {
        listPanel->gameObject().SetActive(false);
    }
    infosPanel->cardSelected = data;
    infosPanel->gameObject().SetActive(true);
}

}  // namespace tf
