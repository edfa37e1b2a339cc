#pragma once

#include "platform/screen.h"

namespace tf {

// Widgets and the 3D camera share one screen: pixels, origin at the lower-left corner, y up.
using ScreenSize = Screen;

}  // namespace tf
