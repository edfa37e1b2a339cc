#pragma once

#include "platform/object.h"

namespace tf {

class GameObject;

// The widget the keyboard works on now (a world service): the painter rings it, and a press of
// Return taps it. Empty while the pointer is in use or no widget has the focus.
struct WidgetFocus {
    Weak<GameObject> focused;
};

}  // namespace tf
