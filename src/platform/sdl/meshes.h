#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace tf {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// Triangles of one built-in shape, centred on the origin, before any GL upload.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

namespace meshes {

// A box of `size`, each face with its own four vertices and outward normal; the top and bottom
// faces carry the full picture (u along x, v along z).
MeshData Box(glm::vec3 size);
// A box whose four edges parallel to y are rounded by `cornerRadius` (clamped to fit), with
// `segments` steps per corner; the sides are smooth-shaded, the caps flat.
MeshData RoundedBox(glm::vec3 size, float cornerRadius, int segments = 6);
// A unit rectangle in the x-y plane facing -z; v runs down the picture as in image rows.
MeshData Quad();

}  // namespace meshes
}  // namespace tf
