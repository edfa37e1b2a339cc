/*
 * Runs camera shakes in a small simulated world and checks how the camera's position and field of
 * view move, fade and return. Each test sets the shake's public fields, starts it with Shake or
 * ShakeOnce, and lets time pass only through world.Step, so the step lengths decide exactly which
 * moment is seen. Results are read both from the camera and from the component's own fields, whose
 * time counts down to zero. The later fixture begins without a shake component, because ShakeOnce
 * has to add and remove its own.
 */
#include "match/camera_effects.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/camera.h"
#include "platform/random.h"
#include "platform/world.h"

namespace tf {
namespace {

// Moving a camera out and back in floats leaves rounding error, so restored values are compared
// within these bounds. Tests where nothing may be applied compare exactly instead.
constexpr float kPositionTolerance = 1e-5f;
constexpr float kFieldTolerance = 1e-4f;
const glm::vec3 kStartPosition{1.0f, 2.0f, -3.0f};
constexpr float kStartField = 55.0f;

// A turned camera away from the origin, so that restoring and the local frame both show.
class CameraEffectsTest : public ::testing::Test {
protected:
    // The order of these members matters: initialisers run from top to bottom, and each one uses a
    // member above it.
    World world;
    GameObject& cameraObject = MakeCameraObject("Main Camera", "MainCamera");
    Camera& camera = *cameraObject.GetComponent<Camera>();
    CameraEffects& effects = cameraObject.AddComponent<CameraEffects>();

    // Runs while the fixture is still being constructed, so it may rely on world but not on the
    // members declared after it. A second camera made here has the same pose and field of view,
    // which makes the two directly comparable.
    GameObject& MakeCameraObject(const char* name, const char* tag) {
        GameObject& object = world.CreateObject(name);
        object.tag = tag;
        object.transform().localPosition = kStartPosition;
        object.transform().SetLocalEulerAngles({20.0f, 35.0f, 10.0f});
        object.AddComponent<Camera>().fieldOfView = kStartField;
        return object;
    }

    void ExpectBackAtStart(const Camera& shaken) const {
        const glm::vec3 position = shaken.transform().position();
        EXPECT_NEAR(position.x, kStartPosition.x, kPositionTolerance);
        EXPECT_NEAR(position.y, kStartPosition.y, kPositionTolerance);
        EXPECT_NEAR(position.z, kStartPosition.z, kPositionTolerance);
        EXPECT_NEAR(shaken.fieldOfView, kStartField, kFieldTolerance);
    }

