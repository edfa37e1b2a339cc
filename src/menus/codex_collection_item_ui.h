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
    Weak<CodexPanel> codexPanel;                  // found when filled
    Weak<CodexCardsListPanel> codexCardsListPanel;  // found when filled

    void Inflate(const CardCollection& cardCollection);
    // The entry's tap handler, bound in its template.
    void SetCollectionToCardListPanel();
};

}  // namespace tf
