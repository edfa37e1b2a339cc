/*
 * Holds weak handles to the member toggles and reads or changes their state through them. Handles
 * of dead toggles are skipped on reading and dropped at the next Add or Remove.
 */
#include "platform/ui/toggle_group.h"

#include <algorithm>

#include "platform/ui/toggle.h"

namespace tf {

bool ToggleGroup::AnyTogglesOn() const {
    const std::vector<Toggle*> all = toggles();
    return std::any_of(all.begin(), all.end(), [](const Toggle* toggle) { return toggle->isOn(); });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> alive;
    for (const Weak<Toggle>& toggle : toggles_) {
        if (Toggle* member = toggle.Get()) alive.push_back(member);
    }
    return alive;
}

// Does not look for duplicates: Toggle::SetGroup takes the toggle out of its old group first, even
// when that is this one.
void ToggleGroup::Add(Toggle& toggle) {
    std::erase_if(toggles_, [](const Weak<Toggle>& member) { return !member; });
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Remove(const Toggle& toggle) {
    std::erase_if(toggles_, [&](const Weak<Toggle>& member) { return !member || member.Get() == &toggle; });
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
    const std::vector<Toggle*> all = toggles();
    return std::any_of(all.begin(), all.end(), [&](const Toggle* other) { return other != &toggle && other->isOn(); });
}

// The toggle passed in must already be on, or Toggle::Set would refuse to turn off the last other
// one while allowSwitchOff is false.
void ToggleGroup::TurnOthersOff(const Toggle& toggle, bool notify) {
    // A snapshot of handles, since a listener may move toggles in or out of the group or remove them.
    const std::vector<Weak<Toggle>> members = toggles_;
    for (const Weak<Toggle>& member : members) {
        Toggle* other = member.Get();
        if (other && other != &toggle && other->isOn()) other->Set(false, notify);
    }
}

}  // namespace tf
