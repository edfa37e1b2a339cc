/*
 * Flips a toggle and keeps it in step with its group: taps and both public setters end in Set,
 * which settles the group before it tells the listeners.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/toggle_group.h"

namespace tf {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Remove(*this);
    group_ = Weak<ToggleGroup>(group);
    if (!group) return;
    group->Add(*this);
    if (isOn_) group->TurnOthersOff(*this, false);
}

void Toggle::OnTap(glm::vec2) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* group = group_.Get();
    if (!on && group && !group->allowSwitchOff && !group->AnyOtherOn(*this)) return;
    // Stored before the others are turned off: AnyOtherOn then finds this toggle on, so Set lets
    // the last of them go.
    isOn_ = on;
    if (on && group) group->TurnOthersOff(*this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

}  // namespace tf
