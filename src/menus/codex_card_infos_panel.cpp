/*
 * Fills the details panel each time it is enabled and empties it when it is disabled. OnEnable
 * works from cardSelected, which has to be set before the panel is activated; the title, picture
 * and name entries all come from that one card. SayCardName uses the same card while the panel is
 * open.
 */
#include "menus/codex_card_infos_panel.h"

#include <string>

#include "data/card_data.h"
#include "menus/locale_card_name_item_ui.h"
#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "services/word_speaker.h"

namespace tf {

void CodexCardInfosPanel::Awake() { Clear(); }

// Shown without a card, the panel stays empty rather than keep another card's details.
void CodexCardInfosPanel::OnEnable() {
    if (!cardSelected) {
        if (menuTitleText) menuTitleText->text = world().localization().GetLocalizedString(menuTitleLocale);
        if (cardImage) cardImage->sprite = nullptr;
        return;
    }
    ShowTitle(*cardSelected, StoredInterfaceLocale(world()));
    if (speakerMark) speakerMark->SetActive(WordsAreSpoken(world()));
    if (cardImage) cardImage->sprite = cardSelected->sprite;
    BuildNameEntries(*cardSelected);
}

void CodexCardInfosPanel::OnDisable() {
    Clear();
    // Forgetting the card means each showing needs a new one; otherwise a later opening without a
    // card would show this one again.
    cardSelected = nullptr;
}

void CodexCardInfosPanel::SayCardName() {
    WordSpeaker* speaker = world().FindObjectOfType<WordSpeaker>(true);
    if (speaker && cardSelected) speaker->Say(*cardSelected, StoredInterfaceLocale(world()));
}

// Both texts are read now, so the title follows the interface language of this showing.
void CodexCardInfosPanel::ShowTitle(const CardData& card, int interfaceLocale) {
    if (!menuTitleText) return;
    const Localization& localization = world().localization();
    // The first line uses the localization's own current language, the second the locale passed
    // in, at text size 24.
    menuTitleText->text = localization.GetLocalizedString(menuTitleLocale) + "\n<size=24>" +
                          localization.GetLocalizedString(card.localIdentification, interfaceLocale);
}

void CodexCardInfosPanel::BuildNameEntries(const CardData& card) {
    if (!rectSliderParent) return;
    const int localeCount = static_cast<int>(world().localization().AvailableLocales().size());
    // No locale is skipped here, not even the interface one: with three available, the entries
    // receive 0, 1 and 2 as their locale index.
    for (int i = 0; i < localeCount; ++i) {
        LocaleCardNameItemUI* entry = world().Instantiate(localeCardNamePrefab, &rectSliderParent->gameObject());
        if (entry) entry->Inflate(card, i);
    }
}

void CodexCardInfosPanel::Clear() {
    if (!rectSliderParent) return;
    world().DestroyChildren(rectSliderParent->gameObject());
}

}  // namespace tf
