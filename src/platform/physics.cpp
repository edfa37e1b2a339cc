/*
 * Finds the nearest box collider along a ray by testing each one, and turns a screen tap into such
 * a ray to click the object it hits.
 */
#include "platform/physics.h"

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace tf {

bool Physics::Raycast(World& world, const Ray& ray, RaycastHit& hit, float maxDistance) {
    bool found = false;
    for (BoxCollider* collider : world.FindObjectsOfType<BoxCollider>()) {
        RaycastHit candidate;
        if (!collider->isActiveAndEnabled() || !collider->Raycast(ray, maxDistance, candidate)) continue;
        // Strictly less, so a tie keeps the collider found first: distances 5, 3, 3 give the
        // second. With no hit, the caller's value stays untouched.
        if (!found || candidate.distance < hit.distance) hit = candidate;
        found = true;
    }
    return found;
}

bool DeliverTapToColliders(World& world, glm::vec2 screenPoint) {
    Camera* camera = Camera::main(world);
    if (!camera) return false;
    RaycastHit hit;
    if (!Physics::Raycast(world, camera->ScreenPointToRay(screenPoint), hit, camera->farClipPlane)) return false;
    // A handler may hide or remove the object, or add components to it: re-check at every step.
    Weak<GameObject> object(&hit.collider->gameObject());
    // An index stays usable when a handler grows the list, where an iterator could be invalidated.
    for (std::size_t i = 0; object && i < object->components().size(); ++i) {
        Component& component = *object->components()[i];
        if (component.isActiveAndEnabled()) component.OnPointerClick();
    }
    // A hit counts as delivered even if no component was enabled to receive it.
    return true;
}

}  // namespace tf

