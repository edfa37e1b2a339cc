#pragma once

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ray.h"

namespace tf {

class BoxCollider;

// Where a ray met a collider; `collider` reads as empty once its object is gone.
struct RaycastHit {
    Weak<BoxCollider> collider;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

// A box that taps and rays can hit: `center` and `size` in the object's local space, so it
// turns, moves and stretches with the object and its parents.
class BoxCollider : public Component {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    // The first crossing of the ray into the box within `maxDistance`; a ray that starts inside
    // the box does not hit it, nor does a box flattened to nothing by its scale.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);
};

}  // namespace tf
