#pragma once

#include <glm/glm.hpp>

#include "platform/component.h"

namespace tf {

// A widget the player works: it takes the taps that land on its graphics (its own object's or
// its children's). One that is not interactable ignores them but still keeps them from what lies
// beneath.
class Selectable : public Component {
public:
    bool interactable = true;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

    // A tap at `screenPoint` (pixels) that landed on this widget; ignored unless interactable.
    virtual void OnTap(glm::vec2 screenPoint) = 0;
};

}  // namespace tf
