#include "menus/options_item_ui.h"

#include "data/global_datas.h"
#include "data/preference_keys.h"
#include "platform/preference_store.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/toggle.h"
#include "platform/world.h"

namespace tf {

void OptionsItemUI::Awake() { globalDatas = world().FindObjectOfType<GlobalDatas>(true); }

// A choice dropped while another change was running shows its real state again here. The
// dropdown is only brought in line: showing the panel must not start a change of language.
void OptionsItemUI::OnEnable() {
    if (Dropdown* widget = dropdown.Get()) widget->SetValueWithoutNotify(StoredLocaleIndex());
    ShowStoredCardNameChoice();
}

// Another copy of the game (a second tab) may have changed it since this one last looked.
void OptionsItemUI::ShowStoredCardNameChoice() {
    const bool shown = world().prefs().GetInt(prefs::kShowCardName, prefs::kDefaultShowCardName) == 1;
    Toggle* toggle = showCardOption.Get();
    if (!toggle || toggle->isOn() == shown) return;
    toggle->SetIsOnWithoutNotify(shown);
    if (GlobalDatas* datas = globalDatas.Get()) datas->showCardName = shown;
}

// Only a stored 1 shows the names; nothing stored counts as 1.
void OptionsItemUI::Start() {
    const int stored = world().prefs().GetInt(prefs::kShowCardName, prefs::kDefaultShowCardName);
    bool shown = stored == 1;
    if (Toggle* toggle = showCardOption.Get()) {
        toggle->SetIsOn(shown);
        shown = toggle->isOn();
    }
    if (GlobalDatas* datas = globalDatas.Get()) datas->showCardName = shown;
}

void OptionsItemUI::SetShowCardnameOption(bool value) {
    world().prefs().SetInt(prefs::kShowCardName, value ? 1 : 0);
    if (GlobalDatas* datas = globalDatas.Get()) datas->showCardName = value;
}

int OptionsItemUI::StoredLocaleIndex() {
    const int stored = world().prefs().GetInt(prefs::kLocaleKey, 0);
    const int count = static_cast<int>(world().localization().AvailableLocales().size());
    if (stored >= 0 && stored < count) return stored;
    world().prefs().SetInt(prefs::kLocaleKey, 0);
    return 0;
}

void BindShowCardOption(OptionsItemUI& optionsItem) {
    Toggle* toggle = optionsItem.showCardOption.Get();
    if (!toggle) return;
    toggle->onValueChanged.AddListener([self = Weak<OptionsItemUI>(&optionsItem)](bool value) {
        if (self) self->SetShowCardnameOption(value);
    });
}

}  // namespace tf
