#include "menus/custom_langage_choice_panel_ui.h"

#include "data/global_datas.h"
#include "platform/ui/dropdown.h"
#include "platform/world.h"

namespace tf {

// The dropdown mirrors the setting; its own change handler is what writes the setting.
void CustomLangageChoicePanelUI::OnEnable() {
    FindGlobalDatas();
    Dropdown* widget = dropdown.Get();
    const GlobalDatas* datas = globalDatas.Get();
    if (widget && datas) widget->SetValueWithoutNotify(static_cast<int>(datas->wordLangage));
}

void CustomLangageChoicePanelUI::Start() { FindGlobalDatas(); }

void CustomLangageChoicePanelUI::FindGlobalDatas() { globalDatas = world().FindObjectOfType<GlobalDatas>(true); }

// The settings survive scene loads, so they are looked up at each choice, never held.
void BindWordLangageDropdown(Dropdown& dropdown, World& world) {
    dropdown.onValueChanged.AddListener([&world](int index) {
        if (GlobalDatas* settings = world.FindObjectOfType<GlobalDatas>(true)) settings->SetWordLangage(index);
    });
}

}  // namespace tf
