/*
 * Keeps the player count in the shared settings, a slider and a label in step. Showing the row
 * copies the stored count into the slider; moving the slider stores the new count and rewrites the
 * label from what was stored. The slider is listened to only between OnEnable and OnDisable.
 */
#include "menus/number_player_item_ui.h"

#include "data/global_datas.h"
#include "menus/option_item_helpers.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf {

void NumberPlayerItemUI::Awake() { globalDatas = world().FindObjectOfType<GlobalDatas>(); }

// The listener comes first, so a slider left at another value stores the option again.
void NumberPlayerItemUI::OnEnable() {
    // Comes before the slider check, so the label is filled even when no slider is set.
    UpdateDescText();
    Slider* widget = slider.Get();
    if (!widget) return;
    playerNumberListener_ = widget->onValueChanged.AddListener([this](float value) { SetCurrentPlayerNumber(value); });
    if (GlobalDatas* datas = globalDatas.Get()) widget->SetValue(static_cast<float>(datas->playerNumber));
}

void NumberPlayerItemUI::OnDisable() {
    if (Slider* widget = slider.Get()) widget->onValueChanged.RemoveListener(playerNumberListener_);
    playerNumberListener_ = {};
}

void NumberPlayerItemUI::SetCurrentPlayerNumber(float value) {
    // Truncated but not clamped: 1.9 stores 1, while a direct call with 3 stores 3 and the label
    // falls back to the unknown-option text.
    if (GlobalDatas* datas = globalDatas.Get()) datas->playerNumber = TruncateSliderValue(value);
    UpdateDescText();
}

void NumberPlayerItemUI::UpdateDescText() {
    Text* text = descText.Get();
    GlobalDatas* datas = globalDatas.Get();
    if (text && datas) text->text = GetStringForNumberPlayer(datas->playerNumber);
}

void NumberPlayerItemUI::ConfigureSlider(Slider& widget) {
    widget.SetWholeNumbers(true);
    widget.SetMaxValue(2.0f);
    widget.SetMinValue(1.0f);
}

std::string NumberPlayerItemUI::GetStringForNumberPlayer(int playerNumber) const {
    switch (playerNumber) {
        case 1: return "Solo (1 joueur)";
        case 2: return "Duel (2 joueurs)\nJouez à tour de rôle !";
        default: return std::string(kUnknownOptionText);
    }
}

}  // namespace tf
