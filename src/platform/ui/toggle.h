#pragma once

#include "platform/object.h"
#include "platform/ui/event.h"
#include "platform/ui/selectable.h"

namespace tf {

class ToggleGroup;

// An on/off switch. Listeners hear of a change only when the state actually flips. In a group,
// turning one toggle on turns the others off (their listeners first); unless the group allows
// it, the last toggle that is on cannot be turned off.
class Toggle final : public Selectable {
public:
    void OnDestroy() override { SetGroup(nullptr); }
    // A tap aimed at the object itself (a script naming the toggle) flips it too.
    void OnPointerClick() override { OnTap({}); }

    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const { return group_.Get(); }
    // Joining a group while on turns its other toggles off, without telling their listeners.
    void SetGroup(ToggleGroup* group);

    void OnTap(glm::vec2 screenPoint) override;

private:
    friend class ToggleGroup;

    void Set(bool on, bool notify);

    bool isOn_ = false;
    Weak<ToggleGroup> group_;
};

}  // namespace tf
