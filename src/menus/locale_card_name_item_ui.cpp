/*
 * Fills a line with a card's name, flag and speaker mark for one language, and remembers card and
 * language so that a later tap says that same name.
 */
#include "menus/locale_card_name_item_ui.h"

#include "data/card_data.h"
#include "data/preference_keys.h"
#include "platform/preference_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "services/word_speaker.h"

namespace tf {

// The card record is shared content: the language is passed to the lookup, never written onto it.
void LocaleCardNameItemUI::Inflate(const CardData& card, int localeIndex) {
    // Only the address is kept, so the card must outlive this line.
    this->card = &card;
    this->localeIndex = localeIndex;
    const Localization& localization = world().localization();
    if (cardNameText) cardNameText->text = localization.GetLocalizedString(card.localIdentification, localeIndex);
    if (localeIndex == StoredInterfaceLocale(world())) {
        world().Destroy(&gameObject());
        return;
    }
    if (speakerMark) speakerMark->SetActive(WordsAreSpoken(world()));
    localeFlag.localeOverride = localeIndex;
    if (localeImage) localeImage->sprite = localization.GetLocalizedSprite(localeFlag);
}

void LocaleCardNameItemUI::SayName() {
    WordSpeaker* speaker = world().FindObjectOfType<WordSpeaker>(true);
    // A tap before Inflate finds no card and says nothing.
    if (speaker && card) speaker->Say(*card, localeIndex);
}

int StoredInterfaceLocale(World& world) {
    const int stored = world.prefs().GetInt(prefs::kLocaleKey, 0);
    const int count = static_cast<int>(world.localization().AvailableLocales().size());
    // With three locales, 0 to 2 are kept while -1 and 3 read as 0; with no locales everything
    // reads as 0.
    return stored >= 0 && stored < count ? stored : 0;
}

}  // namespace tf
