/*
 * Checks the vertex and index data of generated meshes as plain numbers, with no GL context. The
 * box tests pass their mesh through one shared check of normals and indices, then compare counts
 * and extents with values worked out from the requested size. The quad test covers facing and
 * picture orientation instead.
 */
#include "platform/sdl/meshes.h"

#include <gtest/gtest.h>

namespace tf::meshes {
namespace {

// Every normal has unit length and points away from the centre, and every index is in range.
void ExpectClosedOutward(const MeshData& mesh) {
    for (const MeshVertex& v : mesh.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
        EXPECT_GT(glm::dot(v.normal, v.position), 0.0f);
    }
    for (std::uint16_t index : mesh.indices) EXPECT_LT(index, mesh.vertices.size());
    EXPECT_EQ(mesh.indices.size() % 3, 0u);
}

TEST(MeshesTest, BoxHasSixFlatFacesOfItsSize) {
    const MeshData box = Box({0.04f, 0.005f, 0.04f});
    // Flat faces need their own normals, so corners are not shared: 6 faces × 4 corners = 24
    // vertices, and 6 × 2 triangles × 3 = 36 indices.
    EXPECT_EQ(box.vertices.size(), 24u);
    EXPECT_EQ(box.indices.size(), 36u);
    ExpectClosedOutward(box);
    for (const MeshVertex& v : box.vertices) {
        EXPECT_NEAR(std::abs(v.position.y), 0.0025f, 1e-6f);
        EXPECT_NEAR(std::abs(v.position.x), 0.02f, 1e-6f);
    }
}

TEST(MeshesTest, RoundedBoxRoundsItsVerticalEdgesOnly) {
    const glm::vec3 size{0.035f, 0.004f, 0.046f};
    const int segments = 4;
    const MeshData rounded = RoundedBox(size, 0.004f, segments);
    // Four corners of segments + 1 points make 20 outline points here. Two side rings and two caps
    // with a centre vertex give 2 × 20 + 2 × 21 = 82 vertices, and 120 side plus 120 cap indices.
    const std::size_t outline = 4 * (segments + 1);
    EXPECT_EQ(rounded.vertices.size(), 2 * outline + 2 * (outline + 1));
    EXPECT_EQ(rounded.indices.size(), 6 * outline + 2 * 3 * outline);
    ExpectClosedOutward(rounded);
    for (const MeshVertex& v : rounded.vertices) {
        EXPECT_LE(std::abs(v.position.x), size.x * 0.5f + 1e-6f);
        EXPECT_LE(std::abs(v.position.z), size.z * 0.5f + 1e-6f);
        EXPECT_NEAR(std::abs(v.position.y), size.y * 0.5f, 1e-6f);
        // Side normals stay horizontal: the rounding is around y.
        if (std::abs(v.normal.y) < 0.5f) {
            EXPECT_NEAR(v.normal.y, 0.0f, 1e-6f);
        }
    }
    // No vertex reaches the box's sharp corner.
    for (const MeshVertex& v : rounded.vertices) {
        EXPECT_FALSE(std::abs(v.position.x) > size.x * 0.5f - 1e-4f && std::abs(v.position.z) > size.z * 0.5f - 1e-4f);
    }
}

TEST(MeshesTest, RoundedBoxWithoutRadiusIsABoxAndTooLargeARadiusIsClamped) {
    EXPECT_EQ(RoundedBox({1, 1, 1}, 0.0f).vertices.size(), 24u);
    // A radius of 1 far exceeds the half width of 0.01, so without the clamp vertices would land
    // outside the box.
    const MeshData pill = RoundedBox({0.02f, 0.01f, 0.04f}, 1.0f, 3);
    for (const MeshVertex& v : pill.vertices) EXPECT_LE(std::abs(v.position.x), 0.01f + 1e-6f);
}

TEST(MeshesTest, QuadFacesMinusZWithImageRowsDown) {
    const MeshData quad = Quad();
    ASSERT_EQ(quad.vertices.size(), 4u);
    for (const MeshVertex& v : quad.vertices) {
        EXPECT_EQ(v.normal, glm::vec3(0.0f, 0.0f, -1.0f));
        // The top edge (y = +0.5) shows the picture's first row.
        EXPECT_FLOAT_EQ(v.uv.y, 0.5f - v.position.y);
    }
}

}  // namespace
}  // namespace tf::meshes
