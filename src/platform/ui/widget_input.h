#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace tf {

class Canvas;
class Graphic;
class World;

// Taps and drags on the widgets. Screen points are pixels, origin at the lower-left corner, y up.
// Widgets are drawn canvas by canvas in ascending sorting order (ties in scene order), each tree
// parents before children and siblings in order; what is drawn last lies on top.

// The shown root canvases, in the order they are drawn.
std::vector<Canvas*> CanvasesInDrawOrder(World& world);

// The top-most shown raycast-target graphic under the point, or null.
Graphic* FindGraphicAt(World& world, glm::vec2 screenPoint);

// Gives the tap to the widget it lands on: a button is pressed, a toggle flips, a dropdown opens
// (or, while open, chooses the entry under the tap or closes), a slider takes the value under
// the point. True when a widget took the tap, also when a graphic with nothing interactable
// behind it only kept it from what lies beneath; false when it should go on to the 3D scene.
bool DeliverTapToWidgets(World& world, glm::vec2 screenPoint);

// A finger at `screenPoint` moved by `screenDelta`: a slider under it follows the finger, else
// the scroll view under it scrolls. True when a widget lay under the point.
bool DeliverDragToWidgets(World& world, glm::vec2 screenPoint, glm::vec2 screenDelta);

// A wheel turned over `screenPoint`: the scroll view under it moves by `screenDelta` as under a
// drag; sliders and everything else ignore it. True when a scroll view took it.
bool DeliverWheelToWidgets(World& world, glm::vec2 screenPoint, glm::vec2 screenDelta);

}  // namespace tf
