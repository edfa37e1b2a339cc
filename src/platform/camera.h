#pragma once

#include <glm/glm.hpp>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/ray.h"

namespace tf {

class World;

// A perspective view from its object's pose: it looks along the object's forward (+z), with the
// object's up (+y) up on screen and its right (+x) to the right; the object's scale is ignored.
// Screen points are pixels of the Screen service with the origin at the bottom left.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};
    // When above 0, a screen narrower than this aspect (width over height) widens the view so it
    // still shows the horizontal field it would show at this aspect; nothing is cropped at the sides.
    float fitAspect = 0.0f;
    // Moves the picture across the screen by this fraction of its width and height, as a shifted
    // lens would: what the camera looks straight down at shows off the middle, seen as from above.
    glm::vec2 lensShift{0.0f};

    // The first enabled camera on a shown object tagged "MainCamera", in hierarchy order; null
    // when there is none.
    static Camera* main(World& world);

    glm::vec2 pixelSize() const;
    float aspect() const;  // width over height

    // World to view space: x right, y up, z forward (a left-handed frame).
    glm::mat4 worldToCameraMatrix() const;
    // View to clip space: w is the view depth, depth maps to -1 at the near plane and 1 at the far.
    glm::mat4 projectionMatrix() const;

    // x, y in pixels; z the distance in front of the camera along its forward (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    // x, y from 0 to 1 across the screen; z as above.
    glm::vec3 WorldToViewportPoint(const glm::vec3& worldPoint) const;
    // The point seen at viewport (x, y) at distance z in front of the camera.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewportPoint) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
    // From the near plane through the pixel, with a unit direction.
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;
    Ray ViewportPointToRay(glm::vec2 viewportPoint) const;

private:
    float TanHalfFieldOfView() const;
    // View-space direction through a viewport point, scaled so that its z is 1.
    glm::vec3 ViewDirection(glm::vec2 viewportPoint) const;
};

}  // namespace tf
