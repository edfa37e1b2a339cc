#include "menus/extrem_mode_item_ui.h"

#include "data/global_datas.h"
#include "platform/ui/toggle.h"
#include "platform/world.h"

namespace tf {

void ExtremModeItemUI::Awake() { globalDatas = world().FindObjectOfType<GlobalDatas>(); }

// The toggle is set before the listener is added, so showing the row never writes the option.
void ExtremModeItemUI::OnEnable() {
    UpdateToggle();
    if (Toggle* toggle = modeToggle.Get()) {
        modeListener_ = toggle->onValueChanged.AddListener([this](bool value) { SetExtremMode(value); });
    }
}

void ExtremModeItemUI::OnDisable() {
    if (Toggle* toggle = modeToggle.Get()) toggle->onValueChanged.RemoveListener(modeListener_);
    modeListener_ = {};
}

void ExtremModeItemUI::SetExtremMode(bool value) {
    if (GlobalDatas* datas = globalDatas.Get()) datas->noErrorMode = value;
    UpdateToggle();
}

void ExtremModeItemUI::UpdateToggle() {
    Toggle* toggle = modeToggle.Get();
    GlobalDatas* datas = globalDatas.Get();
    if (toggle && datas) toggle->SetIsOn(datas->noErrorMode);
}

}  // namespace tf
