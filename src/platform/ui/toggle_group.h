/*
 * Declares a group that refers to its toggles without owning them; Toggle, as a friend, drives the
 * private methods.
 */
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace tf {

class Toggle;

// Makes its toggles mutually exclusive; toggles join with Toggle::SetGroup.
class ToggleGroup final : public Component {
public:
    // While false, Toggle::Set ignores a request to turn off the last member that is on.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> toggles() const;

private:
    friend class Toggle;

    void Add(Toggle& toggle);
    void Remove(const Toggle& toggle);
    bool AnyOtherOn(const Toggle& toggle) const;
    void TurnOthersOff(const Toggle& toggle, bool notify);

    std::vector<Weak<Toggle>> toggles_;
};

}  // namespace tf
