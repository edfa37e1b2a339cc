/*
 * Gives the world's input three callbacks that forward taps, drags and wheel turns to widgets,
 * with colliders as the fallback for taps alone.
 */
#include "platform/tap_routing.h"

#include "platform/physics.h"
#include "platform/ui/widget_input.h"
#include "platform/world.h"

namespace tf {

void InstallTapRouting(World& world) {
    // Each callback keeps a reference to `world`, so the world must outlive them.
    world.input().SetTapRouter([&world](glm::vec2 screenPoint) {
        if (!DeliverTapToWidgets(world, screenPoint)) DeliverTapToColliders(world, screenPoint);
    });
    world.input().SetDragRouter([&world](glm::vec2 screenPoint, glm::vec2 screenDelta) {
        DeliverDragToWidgets(world, screenPoint, screenDelta);
    });
    world.input().SetWheelRouter([&world](glm::vec2 screenPoint, glm::vec2 screenDelta) {
        DeliverWheelToWidgets(world, screenPoint, screenDelta);
    });
}

}  // namespace tf
