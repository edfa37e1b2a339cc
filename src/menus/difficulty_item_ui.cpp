/*
 * Ties a slider to the difficulty held in the settings, in both directions. Showing the row moves
 * the slider to the stored value; moving the slider stores the new value and rewrites the text.
 * The text is read back from the settings, not from the slider, so it names what was really
 * stored.
 */
#include "menus/difficulty_item_ui.h"

#include "data/global_datas.h"
#include "menus/option_item_helpers.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf {

void DifficultyItemUI::Awake() { globalDatas = world().FindObjectOfType<GlobalDatas>(); }

// The listener comes first, so a slider left at another value stores the option again.
void DifficultyItemUI::OnEnable() {
    // Needed even though the listener also writes the text: a slider already at the stored value
    // has no change to report.
    UpdateDescText();
    Slider* slider = difficultySlider.Get();
    GlobalDatas* datas = globalDatas.Get();
    if (!slider) return;
    difficultyListener_ = slider->onValueChanged.AddListener([this](float value) { SetCurrentDifficulty(value); });
    if (datas) slider->SetValue(static_cast<float>(datas->difficulty));
}

void DifficultyItemUI::OnDisable() {
    if (Slider* slider = difficultySlider.Get()) slider->onValueChanged.RemoveListener(difficultyListener_);
    difficultyListener_ = {};
}

void DifficultyItemUI::SetCurrentDifficulty(float value) {
    if (GlobalDatas* datas = globalDatas.Get()) datas->difficulty = static_cast<DifficultyName>(TruncateSliderValue(value));
    UpdateDescText();
}

void DifficultyItemUI::UpdateDescText() {
    Text* text = descText.Get();
    GlobalDatas* datas = globalDatas.Get();
    if (text && datas) text->text = GetStringForDifficultyName(datas->difficulty);
}

void DifficultyItemUI::ConfigureSlider(Slider& slider) {
    slider.SetWholeNumbers(true);
    // The bounds come from the enum, so a difficulty placed outside VeryEasy to Hard needs a new
    // bound here as well as a case in GetStringForDifficultyName.
    slider.SetMinValue(static_cast<float>(VeryEasy));
    slider.SetMaxValue(static_cast<float>(Hard));
}

std::string DifficultyItemUI::GetStringForDifficultyName(DifficultyName difficultyName) const {
    // Looked up at each call, so a language change reaches the row at its next refresh.
    const Localization& localization = world().localization();
    switch (difficultyName) {
        case VeryEasy: return localization.GetLocalizedString(localeVeryEasy);
        case Easy: return localization.GetLocalizedString(localeEasy);
        case Normal_Default: return localization.GetLocalizedString(localeNormal);
        case Medium: return localization.GetLocalizedString(localeMedium);
        case Hard: return localization.GetLocalizedString(localeHard);
        default: return std::string(kUnknownOptionText);
    }
}

}  // namespace tf
