/*
 * Builds the vertices and 16-bit triangle indices of the built-in shapes in main memory, without
 * any GL call. Each shape starts from an empty MeshData, and the helpers append to it, taking the
 * vertex count they find as the base of their own indices. A rounded box computes its outline once
 * and uses it for the sides and both caps. Its two caps wind in opposite directions seen from
 * outside, so the meshes have to be drawn without face culling.
 */
#include "platform/sdl/meshes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace tf::meshes {
namespace {

// Multiplying an axis by `half` leaves just the component it points along. With half (1, 2, 3),
// normal x, u = z and v = y, the first corner is (1, -2, -3) with uv (0, 0) and the third is (1,
// 2, 3) with uv (1, 1).
void AddFace(MeshData& mesh, glm::vec3 normal, glm::vec3 u, glm::vec3 v, glm::vec3 half) {
    const auto base = static_cast<std::uint16_t>(mesh.vertices.size());
    const glm::vec3 centre = normal * half;
    const glm::vec3 du = u * half, dv = v * half;
    const std::array<glm::vec2, 4> corners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (glm::vec2 c : corners) {
        mesh.vertices.push_back({centre + du * c.x + dv * c.y, normal, (c + 1.0f) * 0.5f});
    }
    for (int i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(static_cast<std::uint16_t>(base + i));
}

// The rounded rectangle's outline in x-z, counter-clockwise seen from +y, with outward normals.
std::vector<std::pair<glm::vec2, glm::vec2>> Outline(glm::vec2 half, float radius, int segments) {
    const std::array<glm::vec2, 4> centres{{{half.x - radius, half.y - radius},
                                            {-(half.x - radius), half.y - radius},
                                            {-(half.x - radius), -(half.y - radius)},
                                            {half.x - radius, -(half.y - radius)}}};
    std::vector<std::pair<glm::vec2, glm::vec2>> points;
    for (int corner = 0; corner < 4; ++corner) {
        // Both ends of the arc are included, so a corner yields segments + 1 points. A corner's
        // last point and the next one's first share a normal, which keeps the straight side
        // between them evenly shaded.
        for (int step = 0; step <= segments; ++step) {
            const float angle = glm::half_pi<float>() * (corner + static_cast<float>(step) / segments);
            const glm::vec2 normal(std::cos(angle), std::sin(angle));
            points.emplace_back(centres[corner] + normal * radius, normal);
        }
    }
    return points;
}

void AddCap(MeshData& mesh, const std::vector<std::pair<glm::vec2, glm::vec2>>& outline, glm::vec2 half, float y) {
    const auto centre = static_cast<std::uint16_t>(mesh.vertices.size());
    const glm::vec3 normal(0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f);
    const auto uvOf = [&](glm::vec2 p) { return glm::vec2(p.x / (2.0f * half.x) + 0.5f, 0.5f - p.y / (2.0f * half.y)); };
    mesh.vertices.push_back({{0.0f, y, 0.0f}, normal, {0.5f, 0.5f}});
    for (const auto& [point, unused] : outline) mesh.vertices.push_back({{point.x, y, point.y}, normal, uvOf(point)});
    const auto count = static_cast<std::uint16_t>(outline.size());
    // A fan around the centre vertex; the modulo joins the last outline point back to the first.
    for (std::uint16_t i = 0; i < count; ++i) {
        mesh.indices.push_back(centre);
        mesh.indices.push_back(static_cast<std::uint16_t>(centre + 1 + i));
        mesh.indices.push_back(static_cast<std::uint16_t>(centre + 1 + (i + 1) % count));
    }
}

}  // namespace

MeshData Box(glm::vec3 size) {
    MeshData mesh;
    const glm::vec3 half = size * 0.5f;
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    AddFace(mesh, x, z, y, half);
    AddFace(mesh, -x, -z, y, half);
    AddFace(mesh, y, x, z, half);
    AddFace(mesh, -y, x, -z, half);
    AddFace(mesh, z, -x, y, half);
    AddFace(mesh, -z, x, y, half);
    return mesh;
}

MeshData RoundedBox(glm::vec3 size, float cornerRadius, int segments) {
    const glm::vec2 half(size.x * 0.5f, size.z * 0.5f);
    const float radius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    // With no radius, all points of a corner would fall on one spot, so the plain box serves
    // instead.
    if (radius <= 0.0f) return Box(size);
    segments = std::max(segments, 1);
    const auto outline = Outline(half, radius, segments);
    const float top = size.y * 0.5f;
    MeshData mesh;
    for (const auto& [point, normal] : outline) {
        const glm::vec3 n(normal.x, 0.0f, normal.y);
        mesh.vertices.push_back({{point.x, -top, point.y}, n, {0.0f, 0.0f}});
        mesh.vertices.push_back({{point.x, top, point.y}, n, {0.0f, 0.0f}});
    }
    const auto count = static_cast<std::uint16_t>(outline.size());
    for (std::uint16_t i = 0; i < count; ++i) {
        // Outline point i owns vertices 2i (bottom) and 2i + 1 (top), so the sides must be added
        // before the caps. With 28 points the last piece joins vertices 54 and 55 to 0 and 1.
        const auto a = static_cast<std::uint16_t>(2 * i), b = static_cast<std::uint16_t>(2 * ((i + 1) % count));
        for (std::uint16_t index : {a, b, static_cast<std::uint16_t>(b + 1), a, static_cast<std::uint16_t>(b + 1),
                                    static_cast<std::uint16_t>(a + 1)}) {
            mesh.indices.push_back(index);
        }
    }
    AddCap(mesh, outline, half, top);
    AddCap(mesh, outline, half, -top);
    return mesh;
}

MeshData Quad() {
    MeshData mesh;
    const glm::vec3 normal(0.0f, 0.0f, -1.0f);
    mesh.vertices = {{{-0.5f, -0.5f, 0.0f}, normal, {0.0f, 1.0f}},
                     {{0.5f, -0.5f, 0.0f}, normal, {1.0f, 1.0f}},
                     {{0.5f, 0.5f, 0.0f}, normal, {1.0f, 0.0f}},
                     {{-0.5f, 0.5f, 0.0f}, normal, {0.0f, 0.0f}}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

}  // namespace tf::meshes