    // A length has no sign or direction: it shows that the camera has moved, not which way.
    float Displacement() const { return glm::length(camera.transform().position() - kStartPosition); }
};

TEST_F(CameraEffectsTest, FindsTheCameraOfItsOwnObject) { EXPECT_EQ(effects.Camera, &camera); }

TEST_F(CameraEffectsTest, IdleComponentLeavesTheCameraAlone) {
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    EXPECT_EQ(camera.transform().position(), kStartPosition);
    EXPECT_EQ(camera.fieldOfView, kStartField);
}

TEST_F(CameraEffectsTest, ZeroAmountMovesNothing) {
    effects.Amount = glm::vec3(0.0f);
    effects.Shake();
    // 70 frames of 1/60 s last about 1.17 s, so the 1 s shake and some frames after its end are
    // both covered.
    for (int i = 0; i < 70; ++i) {
        world.Step(1.0f / 60.0f);
        ASSERT_EQ(camera.transform().position(), kStartPosition) << "frame " << i;
        ASSERT_EQ(camera.fieldOfView, kStartField) << "frame " << i;
    }
}

struct EnvelopeCase {
    const char* moment;
    float elapsed;        // seconds into a shake of 1 s
    float expectedScale;  // the default curve's strength there
};

class CameraEnvelopeTest : public CameraEffectsTest, public ::testing::WithParamInterface<EnvelopeCase> {};

// Read back from the offset: the noise is known, so the offset gives the strength applied.
TEST_P(CameraEnvelopeTest, DefaultCurveFadesFromFullToNothing) {
    const EnvelopeCase c = GetParam();
    // glm::quat takes w first, so this is the identity rotation.
    cameraObject.transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // With x at 1 the sideways offset is simply noise times strength, the zero y must give no
    // offset, and z scales the field of view.
    effects.Amount = {1.0f, 0.0f, 4.0f};
    effects.Speed = 3.3f;  // keeps the samples off the noise lattice, where it is always 0.5
    effects.Shake();
    world.Step(c.elapsed);

    // Uses the time left after the step, not the time elapsed. For the half case that is 0.5, so s
    // is 1.65 and the side noise is sampled at (1.65, 3.3).
    const float s = effects.time * effects.Speed;
    const float sideNoise = PerlinNoise(s, 2.0f * s) - 0.5f;
    const float fieldNoise = PerlinNoise(2.0f * s, 2.0f * s) - 0.5f;
    if (c.expectedScale > 0.0f) {
        // Noise close to 0.5 would give an offset near zero at any strength, and the check below
        // would prove nothing. At 0.02 or more, the 1e-3 tolerance still catches a strength that
        // is wrong by over 0.05. The end case is exempt, as its expected offset is zero anyway.
        ASSERT_GT(std::abs(sideNoise), 0.02f) << "pick another speed";
    }
    EXPECT_NEAR(effects.nextPos.x, sideNoise * c.expectedScale, 1e-3f);
    EXPECT_NEAR(effects.nextPos.y, 0.0f, 1e-6f);
    EXPECT_NEAR(effects.nextFoV, fieldNoise * 4.0f * c.expectedScale, 4e-3f);
}

// The end case stops just short of 1 s so that the shake is still running when its offset is read.
// The moments become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Moments, CameraEnvelopeTest,
                         ::testing::Values(EnvelopeCase{"start", 1e-4f, 1.0f},
                                           EnvelopeCase{"half", 0.5f, 0.5f},
                                           EnvelopeCase{"end", 0.9999f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.moment); });

TEST_F(CameraEffectsTest, LastFrameOfAShakePutsTheCameraBack) {
    effects.Amount = {2.0f, 1.5f, 10.0f};
    effects.Speed = 1.3f;
    effects.Shake();
    // 0.25 is exact in binary, so three steps leave exactly 0.25 s and the fourth lands on zero
    // without rounding.
    for (int i = 0; i < 3; ++i) world.Step(0.25f);
    EXPECT_GT(effects.time, 0.0f) << "not yet over";
    EXPECT_GT(Displacement(), 1e-3f);
    EXPECT_GT(std::abs(camera.fieldOfView - kStartField), 1e-3f);

    world.Step(0.25f);
    EXPECT_LE(effects.time, 0.0f) << "now over";
    ExpectBackAtStart(camera);
    EXPECT_EQ(effects.lastPos, glm::vec3(0.0f));
    EXPECT_EQ(effects.lastFoV, 0.0f);
}

TEST_F(CameraEffectsTest, LongShakeAtFrameRateEndsWhereItBegan) {
    effects.Amount = {3.0f, 3.0f, 20.0f};
    effects.Duration = 2.0f;
    effects.Shake();
    float largest = 0.0f;
    for (int i = 0; i < 130; ++i) {
        world.Step(1.0f / 60.0f);
        // Keeps the peak, because noise can bring the offset close to zero in any single frame.
        largest = std::max(largest, Displacement());
    }
    EXPECT_GT(largest, 0.1f);
    ExpectBackAtStart(camera);
    EXPECT_NE(cameraObject.GetComponent<CameraEffects>(), nullptr) << "the match's instance stays";
}

TEST_F(CameraEffectsTest, RestartHalfwayPutsTheCameraBackThenShakesAtFullStrength) {
    GameObject& freshObject = MakeCameraObject("Fresh", "Untagged");
    Camera& freshCamera = *freshObject.GetComponent<Camera>();
    CameraEffects& fresh = freshObject.AddComponent<CameraEffects>();
    effects.Amount = fresh.Amount = {2.0f, 1.0f, 8.0f};
    effects.Speed = fresh.Speed = 1.3f;
    effects.Shake();
    world.Step(0.5f);
    ASSERT_GT(Displacement(), 1e-3f);

    // The match's restart, written out.
    effects.ResetCam();
    // Both shakes must count down from the same value, since the time left selects the noise
    // sample as well as the strength.
    effects.time = effects.Duration;
    ExpectBackAtStart(camera);

    // From here it must run exactly as a shake started afresh on an identical camera.
    fresh.Shake();
    for (int i = 0; i < 3; ++i) {
        world.Step(0.1f);
        EXPECT_NEAR(glm::distance(camera.transform().position(), freshCamera.transform().position()), 0.0f,
                    kPositionTolerance);
        EXPECT_NEAR(camera.fieldOfView, freshCamera.fieldOfView, kFieldTolerance);
    }
}

TEST_F(CameraEffectsTest, WholeOffsetModeMovesByTheOffsetInTheCameraFrameAndRestoresOnlyTheField) {
    effects.DeltaMovement = false;
    effects.Amount = {2.0f, 1.5f, 10.0f};
    effects.Speed = 1.3f;
    effects.Shake();
    const glm::quat rotation = camera.transform().rotation();
    glm::vec3 expected = kStartPosition;
    for (int i = 0; i < 3; ++i) {
        world.Step(0.25f);
        // Offsets pile up in this mode: after three steps the camera stands at the start plus the
        // sum of all three rotated offsets.
        expected += rotation * effects.nextPos;
        EXPECT_NEAR(glm::distance(camera.transform().position(), expected), 0.0f, kPositionTolerance)
            << "frame " << i;
    }
    world.Step(0.25f);
    EXPECT_NEAR(glm::distance(camera.transform().position(), expected), 0.0f, kPositionTolerance)
        << "nothing moves it back";
    EXPECT_GT(Displacement(), 1e-3f);
    EXPECT_NEAR(camera.fieldOfView, kStartField, kFieldTolerance);
}

TEST_F(CameraEffectsTest, OffsetIsTakenInTheCameraFrame) {
    effects.Amount = {2.0f, 1.5f, 0.0f};
    effects.Speed = 1.3f;
    effects.Shake();
    world.Step(0.25f);
    // Compares vectors, not lengths: an offset applied along the world axes would have the same
    // length but point elsewhere on this turned camera.
    const glm::vec3 moved = camera.transform().position() - kStartPosition;
    const glm::vec3 expected = camera.transform().rotation() * effects.nextPos;
    EXPECT_NEAR(glm::distance(moved, expected), 0.0f, kPositionTolerance);
}

class CameraShakeOnceTest : public CameraEffectsTest {
protected:
    // Starts from a camera with no shake component at all.
    void SetUp() override {
        // The zero-length step lets the removal take effect without advancing time. Afterwards the
        // inherited effects reference must not be used, so these tests look up their component
        // with GetComponent.
        world.Destroy(&effects);
        world.Step(0.0f);
    }

