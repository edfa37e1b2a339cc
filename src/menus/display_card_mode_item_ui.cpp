#include "menus/display_card_mode_item_ui.h"

#include "data/global_datas.h"
#include "menus/option_item_helpers.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf {

void DisplayCardModeItemUI::Awake() { globalDatas = world().FindObjectOfType<GlobalDatas>(); }

// A slider left at another value runs both listeners here, before the check of the last line;
// the check only sets the dependent row from the condition, so running it twice is harmless.
void DisplayCardModeItemUI::OnEnable() {
    UpdateDescText();
    if (Slider* widget = slider.Get()) {
        modeListener_ = widget->onValueChanged.AddListener([this](float value) { SetCurrentDisplayCardMode(value); });
        dependanceListener_ = widget->onValueChanged.AddListener([this](float value) { OptionsDependance(value); });
        if (GlobalDatas* datas = globalDatas.Get()) widget->SetValue(static_cast<float>(datas->displayCardMode));
    }
    CheckForDisplayOption();
}

// The dependent row goes with this one, whatever the option.
void DisplayCardModeItemUI::OnDisable() {
    if (Slider* widget = slider.Get()) {
        widget->onValueChanged.RemoveListener(modeListener_);
        widget->onValueChanged.RemoveListener(dependanceListener_);
    }
    modeListener_ = {};
    dependanceListener_ = {};
    SetDependentRowShown(option1, false);
}

void DisplayCardModeItemUI::SetCurrentDisplayCardMode(float value) {
    if (GlobalDatas* datas = globalDatas.Get()) {
        datas->displayCardMode = static_cast<DisplayCard>(TruncateSliderValue(value));
    }
    UpdateDescText();
}

void DisplayCardModeItemUI::OptionsDependance(float) { CheckForDisplayOption(); }

void DisplayCardModeItemUI::UpdateDescText() {
    Text* text = descText.Get();
    GlobalDatas* datas = globalDatas.Get();
    if (text && datas) text->text = GetStringForDisplayCardModeName(datas->displayCardMode);
}

void DisplayCardModeItemUI::ConfigureSlider(Slider& widget) {
    widget.SetWholeNumbers(true);
    widget.SetMinValue(static_cast<float>(Hide_Default));
    widget.SetMaxValue(static_cast<float>(Visible));
}

void DisplayCardModeItemUI::CheckForDisplayOption() {
    const GlobalDatas* datas = globalDatas.Get();
    SetDependentRowShown(option1, datas && datas->displayCardMode == Hide_Default);
}

std::string DisplayCardModeItemUI::GetStringForDisplayCardModeName(DisplayCard displayCard) const {
    switch (displayCard) {
        case Hide_Default: return "Cachées";
        case Visible: return "Visibles";
        default: return std::string(kUnknownOptionText);
    }
}

}  // namespace tf
