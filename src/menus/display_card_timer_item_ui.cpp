#include "menus/display_card_timer_item_ui.h"

#include <cmath>

#include <fmt/format.h>

#include "data/global_datas.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf {
namespace {

constexpr float kMaxDisplaySeconds = 5.0f;

// The shortest text that reads back as the value ("2.5", "0", "1.2"); adding zero turns -0 into 0.
std::string BoldValue(float seconds) { return fmt::format("<b>{}</b>", seconds + 0.0f); }

}  // namespace

void DisplayCardTimerItemUI::Awake() { globalDatas = world().FindObjectOfType<GlobalDatas>(); }

// The description first reads the value's text at once, then the sequence's choice a frame later.
void DisplayCardTimerItemUI::OnEnable() {
    GlobalDatas* datas = globalDatas.Get();
    if (Slider* widget = slider.Get()) {
        timerListener_ = widget->onValueChanged.AddListener([this](float value) { SetCurrentDisplayCardTimer(value); });
        if (datas) widget->SetValue(datas->displayTimeAtBegin);
    }
    if (datas) SetCurrentDisplayCardTimer(datas->displayTimeAtBegin);
    if (Text* text = descText.Get()) text->text = world().localization().GetLocalizedString(localString);
}

void DisplayCardTimerItemUI::OnDisable() {
    if (Slider* widget = slider.Get()) widget->onValueChanged.RemoveListener(timerListener_);
    timerListener_ = {};
    routine.Reset();
}

// Only the last change of a frame reaches the description: each one replaces the pending refresh.
void DisplayCardTimerItemUI::SetCurrentDisplayCardTimer(float value) {
    GlobalDatas* datas = globalDatas.Get();
    if (!datas || std::isnan(value)) return;
    datas->displayTimeAtBegin = RoundToTenth(value);
    StopRoutine(routine);
    routine = StartRoutine(UpdateRoutine());
}

void DisplayCardTimerItemUI::UpdateLocal(const std::string& text) {
    if (Text* label = descText.Get()) label->text = text;
}

void DisplayCardTimerItemUI::ConfigureSlider(Slider& widget) {
    widget.SetWholeNumbers(false);
    widget.SetMinValue(0.0f);
    widget.SetMaxValue(kMaxDisplaySeconds);
}

float DisplayCardTimerItemUI::RoundToTenth(float value) {
    const float tenths = value * 10.0f;
    return RoundHalfToEven(tenths) / 10.0f;
}

Routine DisplayCardTimerItemUI::UpdateRoutine() {
    const float seconds = globalDatas ? globalDatas->displayTimeAtBegin : 0.0f;
    localString.arguments = {BoldValue(seconds)};
    const LocalizedString& chosen = seconds <= 0.0f ? nothingString : localString;
    const std::string text = world().localization().GetLocalizedString(chosen);
    co_await NextFrame();
    UpdateLocal(text);
    routine.Reset();
}

}  // namespace tf
