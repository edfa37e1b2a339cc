#include "hud/card_name_effect_ui.h"

#include "platform/font.h"
#include "platform/ui/text.h"

namespace tf {

void CardNameEffectUI::Inflate(const std::string& txt, bool isLuck) {
    if (!text) return;
    text->text = txt;
    const Font* font = isLuck ? LuckFont : normalFont;
    // Without an authored font the label falls back to the default one.
    text->font = font ? font->name : std::string();
}

}  // namespace tf
