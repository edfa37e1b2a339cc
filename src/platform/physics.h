#pragma once

#include <limits>

#include <glm/glm.hpp>

#include "platform/collider.h"
#include "platform/ray.h"

namespace tf {

class World;

// Queries against every collider of the world.
class Physics {
public:
    Physics() = delete;

    // The nearest hit among the enabled colliders of shown objects.
    static bool Raycast(World& world, const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity());
};

// A tap on the 3D scene: the main camera's ray through the pixel picks the nearest collider, and
// every live component of its object receives OnPointerClick. False when nothing was hit or there
// is no main camera. The presentation layer calls it for taps no widget took.
bool DeliverTapToColliders(World& world, glm::vec2 screenPoint);

}  // namespace tf
