// A camera that keeps a phone portrait's horizontal field on narrower screens.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/screen.h"
#include "platform/world.h"

namespace tf {
namespace {

constexpr float kPortrait = 9.0f / 16.0f;

class CameraFitTest : public ::testing::Test {
public:
    CameraFitTest() {
        GameObject& object = world.CreateObject("Camera");
        object.tag = "MainCamera";
        camera = &object.AddComponent<Camera>();
        camera->fieldOfView = 90.0f;  // tan(45°) = 1: at depth 1 the view is 2 high
        camera->fitAspect = kPortrait;
    }

    World world;
    Camera* camera = nullptr;
};

TEST_F(CameraFitTest, NarrowScreensWidenTheViewToKeepTheSides) {
    world.service<Screen>() = {450, 1000};  // 0.45, narrower than 9:16
    const float sideAtPortrait = kPortrait;  // half width at depth 1 with this field at 9:16
    EXPECT_NEAR(camera->WorldToScreenPoint({sideAtPortrait, 0.0f, 1.0f}).x, 450.0f, 1e-2f);
    // A tap keeps landing where a point is shown.
    const glm::vec3 point(0.3f, -0.4f, 1.0f);
    const Ray ray = camera->ScreenPointToRay(glm::vec2(camera->WorldToScreenPoint(point)));
    EXPECT_NEAR(glm::length(glm::cross(point - ray.origin, ray.direction)), 0.0f, 1e-5f);
}

TEST_F(CameraFitTest, WiderScreensKeepTheVerticalField) {
    for (const Screen screen : {Screen{540, 960}, Screen{1280, 720}}) {
        world.service<Screen>() = screen;
        EXPECT_NEAR(camera->WorldToScreenPoint({0.0f, 1.0f, 1.0f}).y, static_cast<float>(screen.height), 1e-2f);
    }
    camera->fitAspect = 0.0f;
    world.service<Screen>() = {450, 1000};
    EXPECT_NEAR(camera->WorldToScreenPoint({0.0f, 1.0f, 1.0f}).y, 1000.0f, 1e-2f) << "off unless asked for";
}

}  // namespace
}  // namespace tf
