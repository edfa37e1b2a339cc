/*
 * Checks raycasts against box colliders and the delivery of screen taps to the objects they hit.
 * AddBox gives each object a Recorder that writes its callbacks to the shared journal, and Clicks
 * filters that journal to see who heard a tap and in what order. The tap fixture adds a camera
 * looking down, so ScreenOf can turn a box's position into the point to tap.
 */
#include "platform/physics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/world.h"
#include "support/recorder.h"

namespace tf {
namespace {

using test::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Starts at height 10 and points straight down, so a surface at height y is 10 - y away.
const Ray kDown{{0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};

class PhysicsTest : public ::testing::Test {
protected:
    BoxCollider& AddBox(const char* name, const glm::vec3& position) {
        GameObject& object = world.CreateObject(name);
        object.transform().localPosition = position;
        AddRecorder(object, name);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = {1.0f, 0.1f, 1.0f};
        return box;
    }
    Recorder& AddRecorder(GameObject& object, std::string label) {
        return object.AddComponent<Recorder>(journal, std::move(label));
    }
    // Takes the journal and leaves it empty, so each call returns only the clicks since the
    // previous one. Other callbacks taken with it are dropped.
    std::vector<std::string> Clicks() {
        std::vector<std::string> clicks;
        for (const std::string& entry : std::exchange(journal, {})) {
            if (entry.ends_with(".OnPointerClick")) clicks.push_back(entry);
        }
        return clicks;
    }

    std::vector<std::string> journal;  // outlives the world, whose teardown still reports
    World world;
};

TEST_F(PhysicsTest, NearestOfTheCollidersAlongTheRayIsHit) {
    // Neither the first nor the last made is the nearest.
    AddBox("Low", {0.0f, 0.0f, 0.0f});
    BoxCollider& high = AddBox("High", {0.0f, 2.0f, 0.0f});
    AddBox("Middle", {0.0f, 1.0f, 0.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, kDown, hit));
    EXPECT_EQ(hit.collider, &high);
    // High is centered at 2 and is 0.1 thick, so its top lies at 2.05 and the distance is 10 -
    // 2.05 = 7.95.
    EXPECT_NEAR(hit.distance, 7.95f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 2.05f, 1e-4f);

    EXPECT_FALSE(Physics::Raycast(world, kDown, hit, 7.0f)) << "all beyond the maximum distance";
}

TEST_F(PhysicsTest, HiddenObjectsAndDisabledCollidersAreIgnored) {
    BoxCollider& low = AddBox("Low", {0.0f, 0.0f, 0.0f});
    BoxCollider& high = AddBox("High", {0.0f, 2.0f, 0.0f});
    RaycastHit hit;
    // No step runs between a switch and the next raycast, so hiding and disabling must both take
    // effect at once.
    high.gameObject().SetActive(false);
    ASSERT_TRUE(Physics::Raycast(world, kDown, hit));
    EXPECT_EQ(hit.collider, &low);

    high.gameObject().SetActive(true);
    high.SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(world, kDown, hit));
    EXPECT_EQ(hit.collider, &low);

    low.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(world, kDown, hit));
}

TEST_F(PhysicsTest, HitReadsEmptyOnceTheColliderIsGone) {
    BoxCollider& box = AddBox("Card", {0.0f, 0.0f, 0.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, kDown, hit));
    world.Destroy(&box.gameObject());
    // The destruction completes in this step; after it the hit's collider tests false instead of
    // keeping a stale address.
    world.Step(0.1f);
    EXPECT_FALSE(hit.collider);
}

// A board seen from above as the match's camera sees it: far rows higher on screen.
class ColliderTapTest : public PhysicsTest {
protected:
    void SetUp() override {
        GameObject& object = world.CreateObject("Main Camera");
        object.tag = "MainCamera";
        object.transform().localPosition = {0.0f, 5.0f, 0.0f};
        // Pitched by 90 degrees to look straight down from height 5 at boxes lying near height 0.
        object.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        camera = &object.AddComponent<Camera>();
        camera->fieldOfView = 30.0f;
    }
    // Projects the center of the box and drops the depth, leaving the two coordinates a tap needs.
    glm::vec2 ScreenOf(const BoxCollider& box) const {
        return glm::vec2(camera->WorldToScreenPoint(box.transform().position()));
    }

