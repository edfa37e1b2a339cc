#include "menus/card_object_ui.h"

#include "platform/ui/image.h"

namespace tf {

namespace {

// An image without a sprite draws a plain rectangle, so an empty picture is switched off.
void ShowPicture(Image& image, const Sprite* sprite) {
    image.sprite = sprite;
    image.SetEnabled(sprite != nullptr);
}

}  // namespace

void CardObjectUI::Inflate(const Sprite* sprite) {
    if (Image* picture = mainImage.Get()) ShowPicture(*picture, sprite);
    Image* frame = borderImage.Get();
    if (frame && borderColorBeforeClear_) frame->color = *borderColorBeforeClear_;
    borderColorBeforeClear_.reset();
}

void CardObjectUI::Clear() {
    if (Image* picture = mainImage.Get()) ShowPicture(*picture, nullptr);
    Image* frame = borderImage.Get();
    if (!frame) return;
    if (!borderColorBeforeClear_) borderColorBeforeClear_ = frame->color;
    frame->color = Color::White();
}

}  // namespace tf
