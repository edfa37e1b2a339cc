#pragma once

#include "platform/color.h"
#include "platform/component.h"
#include "platform/ui/rect.h"

namespace tf {

// Something the backend draws in its object's rect. A raycast target takes the taps that land
// on it, so it also keeps them from whatever lies beneath.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    Rect ScreenRect() const;
};

}  // namespace tf
