#include "match/camera_effects.h"

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/world.h"

namespace tf {
namespace {

// A move of the camera relative to itself: the vector is turned by the camera's rotation.
void TranslateSelf(tf::Camera& camera, const glm::vec3& localOffset) {
    Transform& pose = camera.transform();
    pose.SetPosition(pose.position() + pose.rotation() * localOffset);
}

// One frame of a running shake: the offset of this frame, applied as a change or as a whole.
void ApplyFrameOffset(CameraEffects& fx) {
    const float s = fx.time * fx.Speed;
    const float k = fx.Curve.Evaluate(1.0f - fx.time / fx.Duration);
    const Transform& pose = fx.transform();
    fx.nextPos = (PerlinNoise(s, 2.0f * s) - 0.5f) * fx.Amount.x * k * pose.right() +
                 (PerlinNoise(2.0f * s, s) - 0.5f) * fx.Amount.y * k * pose.up();
    fx.nextFoV = (PerlinNoise(2.0f * s, 2.0f * s) - 0.5f) * fx.Amount.z * k;
    if (fx.Camera) {
        fx.Camera->fieldOfView += fx.nextFoV - fx.lastFoV;
        TranslateSelf(*fx.Camera, fx.DeltaMovement ? fx.nextPos - fx.lastPos : fx.nextPos);
    }
    fx.lastPos = fx.nextPos;
    fx.lastFoV = fx.nextFoV;
}

}  // namespace

void CameraEffects::Awake() { Camera = gameObject().GetComponent<tf::Camera>(); }

void CameraEffects::LateUpdate() {
    if (time <= 0.0f) return;
    time -= world().deltaTime();
    if (time > 0.0f) {
        ApplyFrameOffset(*this);
        return;
    }
    // The frame that ends the shake restores the camera instead of moving it.
    ResetCam();
    if (destroyAfterPlay) world().Destroy(this);
}

void CameraEffects::Shake() {
    ResetCam();
    time = Duration;
}

void CameraEffects::ResetCam() {
    if (Camera) {
        TranslateSelf(*Camera, DeltaMovement ? -lastPos : glm::vec3(0.0f));
        Camera->fieldOfView -= lastFoV;
    }
    lastPos = glm::vec3(0.0f);
    nextPos = glm::vec3(0.0f);
    lastFoV = 0.0f;
    nextFoV = 0.0f;
}

void CameraEffects::ShakeOnce(World& world, float duration, float speed, std::optional<glm::vec3> amount,
                              tf::Camera* camera, bool deltaMovement, const AnimationCurve* curve) {
    if (!camera) camera = tf::Camera::main(world);
    // No camera to shake: a one-shot has nothing to do.
    if (!camera) return;
    CameraEffects& effects = camera->gameObject().AddComponent<CameraEffects>();
    effects.Duration = duration;
    effects.Speed = speed;
    if (amount) effects.Amount = *amount;
    if (curve) effects.Curve = *curve;
    effects.DeltaMovement = deltaMovement;
    effects.destroyAfterPlay = true;
    effects.ResetCam();
    effects.time = effects.Duration;
}

}  // namespace tf
