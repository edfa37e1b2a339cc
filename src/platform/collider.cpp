#include "platform/collider.h"

#include <cmath>
#include <limits>
#include <optional>

#include "platform/game_object.h"

namespace tf {
namespace {

constexpr float kMinDeterminant = 1e-12f;

// Entry distance of a ray into an axis-aligned box by the slab method, if it enters ahead.
std::optional<float> EnterBox(glm::vec3 origin, glm::vec3 direction, glm::vec3 low, glm::vec3 high) {
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0.0f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) return std::nullopt;
            continue;
        }
        float t0 = (low[axis] - origin[axis]) / direction[axis];
        float t1 = (high[axis] - origin[axis]) / direction[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    if (enter > leave || enter < 0.0f) return std::nullopt;
    return enter;
}

}  // namespace

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
    glm::mat4 toWorld = transform().localToWorldMatrix();
    if (glm::length(ray.direction) == 0.0f || std::abs(glm::determinant(toWorld)) < kMinDeterminant) return false;
    // The ray taken into local space keeps its parameter: the map is affine and the direction
    // is carried without renormalising, so a local distance along it is the world distance.
    glm::mat4 toLocal = glm::inverse(toWorld);
    glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    glm::vec3 direction = glm::vec3(toLocal * glm::vec4(glm::normalize(ray.direction), 0.0f));
    glm::vec3 half = glm::abs(size) * 0.5f;
    std::optional<float> distance = EnterBox(origin, direction, center - half, center + half);
    if (!distance || *distance > maxDistance) return false;
    hit.collider = this;
    hit.distance = *distance;
    hit.point = ray.origin + glm::normalize(ray.direction) * *distance;
    return true;
}

}  // namespace tf
