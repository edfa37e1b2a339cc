/*
 * Sets a label's text and colour together, or neither when it is null.
 */
#include "hud/player_turn_ui.h"

#include "platform/ui/text.h"

namespace tf {

void PlayerTurnUI::Inflate(const std::string& playerName, const Color& playerColor) {
    if (!text) return;
    text->text = playerName;
    text->color = playerColor;
}

}  // namespace tf
