#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/color.h"
#include "platform/component.h"

namespace tf {

class MeshRenderer;
class Random;
class SpriteRenderer;
struct CardCollection;
struct CardData;

// One 3D card of the pack preview, showing a card's picture side or blanked.
class CardObjectPreview : public Component {
public:
    SpriteRenderer* spriteRenderer = nullptr;  // editor; the picture on the card face
    MeshRenderer* meshRenderer = nullptr;      // editor; the card body
    const CardCollection* collection = nullptr;  // the pack shown, none when blanked

    void Inflate(const CardData& card, const CardCollection& cardCollection);
    // No picture and a black body; the body colour it had comes back with the next Inflate.
    void Clear();

private:
    std::optional<Color> bodyColorBeforeClear_;
};

// Fills `slots` in order from the shuffled pack positions `shuffleListID`: every slot draws a
// position of the list, used or not; slots past the pack's card count, or left without an
// entry, are blanked.
void FillPreviewSlots(std::span<CardObjectPreview* const> slots, const CardCollection* pack,
                      std::vector<int> shuffleListID, Random& random);

}  // namespace tf