    Camera* camera = nullptr;
};

TEST_F(ColliderTapTest, TapReachesTheCardUnderThePointOnly) {
    BoxCollider& left = AddBox("Left", {-0.6f, 0.0f, 0.0f});
    BoxCollider& right = AddBox("Right", {0.6f, 0.0f, 0.0f});
    // The tap's ray also crosses this box: from height 5 it passes x = 0.6 at height 0 and about
    // 0.72 at height -1, within 0.1 to 1.1. Only the nearer Right may hear the tap.
    AddBox("Behind", {0.6f, -1.0f, 0.0f});
    // A second recorder on the same object: each component hears the click, in the order added.
    AddRecorder(right.gameObject(), "RightFace");

    EXPECT_TRUE(DeliverTapToColliders(world, ScreenOf(right)));
    EXPECT_THAT(Clicks(), ElementsAre("Right.OnPointerClick", "RightFace.OnPointerClick"));
    EXPECT_TRUE(DeliverTapToColliders(world, ScreenOf(left)));
    EXPECT_THAT(Clicks(), ElementsAre("Left.OnPointerClick"));
}

TEST_F(ColliderTapTest, TapOnNothingOrWithoutCameraReachesNobody) {
    BoxCollider& card = AddBox("Card", {0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(DeliverTapToColliders(world, {10.0f, 10.0f})) << "the screen's corner shows no card";
    // Without an active camera even a point over the card gives false.
    camera->gameObject().SetActive(false);
    EXPECT_FALSE(DeliverTapToColliders(world, ScreenOf(card)));
    EXPECT_THAT(Clicks(), IsEmpty());
}

TEST_F(ColliderTapTest, DisabledComponentsOfTheTappedObjectHearNothing) {
    BoxCollider& card = AddBox("Card", {0.0f, 0.0f, 0.0f});
    Recorder& face = AddRecorder(card.gameObject(), "Face");
    face.SetEnabled(false);
    // The result stays true because the object was hit, even though one of its components is
    // disabled.
    EXPECT_TRUE(DeliverTapToColliders(world, ScreenOf(card)));
    EXPECT_THAT(Clicks(), ElementsAre("Card.OnPointerClick"));
}

TEST_F(ColliderTapTest, HandlerThatHidesItsObjectStopsTheRest) {
    BoxCollider& card = AddBox("Card", {0.0f, 0.0f, 0.0f});
    auto* first = card.gameObject().GetComponent<Recorder>();
    // The handler hides the object in the middle of the delivery, so Second is not called, but the
    // tap still counts as delivered.
    first->onClick = [](Recorder& self) { self.gameObject().SetActive(false); };
    AddRecorder(card.gameObject(), "Second");
    EXPECT_TRUE(DeliverTapToColliders(world, ScreenOf(card)));
    EXPECT_THAT(Clicks(), ElementsAre("Card.OnPointerClick"));
}

TEST_F(ColliderTapTest, QueuedTapsRoutedToCollidersArriveInTheInputPhase) {
    BoxCollider& card = AddBox("Card", {0.0f, 0.0f, 0.0f});
    // The router turns a queued screen point into a collider tap. It runs during Step, so the
    // journal stays empty until then.
    world.input().SetTapRouter([this](glm::vec2 point) { DeliverTapToColliders(world, point); });
    world.input().QueueTap(ScreenOf(card));
    EXPECT_THAT(Clicks(), IsEmpty()) << "not before the frame";
    world.Step(0.1f);
    EXPECT_THAT(Clicks(), ElementsAre("Card.OnPointerClick"));
}

}  // namespace
}  // namespace tf
