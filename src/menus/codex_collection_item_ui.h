#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace tf {

class CodexCardsListPanel;
class CodexPanel;
class Image;
class Text;
struct CardCollection;

// One pack of the codex's pack list: its first card's picture and its name; its tap opens the
// pack's card list.
class CodexCollectionItemUI : public Component {
public:
    Text* textMesh = nullptr;                     // editor
    Image* image = nullptr;                       // editor
    const CardCollection* collection = nullptr;   // shared content
    Weak<CodexPanel> codexPanel;                  // given when filled
    Weak<CodexCardsListPanel> codexCardsListPanel;  // given when filled

    // The panels are found once by the book for all its entries: a search each made it quadratic.
    void Inflate(const CardCollection& cardCollection, CodexPanel* panel, CodexCardsListPanel* cardsListPanel);
    // The entry's tap handler, bound in its template.
    void SetCollectionToCardListPanel();
};

}  // namespace tf
