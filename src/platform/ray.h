#pragma once

#include <glm/glm.hpp>

namespace tf {

// A half-line in world space; `direction` is of unit length wherever the engine makes one.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace tf
