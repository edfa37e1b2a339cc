#include "hud/player_name_panel.h"

#include "platform/animator.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace tf {

void PlayerNamePanel::Awake() { SetPlayerName("", Color::White()); }

// A change that arrives during the effect lets it go on: Play keeps a state already playing.
void PlayerNamePanel::SetPlayerName(const std::string& playerName, const Color& playerColor) {
    if (playerText) {
        playerText->text = playerName;
        playerText->color = playerColor;
    }
    if (backing) backing->SetEnabled(!playerName.empty());
    if (anim) anim->Play("ChangeEffect");
}

}  // namespace tf
