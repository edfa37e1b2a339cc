/*
 * Keeps the look time in step between the preference store, the settings and the toggles. A toggle
 * turned on writes the store and the settings through Choose; Start and OnEnable read the choice
 * back from the store. ShowChoice moves the marks without notifying, so showing the row writes
 * nothing.
 */
#include "menus/miss_time_item_ui.h"

#include <cmath>

#include "data/global_datas.h"
#include "data/preference_keys.h"
#include "platform/preference_store.h"
#include "platform/ui/toggle.h"
#include "platform/world.h"

namespace tf {

void MissTimeItemUI::Awake() {
    globalDatas = world().FindObjectOfType<GlobalDatas>(true);
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        Toggle* toggle = toggles[i].Get();
        if (!toggle) continue;
        toggle->onValueChanged.AddListener([self = Weak<MissTimeItemUI>(this), i](bool on) {
            // Only a toggle going on counts: the one going off must not store its own time.
            if (self && on) self->Choose(i);
        });
    }
}

void MissTimeItemUI::Start() {
    const std::size_t stored = StoredChoice(world().prefs());
    if (GlobalDatas* datas = globalDatas.Get()) datas->missLookTime = kChoices[stored];
    ShowChoice(stored);
}

void MissTimeItemUI::OnEnable() { ShowChoice(StoredChoice(world().prefs())); }

void MissTimeItemUI::Choose(std::size_t index) {
    if (index >= kChoices.size()) return;
    world().prefs().SetFloat(prefs::kMissLookTime, kChoices[index]);
    if (GlobalDatas* datas = globalDatas.Get()) datas->missLookTime = kChoices[index];
}

std::size_t MissTimeItemUI::StoredChoice(PreferenceStore& prefs) {
    const float stored = prefs.GetFloat(prefs::kMissLookTime, prefs::kDefaultMissLookTime);
    for (std::size_t i = 0; i < kChoices.size(); ++i) {
        // The tolerance absorbs float rounding: 1.495 is 0.005 from 1.5 and gives index 1, while
        // 2.0 matches nothing and gives 0.
        if (std::abs(stored - kChoices[i]) < 0.01f) return i;
    }
    return 0;
}

void MissTimeItemUI::ShowChoice(std::size_t index) {
    // With fewer toggles than choices, an index without a toggle leaves the marks as they are.
    if (index >= toggles.size()) return;
    if (Toggle* toggle = toggles[index].Get()) toggle->SetIsOnWithoutNotify(true);
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        Toggle* other = toggles[i].Get();
        if (other && i != index) other->SetIsOnWithoutNotify(false);
    }
}

}  // namespace tf
