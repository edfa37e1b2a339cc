#pragma once

#include "platform/animation_clip.h"
#include "platform/component.h"

namespace tf {

// Fades its object's whole widget subtree: the backend multiplies everything drawn under it by
// `alpha`. An animation's alpha track on the object sets it, and then leaves the object's own
// graphics' colours alone.
class CanvasGroup final : public Component, public AlphaReceiver {
public:
    float alpha = 1.0f;  // 0..1

    void SetAlpha(float value) override { alpha = value; }
};

}  // namespace tf
