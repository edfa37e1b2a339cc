#pragma once

#include "platform/animation_clip.h"
#include "platform/color.h"
#include "platform/component.h"
#include "platform/ui/rect.h"

namespace tf {

// Something the backend draws in its object's rect. A raycast target takes the taps that land
// on it, so it also keeps them from whatever lies beneath. An animation's alpha track fades it.
class Graphic : public Component, public AlphaReceiver {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Ignored when a CanvasGroup on the same object takes the fade for the whole subtree.
    void SetAlpha(float alpha) override;

    Rect ScreenRect() const;
};

}  // namespace tf
