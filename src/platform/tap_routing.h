#pragma once

namespace tf {

class World;

// Routes the device's screen taps: the top-most widget under a tap takes it; only a tap that
// no widget takes goes along the main camera's ray to the nearest collider. Drags go to the
// widgets (sliders and scroll views), a mouse wheel to the scroll view under the pointer.
void InstallTapRouting(World& world);

}  // namespace tf
