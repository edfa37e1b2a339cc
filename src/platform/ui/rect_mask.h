#pragma once

#include "platform/component.h"

namespace tf {

// Its object's rect clips its descendants: they are drawn, and take taps, only inside it (the
// viewport of a scroll view).
class RectMask final : public Component {};

}  // namespace tf
