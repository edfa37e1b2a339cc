#pragma once

#include "platform/ui/event.h"
#include "platform/ui/selectable.h"

namespace tf {

class Button final : public Selectable {
public:
    // A tap aimed at the object itself (a script naming the button) presses it too.
    void OnPointerClick() override { Press(); }

    Event<> onClick;

    // Does nothing unless the button is interactable.
    void Press();
    void OnTap(glm::vec2) override { Press(); }
};

}  // namespace tf
