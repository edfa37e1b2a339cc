/*
 * Converts points between world, viewport and screen space, and builds the matching view and
 * projection matrices. Projecting goes through the matrices, while the reverse path builds a
 * direction in ViewDirection and rotates it by the object's pose. Both take the field of view from
 * TanHalfFieldOfView and apply lensShift, so a change to one path must be mirrored in the other.
 */
#include "platform/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/game_object.h"
#include "platform/screen.h"
#include "platform/world.h"

namespace tf {
namespace {
// Limits of the projection only: the field keeps any value a shake writes, so it can be undone.
constexpr float kMinFieldOfView = 0.01f;
// At 180 degrees the half angle reaches 90, where the tangent has no finite value.
constexpr float kMaxFieldOfView = 179.0f;
constexpr float kMinDepth = 1e-6f;
}  // namespace

Camera* Camera::main(World& world) {
    for (GameObject* object : world.FindGameObjectsWithTag("MainCamera")) {
        for (const auto& component : object->components()) {
            auto* camera = dynamic_cast<Camera*>(component.get());
            if (camera && camera->isActiveAndEnabled()) return camera;
        }
    }
    return nullptr;
}

glm::vec2 Camera::pixelSize() const { return world().service<Screen>().size(); }

float Camera::aspect() const {
    glm::vec2 size = pixelSize();
    return size.x / size.y;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // Scale is left out, so view-space z stays a true world distance.
    glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    float fovy = 2.0f * std::atan(TanHalfFieldOfView());
    // Applied after the projection, the offset is multiplied by w and survives the divide as a
    // constant. Clip space is 2 units wide, hence the doubling: a shift of 0.1 moves the picture
    // by a tenth of the screen.
    const glm::mat4 shift = glm::translate(glm::mat4(1.0f), glm::vec3(2.0f * lensShift, 0.0f));
    return shift * glm::perspectiveLH_NO(fovy, aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    glm::vec3 viewport = WorldToViewportPoint(worldPoint);
    return {glm::vec2(viewport) * pixelSize(), viewport.z};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& worldPoint) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(worldPoint, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // A point in the camera's own plane has no projection; keep it finite on the side it lies.
    float w = std::abs(clip.w) < kMinDepth ? std::copysign(kMinDepth, clip.w) : clip.w;
    glm::vec2 ndc = glm::vec2(clip) / w;
    return {(ndc + 1.0f) * 0.5f, view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewportPoint) const {
    // The direction has z equal to 1, so scaling it by the depth lands exactly at that distance
    // along the forward axis, not along the slanted ray.
    glm::vec3 view = ViewDirection(glm::vec2(viewportPoint)) * viewportPoint.z;
    return transform().position() + transform().rotation() * view;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
    return ViewportToWorldPoint({glm::vec2(screenPoint) / pixelSize(), screenPoint.z});
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const { return ViewportPointToRay(screenPoint / pixelSize()); }

Ray Camera::ViewportPointToRay(glm::vec2 viewportPoint) const {
    glm::vec3 view = ViewDirection(viewportPoint);
    glm::quat rotation = transform().rotation();
    // The origin needs the direction before it is normalized, since only z equal to 1 puts it on
    // the near plane.
    return {transform().position() + rotation * (view * nearClipPlane), glm::normalize(rotation * view)};
}

float Camera::TanHalfFieldOfView() const {
    float fov = std::clamp(fieldOfView, kMinFieldOfView, kMaxFieldOfView);
    const float tanHalf = std::tan(glm::radians(fov) * 0.5f);
    const float screenAspect = aspect();
    // With fitAspect 1.6 on a screen of aspect 0.8 the tangent doubles, and the horizontal extent,
    // 2 x 0.8, is again 1.6 times the original tangent.
    return fitAspect > 0.0f && screenAspect < fitAspect ? tanHalf * fitAspect / screenAspect : tanHalf;
}

glm::vec3 Camera::ViewDirection(glm::vec2 viewportPoint) const {
    glm::vec2 ndc = (viewportPoint - lensShift) * 2.0f - 1.0f;
    float tanHalf = TanHalfFieldOfView();
    return {ndc.x * tanHalf * aspect(), ndc.y * tanHalf, 1.0f};
}

}  // namespace tf
