/*
 * Checks how a camera maps world points to pixels, pixels back to rays and points, and whether its
 * matrices agree. The fixture owns a world with one camera at the origin; a case moves, turns or
 * zooms it, or replaces the world's Screen, and asks again, since the answers follow the current
 * state. Pixel expectations assume the starting screen of 540 by 960, whose middle is (270, 480),
 * with y growing upwards. The last case picks the main camera by tag, enabled state and active
 * object.
 */
#include "platform/camera.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/screen.h"
#include "platform/world.h"

namespace tf {
namespace {

constexpr float kPixelTolerance = 1e-3f;

class CameraTest : public ::testing::Test {
protected:
    // Cameras made here all get the MainCamera tag, so they compete for Camera::main in order of
    // creation. The returned reference is good only while the world lives.
    Camera& AddCamera(const char* name, const glm::vec3& position, const glm::vec3& eulerDegrees) {
        GameObject& object = world.CreateObject(name);
        object.tag = "MainCamera";
        object.transform().localPosition = position;
        object.transform().SetLocalEulerAngles(eulerDegrees);
        return object.AddComponent<Camera>();
    }

    World world;
    // Built by calling AddCamera on world, so world must stay declared above it: members are
    // initialised in declaration order.
    Camera& camera = AddCamera("Camera", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
};

TEST_F(CameraTest, PointsAheadRightAndUpProjectWhereTheyAreSeen) {
    glm::vec3 ahead = camera.WorldToScreenPoint({0.0f, 0.0f, 5.0f});
    EXPECT_NEAR(ahead.x, 270.0f, kPixelTolerance);
    EXPECT_NEAR(ahead.y, 480.0f, kPixelTolerance);
    // z is the distance ahead of the camera in world units, not a 0 to 1 depth value, so 5 comes
    // back as 5.
    EXPECT_NEAR(ahead.z, 5.0f, 1e-5f);

    glm::vec3 right = camera.WorldToScreenPoint({1.0f, 0.0f, 5.0f});
    EXPECT_GT(right.x, 270.0f);
    EXPECT_NEAR(right.y, 480.0f, kPixelTolerance);

    glm::vec3 up = camera.WorldToScreenPoint({0.0f, 1.0f, 5.0f});
    EXPECT_NEAR(up.x, 270.0f, kPixelTolerance);
    EXPECT_GT(up.y, 480.0f);

    EXPECT_LT(camera.WorldToScreenPoint({0.0f, 0.0f, -5.0f}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, TurnedCameraProjectsAlongItsOwnAxes) {
    // Turned a quarter about y it looks along world +x, with world -z on its right.
    camera.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    glm::vec3 ahead = camera.WorldToScreenPoint({5.0f, 0.0f, 0.0f});
    EXPECT_NEAR(ahead.x, 270.0f, kPixelTolerance);
    EXPECT_NEAR(ahead.z, 5.0f, 1e-5f);
    EXPECT_GT(camera.WorldToScreenPoint({5.0f, 0.0f, -1.0f}).x, 270.0f);
}

TEST_F(CameraTest, LookingDownTheBoardShowsFarRowsHigherOnScreen) {
    // Pitched down by 90 degrees from a height of 5, the camera sees the origin in the middle at
    // depth 5, and world +z becomes up on the screen.
    Camera& board = AddCamera("Board", {0.0f, 5.0f, 0.0f}, {90.0f, 0.0f, 0.0f});
    glm::vec3 centre = board.WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(centre.x, 270.0f, kPixelTolerance);
    EXPECT_NEAR(centre.y, 480.0f, kPixelTolerance);
    EXPECT_NEAR(centre.z, 5.0f, 1e-5f);
    EXPECT_GT(board.WorldToScreenPoint({0.0f, 0.0f, 1.0f}).y, 480.0f);
    EXPECT_GT(board.WorldToScreenPoint({1.0f, 0.0f, 0.0f}).x, 270.0f);
}

TEST_F(CameraTest, AspectComesFromTheScreen) {
    // Landscape 960 x 540 with a 90 degree field: x = 1 at depth 1 is 1 / (16/9) of the half width.
    world.service<Screen>() = {960, 540};
    // The field is vertical. Half of 90 degrees has tangent 1, so at depth 1 the view reaches y =
    // 1, which lands on the top edge at 540; x = 1 lands at 480 + 480 * 9/16 = 750.
    camera.fieldOfView = 90.0f;
    EXPECT_NEAR(camera.aspect(), 960.0f / 540.0f, 1e-6f);
    EXPECT_NEAR(camera.WorldToScreenPoint({1.0f, 0.0f, 1.0f}).x, 750.0f, kPixelTolerance);
    EXPECT_NEAR(camera.WorldToScreenPoint({0.0f, 1.0f, 1.0f}).y, 540.0f, kPixelTolerance);
}

// One field and the size it must give: at 60 degrees, 960 / (2 * 0.57735) = 831.4 pixels.
struct FieldOfViewCase {
    float fieldOfView;
    float pixelHeight;  // of a unit-tall object at depth 1 on the 960-pixel-tall screen

    friend void PrintTo(const FieldOfViewCase& c, std::ostream* out) { *out << c.fieldOfView << " degrees"; }
};

// CameraTest already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class FieldOfViewTest : public CameraTest, public ::testing::WithParamInterface<FieldOfViewCase> {};

TEST_P(FieldOfViewTest, NarrowerFieldShowsObjectsLarger) {
    camera.fieldOfView = GetParam().fieldOfView;
    // Top minus bottom cancels the middle of the screen and leaves only the scale. The tolerance
    // suits table values rounded to one decimal.
    float top = camera.WorldToScreenPoint({0.0f, 0.5f, 1.0f}).y;
    float bottom = camera.WorldToScreenPoint({0.0f, -0.5f, 1.0f}).y;
    EXPECT_NEAR(top - bottom, GetParam().pixelHeight, 0.1f);
}

// 960 / (2 tan(fov / 2)): the fields the board uses by difficulty, the default and a right angle.
INSTANTIATE_TEST_SUITE_P(Table, FieldOfViewTest,
                         ::testing::Values(FieldOfViewCase{30.0f, 1791.4f}, FieldOfViewCase{45.0f, 1158.8f},
                                           FieldOfViewCase{55.0f, 922.1f}, FieldOfViewCase{60.0f, 831.4f},
                                           FieldOfViewCase{90.0f, 480.0f}));

TEST_F(CameraTest, RayThroughTheCentreGoesForward) {
    camera.transform().localPosition = {1.0f, 2.0f, 3.0f};
    camera.transform().SetLocalEulerAngles({30.0f, -40.0f, 10.0f});
    Ray ray = camera.ScreenPointToRay({270.0f, 480.0f});
    glm::vec3 forward = camera.transform().forward();
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(ray.direction, forward), 1.0f, 1e-5f);
    // Rays start on the near plane, not at the camera's position, so a distance along this one is
    // shorter by nearClipPlane.
    glm::vec3 fromNearPlane = glm::vec3(1.0f, 2.0f, 3.0f) + forward * camera.nearClipPlane;
    EXPECT_NEAR(glm::distance(ray.origin, fromNearPlane), 0.0f, 1e-5f);
}

TEST_F(CameraTest, WorldToScreenToRayPassesThroughThePoint) {
    camera.transform().localPosition = {0.2f, 3.0f, -1.5f};
    camera.transform().SetLocalEulerAngles({70.0f, 15.0f, -5.0f});
    camera.fieldOfView = 45.0f;
    const glm::vec3 points[] = {{0.0f, 0.0f, 0.0f}, {0.3f, 0.1f, 0.4f}, {-0.6f, -0.2f, 0.9f}};
    for (const glm::vec3& point : points) {
        glm::vec3 screen = camera.WorldToScreenPoint(point);
        Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
        // The direction is unit length, so the dot product is the distance along the ray to its
        // point nearest the target; positive means the target lies beyond the near plane.
        float along = glm::dot(point - ray.origin, ray.direction);
        EXPECT_GT(along, 0.0f);
        EXPECT_NEAR(glm::distance(ray.GetPoint(along), point), 0.0f, 1e-4f) << point.x << "," << point.z;
        // The depth kept in screen.z is what lets a pixel become one point again; the ray above
        // gets only x and y.
        EXPECT_NEAR(glm::distance(camera.ScreenToWorldPoint(screen), point), 0.0f, 1e-4f);
    }
}

TEST_F(CameraTest, MatricesAgreeWithTheProjection) {
    camera.transform().localPosition = {0.5f, 4.0f, -2.0f};
    camera.transform().SetLocalEulerAngles({60.0f, 0.0f, 0.0f});
    glm::vec3 point{0.1f, 0.0f, 0.2f};
    glm::vec4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix() * glm::vec4(point, 1.0f);
    glm::vec3 screen = camera.WorldToScreenPoint(point);
    // Dividing by w gives -1 to 1 across the screen; adding 1 and multiplying by half the size,
    // 270 or 480, gives pixels. w itself is the depth ahead of the camera.
    EXPECT_NEAR((clip.x / clip.w + 1.0f) * 270.0f, screen.x, kPixelTolerance);
    EXPECT_NEAR((clip.y / clip.w + 1.0f) * 480.0f, screen.y, kPixelTolerance);
    EXPECT_NEAR(clip.w, screen.z, 1e-5f);
    // Depth runs from -1 on the near plane to 1 on the far plane.
    glm::vec3 forward = camera.transform().forward();
    glm::vec3 origin = camera.transform().position();
    glm::vec4 nearClip = camera.projectionMatrix() * camera.worldToCameraMatrix() *
                         glm::vec4(origin + forward * camera.nearClipPlane, 1.0f);
    glm::vec4 farClip = camera.projectionMatrix() * camera.worldToCameraMatrix() *
                        glm::vec4(origin + forward * camera.farClipPlane, 1.0f);
    EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-4f);
    EXPECT_NEAR(farClip.z / farClip.w, 1.0f, 1e-4f);
}

// The shifted picture is the one drawn and the one taps are read from: a point straight ahead
// shows moved by the shift, and the ray through that pixel and the matrices find it there.
TEST_F(CameraTest, ALensShiftMovesThePictureAndTheRaysAlike) {
    camera.transform().localPosition = {0.0f, 0.4f, 0.0f};
    camera.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // The shift is in fractions of the screen: the middle moves from 0.5 to 0.3 of the width (162
    // pixels) and from 0.5 to 0.55 of the height (528).
    camera.lensShift = {-0.2f, 0.05f};
    const glm::vec3 ahead{0.0f, 0.03f, 0.0f};
    const glm::vec3 shown = camera.WorldToScreenPoint(ahead);
    EXPECT_NEAR(shown.x, 540.0f * 0.3f, kPixelTolerance);
    EXPECT_NEAR(shown.y, 960.0f * 0.55f, kPixelTolerance);
    for (const glm::vec3& point : {ahead, glm::vec3(0.08f, 0.03f, -0.11f)}) {
        const glm::vec3 screen = camera.WorldToScreenPoint(point);
        const Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
        EXPECT_NEAR(glm::distance(ray.GetPoint(glm::dot(point - ray.origin, ray.direction)), point), 0.0f, 1e-4f);
        const glm::vec4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix() * glm::vec4(point, 1.0f);
        EXPECT_NEAR((clip.x / clip.w + 1.0f) * 270.0f, screen.x, kPixelTolerance);
        EXPECT_NEAR((clip.y / clip.w + 1.0f) * 480.0f, screen.y, kPixelTolerance);
    }
}

TEST_F(CameraTest, MainIsTheFirstLiveCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(world), &camera);

    camera.SetEnabled(false);
    EXPECT_EQ(Camera::main(world), nullptr) << "a disabled camera is not the main one";
    Camera& second = AddCamera("Second", {}, {});
    EXPECT_EQ(Camera::main(world), &second);

    // Enabled again first, so that the inactive object alone keeps this camera from being chosen.
    camera.SetEnabled(true);
    camera.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(world), &second) << "a hidden camera is not the main one";

    second.gameObject().tag = "Untagged";
    EXPECT_EQ(Camera::main(world), nullptr);
}

}  // namespace
}  // namespace tf
