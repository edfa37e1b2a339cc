/*
 * Casts rays at a BoxCollider on a turned, scaled and parented object and checks whether, how far
 * away and where they hit. Each table case builds a parent and a child in a fresh world, so the
 * expected distances are in world units after both scales. A separate test checks the distance
 * limit.
 */
#include "platform/collider.h"

#include <gtest/gtest.h>

#include "platform/world.h"

namespace tf {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Scale and centre are local to the child, and the parent's scale then applies to both: with a
// centre at z = 2 and a parent scale of 2, the box is centred at z = 4 with its near face at 5, so
// a ray from z = 10 travels 5.
struct BoxCase {
    const char* name;
    glm::vec3 eulerDegrees;
    glm::vec3 scale;
    float parentScale;
    glm::vec3 center;
    Ray ray;
    bool hits;
    float distance;  // when it hits

    friend void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }
};

class BoxColliderTest : public ::testing::TestWithParam<BoxCase> {
protected:
    World world;
};

// Passes 0.1 outside a unit box's face at 0.5, so turning or widening the box decides the hit.
const Ray kDown{{0.6f, 0.0f, 10.0f}, {0.0f, 0.0f, -1.0f}};

TEST_P(BoxColliderTest, HitsTheTurnedAndStretchedBox) {
    const BoxCase& c = GetParam();
    GameObject& parent = world.CreateObject("Board");
    parent.transform().localScale = glm::vec3(c.parentScale);
    GameObject& object = world.CreateObject("Card", &parent);
    object.transform().SetLocalEulerAngles(c.eulerDegrees);
    object.transform().localScale = c.scale;
    auto& box = object.AddComponent<BoxCollider>();
    box.center = c.center;

    RaycastHit hit;
    ASSERT_EQ(box.Raycast(c.ray, kInfinity, hit), c.hits);
    // On a miss the contents of hit are not checked, so nothing here says what they hold.
    if (!c.hits) return;
    EXPECT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::distance(hit.point, c.ray.GetPoint(c.distance)), 0.0f, 1e-4f);
}

// A unit box at the origin; a ray down -z at x = 0.6 misses it square but hits it turned by 45
// degrees, whose corner then reaches x = 0.707 (entry at z = 0.707 - 0.6).
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxColliderTest,
    ::testing::Values(
        BoxCase{"SquareBoxMissesBesideIt", {0, 0, 0}, {1, 1, 1}, 1.0f, {0, 0, 0}, kDown, false, 0.0f},
        BoxCase{"TurnedBoxReachesTheRay", {0, 45, 0}, {1, 1, 1}, 1.0f, {0, 0, 0}, kDown, true, 10.0f - 0.10711f},
        BoxCase{"OwnScaleWidensIt", {0, 0, 0}, {3, 1, 1}, 1.0f, {0, 0, 0}, kDown, true, 9.5f},
        BoxCase{"ParentScaleWidensIt", {0, 0, 0}, {1, 1, 1}, 2.0f, {0, 0, 0}, kDown, true, 9.0f},
        BoxCase{"ScaledCentreMovesWithIt", {0, 0, 0}, {1, 1, 1}, 2.0f, {0, 0, 2}, kDown, true, 5.0f},
        BoxCase{"FlatScaleStillHitsFace", {0, 0, 0}, {2, 1, 0.1f}, 1.0f, {0, 0, 0}, kDown, true, 9.95f},
        BoxCase{"ScaledToNothingMisses", {0, 0, 0}, {2, 0, 1}, 1.0f, {0, 0, 0}, kDown, false, 0.0f},
        BoxCase{"BoxBehindTheRayMisses", {0, 0, 0}, {2, 1, 1}, 1.0f, {0, 0, 0},
                Ray{{0.6f, 0.0f, 10.0f}, {0, 0, 1}}, false, 0.0f},
        BoxCase{"RayFromInsideMisses", {0, 0, 0}, {1, 1, 1}, 1.0f, {0, 0, 0}, Ray{{0, 0, 0}, {0, 0, -1}}, false,
                0.0f},
        BoxCase{"SlantedRayHitsTheTop", {0, 0, 0}, {1, 1, 1}, 1.0f, {0, 0, 0},
                Ray{{3.0f, 4.5f, 0.0f}, {-0.6f, -0.8f, 0.0f}}, true, 5.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoxColliderLimitTest, HitBeyondTheMaximumDistanceIsAMiss) {
    World world;
    auto& box = world.CreateObject("Card").AddComponent<BoxCollider>();
    RaycastHit hit;
    EXPECT_FALSE(box.Raycast(kDown, 9.0f, hit));
    Ray straight{{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, -1.0f}};
    // The near face is at z = 0.5, so the hit is 9.5 away: 9.4 falls short, and a limit exactly
    // equal to the distance still counts.
    EXPECT_FALSE(box.Raycast(straight, 9.4f, hit));
    EXPECT_TRUE(box.Raycast(straight, 9.5f, hit));
}

}  // namespace
}  // namespace tf
