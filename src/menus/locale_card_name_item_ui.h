#pragma once

#include "platform/component.h"
#include "platform/localization.h"

namespace tf {

class GameObject;
class Image;
class Text;
class World;
struct CardData;

// One line of a card's details: the card's name in one language beside that language's flag.
class LocaleCardNameItemUI : public Component {
public:
    Image* localeImage = nullptr;  // editor; the flag
    Text* cardNameText = nullptr;  // editor
    LocalizedSprite localeFlag;    // editor; this entry's own copy, so its override is its own
    GameObject* speakerMark = nullptr;  // template; shown while words are spoken
    const CardData* card = nullptr;  // shared content
    int localeIndex = 0;

    // The interface language's line removes itself: that name already stands in the title.
    void Inflate(const CardData& card, int localeIndex);
    // The line's tap handler: says the card's name in the line's language.
    void SayName();
};

// The interface-language index as stored under "LocaleKey"; an absent or unknown index reads as
// English (0), the index every other reader falls back to.
int StoredInterfaceLocale(World& world);

}  // namespace tf