    static int EffectsOn(const GameObject& object) {
        int count = 0;
        for (const auto& component : object.components()) {
            count += dynamic_cast<CameraEffects*>(component.get()) != nullptr;
        }
        return count;
    }
};

TEST_F(CameraShakeOnceTest, ShakesTheMainCameraAndLeavesNoComponentBehind) {
    ASSERT_EQ(EffectsOn(cameraObject), 0);
    CameraEffects::ShakeOnce(world, 0.5f, 10.0f, glm::vec3(1.0f, 1.0f, 6.0f));
    auto* once = cameraObject.GetComponent<CameraEffects>();
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(once->Camera, &camera);
    EXPECT_TRUE(once->destroyAfterPlay);
    // The full time is already set before any step, so ShakeOnce starts the shake itself.
    EXPECT_EQ(once->time, 0.5f);
    EXPECT_EQ(once->Amount, glm::vec3(1.0f, 1.0f, 6.0f));

    world.Step(0.25f);
    EXPECT_GT(Displacement(), 1e-4f) << "shaking";
    world.Step(0.25f);
    // The component is gone by now, so the once pointer must not be read again and the check
    // counts components instead.
    EXPECT_EQ(EffectsOn(cameraObject), 0) << "removed at the end of its last frame";
    EXPECT_EQ(cameraObject.GetComponent<Camera>(), &camera) << "the camera stays";
    ExpectBackAtStart(camera);
}

TEST_F(CameraShakeOnceTest, KeepsTheDefaultsOfWhatIsNotGiven) {
    CameraEffects::ShakeOnce(world, 2.0f, 4.0f);
    auto* once = cameraObject.GetComponent<CameraEffects>();
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(once->Duration, 2.0f);
    EXPECT_EQ(once->Speed, 4.0f);
    EXPECT_EQ(once->Amount, glm::vec3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(once->Curve.Evaluate(0.5f), 0.5f);
    EXPECT_TRUE(once->DeltaMovement);
}

TEST_F(CameraShakeOnceTest, GivenCameraAndCurveAreUsed) {
    GameObject& otherObject = MakeCameraObject("Other", "Untagged");
    Camera& other = *otherObject.GetComponent<Camera>();
    // A curve that stays at 1 never fades, so the field of view can only return through the
    // restore at the end of the shake.
    const AnimationCurve flat = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    CameraEffects::ShakeOnce(world, 1.0f, 1.3f, glm::vec3(0.0f, 0.0f, 10.0f), &other, false, &flat);
    auto* once = otherObject.GetComponent<CameraEffects>();
    ASSERT_NE(once, nullptr);
    EXPECT_FALSE(once->DeltaMovement);
    EXPECT_EQ(once->Curve.Evaluate(0.9f), 1.0f);
    EXPECT_EQ(EffectsOn(cameraObject), 0) << "the main camera is not touched";

    for (int i = 0; i < 4; ++i) world.Step(0.25f);
    EXPECT_EQ(EffectsOn(otherObject), 0);
    EXPECT_NEAR(other.fieldOfView, kStartField, kFieldTolerance);
    EXPECT_EQ(camera.fieldOfView, kStartField);
}

// Uses a bare world without the fixture, which would create a camera.
TEST(CameraShakeOnceWithoutCamera, DoesNothing) {
    World world;
    CameraEffects::ShakeOnce(world);
    world.Step(0.5f);
    EXPECT_TRUE(world.FindObjectsOfType<CameraEffects>(true).empty());
}

}  // namespace
}  // namespace tf
