#pragma once

#include "platform/component.h"

namespace tf {

class Image;
struct CardData;

// One card of the codex's card list; its tap opens the card's details.
class CodexCardDataItemUI : public Component {
public:
    Image* image = nullptr;         // editor
    const CardData* data = nullptr;  // shared content

    void Inflate(const CardData& cardData);
    // The entry's tap handler, bound in its template.
    void SelectCard();
};

}  // namespace tf
