#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/animation_curve.h"
#include "platform/component.h"

namespace tf {

class Camera;

// Shakes the camera of its own object: sideways, up and down and on the field of view, by
// smooth noise that fades over the shake, and puts the camera back when it ends.
class CameraEffects : public Component {
public:
    glm::vec3 Amount{1.0f, 1.0f, 0.0f};  // x: right axis, y: up axis, z: field of view in degrees
    float Duration = 1.0f;  // seconds
    float Speed = 10.0f;
    AnimationCurve Curve = AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);
    bool DeltaMovement = true;
    tf::Camera* Camera = nullptr;  // found on the same object when created
    float time = 0.0f;         // seconds left of the current shake
    glm::vec3 lastPos{0.0f};
    glm::vec3 nextPos{0.0f};
    float lastFoV = 0.0f;
    float nextFoV = 0.0f;
    bool destroyAfterPlay = false;

    void Awake() override;
    void LateUpdate() override;
    double SecondsUntilDue() const override { return time > 0.0f ? 0.0 : kNothingDue; }  // shaking

    void Shake();
    void ResetCam();

    // A temporary shake of `camera` (the main camera when null) that removes itself when done.
    static void ShakeOnce(World& world, float duration = 1.0f, float speed = 10.0f,
                          std::optional<glm::vec3> amount = {}, tf::Camera* camera = nullptr,
                          bool deltaMovement = true, const AnimationCurve* curve = nullptr);
};

}  // namespace tf
