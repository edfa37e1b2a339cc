#pragma once

#include <optional>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/object.h"

namespace tf {

class Image;
struct Sprite;

// One flat card of the interface preview: a card's picture in a frame, or a blank slot.
class CardObjectUI : public Component {
public:
    Weak<Image> mainImage;    // editor; the card's picture
    Weak<Image> borderImage;  // editor; the card's frame

    // The frame colour a blanked slot had comes back with its picture.
    void Inflate(const Sprite* sprite);
    // No picture and a white frame.
    void Clear();

private:
    std::optional<Color> borderColorBeforeClear_;
};

}  // namespace tf
