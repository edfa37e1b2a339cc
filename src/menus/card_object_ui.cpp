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
    if (mainImage) ShowPicture(*mainImage, sprite);
    if (borderImage && borderColorBeforeClear_) borderImage->color = *borderColorBeforeClear_;
    borderColorBeforeClear_.reset();
}

void CardObjectUI::Clear() {
    if (mainImage) ShowPicture(*mainImage, nullptr);
    if (!borderImage) return;
    if (!borderColorBeforeClear_) borderColorBeforeClear_ = borderImage->color;
    borderImage->color = Color::White();
}

}  // namespace tf
