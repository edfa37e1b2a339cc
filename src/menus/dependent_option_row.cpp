#include "menus/dependent_option_row.h"

#include "data/global_datas.h"
#include "menus/option_item_helpers.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf {

void DependentOptionRow::Awake() { globalDatas = world().FindObjectOfType<GlobalDatas>(); }

// A slider left at another value runs both listeners here, before the check of the last line;
// the check only sets the dependent row from the condition, so running it twice is harmless.
void DependentOptionRow::OnEnable() {
    UpdateDescText();
    if (Slider* widget = slider.Get()) {
        optionListener_ = widget->onValueChanged.AddListener([this](float value) { SetCurrentOption(value); });
        dependanceListener_ = widget->onValueChanged.AddListener([this](float value) { OptionsDependance(value); });
        if (GlobalDatas* datas = globalDatas.Get()) widget->SetValue(static_cast<float>(Stored(*datas)));
    }
    CheckForDisplayOption();
}

// The dependent row goes with this one, whatever the option.
void DependentOptionRow::OnDisable() {
    if (Slider* widget = slider.Get()) {
        widget->onValueChanged.RemoveListener(optionListener_);
        widget->onValueChanged.RemoveListener(dependanceListener_);
    }
    optionListener_ = {};
    dependanceListener_ = {};
    SetDependentRowShown(option1, false);
}

void DependentOptionRow::OptionsDependance(float) { CheckForDisplayOption(); }

void DependentOptionRow::UpdateDescText() {
    Text* text = descText.Get();
    GlobalDatas* datas = globalDatas.Get();
    if (text && datas) text->text = TextOf(Stored(*datas));
}

void DependentOptionRow::SetCurrentOption(float value) {
    if (GlobalDatas* datas = globalDatas.Get()) Store(*datas, TruncateSliderValue(value));
    UpdateDescText();
}

void DependentOptionRow::CheckForDisplayOption() {
    const GlobalDatas* datas = globalDatas.Get();
    SetDependentRowShown(option1, datas && Stored(*datas) == ValueShowingDependentRow());
}

}  // namespace tf
