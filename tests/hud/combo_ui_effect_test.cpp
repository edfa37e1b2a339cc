/*
 * Checks the life of a combo popup: Inflate writes the multiplier and tilts the label, each frame
 * moves the light angle on, and DestroyItem removes the object. Spawn builds each popup through a
 * prefab in a world with a fixed seed, so the tilts can be predicted. Time passes only through
 * world.Step, which makes the light angles and the end of the animation exact to the frame.
 */
#include "hud/combo_ui_effect.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/animation_clip.h"
#include "platform/animation_curve.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf {
namespace {

constexpr std::uint64_t kSeed = 7;
constexpr float kAngleTolerance = 1e-3f;  // degrees, after the round trip through a quaternion
constexpr float kPopLength = 1.0f;        // seconds of the popup's own animation

class ComboUIEffectTest : public ::testing::Test {
protected:
    // A copy of the combo template; with `popAnimation`, an animation that ends by removing it.
    ComboUIEffect& Spawn(float startLight = 0.0f, bool popAnimation = false) {
        Prefab<ComboUIEffect> prefab("Combo", [this, startLight, popAnimation](GameObject& root) -> ComboUIEffect& {
            auto& label = root.AddComponent<Text>();
            // Set while the template is being built, so the popup finds its starting angle on the
            // label before the first frame.
            label.lightAngle = startLight;
            auto& combo = root.AddComponent<ComboUIEffect>();
            combo.textMeshProText = &label;
            if (!popAnimation) return combo;
            AnimationClip pop(kPopLength, false);
            pop.AddTrack("", AnimatedProperty::ScaleX, AnimationCurve::Linear(0.0f, 0.5f, kPopLength, 1.0f));
            pop.AddEvent(kPopLength, "DestroyItem",
                         [](GameObject& popup) { popup.GetComponent<ComboUIEffect>()->DestroyItem(); });
            // Sits at the same time as the removal but is added after it, so it counts only if the
            // clip goes on firing events for a popup that is already gone.
            pop.AddEvent(kPopLength, "AfterDestroyItem", [this] { ++eventsAfterRemoval; });
            root.AddComponent<Animator>().AddState("Pop", std::move(pop));
            return combo;
        });
        return *world.Instantiate(prefab, nullptr);
    }

    int eventsAfterRemoval = 0;  // outlives the world
    World world{kSeed};
};

TEST_F(ComboUIEffectTest, InflateShowsTheMultiplierAndTiltsOnlyAroundZ) {
    ComboUIEffect& combo = Spawn();
    // Non-zero x and y show that Inflate keeps the other two angles and replaces only z.
    combo.transform().SetLocalEulerAngles({10.0f, 30.0f, 0.0f});
    combo.Inflate(5);
    EXPECT_EQ(combo.textMeshProText->text, "x5");
    const glm::vec3 angles = combo.transform().localEulerAngles();
    EXPECT_NEAR(angles.x, 10.0f, kAngleTolerance);
    EXPECT_NEAR(angles.y, 30.0f, kAngleTolerance);
    EXPECT_GE(angles.z, -20.0f - kAngleTolerance);
    EXPECT_LE(angles.z, 20.0f + kAngleTolerance);
}

TEST_F(ComboUIEffectTest, EachPopupDrawsItsOwnTiltFromTheGamesRandomNumbers) {
    // Has the same seed as the world, so both generators give the same sequence as long as a popup
    // takes exactly one draw. An extra draw while spawning or inflating would shift the second
    // comparison.
    Random reference(kSeed);
    std::vector<float> tilts;
    for (int combo : {2, 3}) {
        ComboUIEffect& popup = Spawn();
        popup.Inflate(combo);
        const float z = popup.transform().localEulerAngles().z;
        EXPECT_NEAR(z, reference.Range(-20.0f, 20.0f), kAngleTolerance) << combo;
        tilts.push_back(z);
    }
    EXPECT_NE(tilts[0], tilts[1]);
}

struct LightCase {
    float start;
    float firstFrame;  // the light angle after a first frame of 0.5 s
};

TEST_F(ComboUIEffectTest, TheLightStartsFromTheLabelsAngleAndWrapsAtTheConstant) {
    // The light gains 0.5 per second, 0.25 in a frame of 0.5 s. The limit is tested before adding:
    // 6.27 is still below 6.28 and goes to 6.52, while 6.28 and 7.0 go to 0.
    const std::vector<LightCase> cases = {{0.0f, 0.25f}, {1.0f, 1.25f}, {6.27f, 6.52f}, {6.28f, 0.0f}, {7.0f, 0.0f}};
    for (const LightCase& c : cases) {
        ComboUIEffect& combo = Spawn(c.start);
        world.Step(0.5f);
        EXPECT_FLOAT_EQ(combo.textMeshProText->lightAngle, c.firstFrame) << c.start;
        world.Step(0.5f);
        // The second frame applies the same rule to the first result: 6.52 drops to 0, and 0.25
        // becomes 0.5.
        EXPECT_FLOAT_EQ(combo.textMeshProText->lightAngle, c.firstFrame >= 6.28f ? 0.0f : c.firstFrame + 0.25f)
            << c.start;
    }
}

TEST_F(ComboUIEffectTest, AFullSweepAtTheDefaultSpeedTakesTwelvePointFiftySixSeconds) {
    ComboUIEffect& sweep = Spawn();
    // 25 frames of 0.5 s add 25 * 0.25 = 6.25, just short of the limit.
    for (int frame = 0; frame < 25; ++frame) world.Step(0.5f);
    EXPECT_FLOAT_EQ(sweep.textMeshProText->lightAngle, 6.25f);  // 12.5 s: not yet round
    world.Step(0.06f);
    EXPECT_FLOAT_EQ(sweep.textMeshProText->lightAngle, 6.28f);  // 12.56 s: round
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(sweep.textMeshProText->lightAngle, 0.0f);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(sweep.textMeshProText->lightAngle, 0.25f);
}

TEST_F(ComboUIEffectTest, DestroyItemRemovesThePopupAtOnce) {
    ComboUIEffect& combo = Spawn(0.0f, true);
    // The weak handle can still be asked after the removal, when the reference to the popup no
    // longer may be used.
    Weak<GameObject> popup(&combo.gameObject());
    combo.DestroyItem();
    EXPECT_FALSE(popup);
}

TEST_F(ComboUIEffectTest, ThePopupsAnimationRemovesItWhenItHasPlayedOut) {
    ComboUIEffect& combo = Spawn(0.0f, true);
    Weak<GameObject> popup(&combo.gameObject());
    world.Step(0.9f);
    EXPECT_TRUE(popup);
    // Brings the clip to 0.9 + 0.1 = 1.0 s, its full length, where the removal event sits.
    world.Step(0.1f);
    EXPECT_FALSE(popup);
    EXPECT_EQ(eventsAfterRemoval, 0);  // gone within the event, not at the end of the frame
    world.Step(0.1f);
}

}  // namespace
}  // namespace tf
