#include "menus/pair_mode_item_ui.h"

#include "data/global_datas.h"
#include "menus/option_item_helpers.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf {

void PairModeItemUI::Awake() { globalDatas = world().FindObjectOfType<GlobalDatas>(); }

// A slider left at another value runs both listeners here, before the check of the last line;
// the check only sets the dependent row from the condition, so running it twice is harmless.
void PairModeItemUI::OnEnable() {
    UpdateDescText();
    if (Slider* widget = slider.Get()) {
        pairModeListener_ = widget->onValueChanged.AddListener([this](float value) { SetCurrentPairMode(value); });
        dependanceListener_ = widget->onValueChanged.AddListener([this](float value) { OptionsDependance(value); });
        if (GlobalDatas* datas = globalDatas.Get()) widget->SetValue(static_cast<float>(datas->pairMode));
    }
    CheckForDisplayOption();
}

// The dependent row goes with this one, whatever the option.
void PairModeItemUI::OnDisable() {
    if (Slider* widget = slider.Get()) {
        widget->onValueChanged.RemoveListener(pairModeListener_);
        widget->onValueChanged.RemoveListener(dependanceListener_);
    }
    pairModeListener_ = {};
    dependanceListener_ = {};
    SetDependentRowShown(option1, false);
}

void PairModeItemUI::SetCurrentPairMode(float value) {
    if (GlobalDatas* datas = globalDatas.Get()) {
        datas->pairMode = static_cast<PairMode>(TruncateSliderValue(value));
    }
    UpdateDescText();
}

void PairModeItemUI::OptionsDependance(float) { CheckForDisplayOption(); }

void PairModeItemUI::UpdateDescText() {
    Text* text = descText.Get();
    GlobalDatas* datas = globalDatas.Get();
    if (text && datas) text->text = GetStringForDisplayCardModeName(datas->pairMode);
}

void PairModeItemUI::ConfigureSlider(Slider& widget) {
    widget.SetWholeNumbers(true);
    widget.SetMinValue(static_cast<float>(ImageToImage_Default));
    widget.SetMaxValue(static_cast<float>(ImageToText));
}

void PairModeItemUI::CheckForDisplayOption() {
    const GlobalDatas* datas = globalDatas.Get();
    SetDependentRowShown(option1, datas && datas->pairMode == ImageToText);
}

std::string PairModeItemUI::GetStringForDisplayCardModeName(PairMode pairMode) const {
    switch (pairMode) {
        case ImageToImage_Default: return "Deux images identiques forment une paire.";
        case ImageToText: return "Un image et son mot équivalent forment une paire.";
        default: return std::string(kUnknownOptionText);
    }
}

}  // namespace tf
