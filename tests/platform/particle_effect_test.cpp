/*
 * Checks the life of a ParticleEffect: when it starts, how stepping the world advances it, and
 * whether its end removes the object. Tests hold the effect through a Weak, which tests false once
 * the effect is destroyed, so removal can be observed without a dangling pointer. Most timings
 * rest on a life of 1.0, which is four frames of kDt.
 */
#include "platform/particle_effect.h"

#include <gtest/gtest.h>

#include "platform/world.h"

namespace tf {
namespace {

constexpr float kDt = 0.25f;  // exact in binary, so the life's edge falls on a frame

class ParticleEffectTest : public ::testing::Test {
protected:
    // The two halves of 0.5 give the lifetime of 1.0 that the first test reads. The flag picks
    // between removal and merely stopping at the end.
    static Prefab<ParticleEffect> Effect(bool destroyOnEnd) {
        return {"PairEffect", [destroyOnEnd](GameObject& root) -> ParticleEffect& {
                    auto& effect = root.AddComponent<ParticleEffect>();
                    effect.duration = 0.5f;
                    effect.startLifetime = 0.5f;
                    effect.destroyOnEnd = destroyOnEnd;
                    return effect;
                }};
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kDt);
    }

    World world;
};

TEST_F(ParticleEffectTest, PlaysWhereItIsMadeAndIsGoneAfterItsLife) {
    Weak<ParticleEffect> effect = world.Instantiate(Effect(true), {1.0f, 2.0f, 3.0f}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_FLOAT_EQ(effect->lifetime(), 1.0f);

    // Three frames bring time to 0.75, still inside the life; the fourth reaches 1.0 and ends it.
    Frames(3);
    ASSERT_TRUE(effect) << "not yet";
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_FLOAT_EQ(effect->time(), 0.75f);
    Frames(1);
    EXPECT_FALSE(effect) << "now";
}

TEST_F(ParticleEffectTest, WithoutRemovalItStopsAndStays) {
    Weak<ParticleEffect> effect = world.Instantiate(Effect(false), nullptr);
    Frames(4);
    ASSERT_TRUE(effect);
    EXPECT_FALSE(effect->isPlaying());
    // Ending resets time to zero instead of leaving it at 1.0.
    EXPECT_FLOAT_EQ(effect->time(), 0.0f);
}

TEST_F(ParticleEffectTest, PlayingAgainStartsTheLifeOver) {
    Weak<ParticleEffect> effect = world.Instantiate(Effect(true), nullptr);
    Frames(2);
    effect->Play();
    // Five frames, 1.25 seconds, have now passed since creation, but only 0.75 since the restart,
    // so the effect must still exist.
    Frames(3);
    ASSERT_TRUE(effect) << "not yet: a second after the restart is not reached";
    Frames(1);
    EXPECT_FALSE(effect);
}

TEST_F(ParticleEffectTest, WaitsForPlayWhenNotPlayingOnAwake) {
    Prefab<ParticleEffect> prefab("Victory", [](GameObject& root) -> ParticleEffect& {
        auto& effect = root.AddComponent<ParticleEffect>();
        // Set in the builder, which is early enough to keep the new effect from starting.
        effect.playOnAwake = false;
        effect.destroyOnEnd = true;
        return effect;
    });
    Weak<ParticleEffect> effect = world.Instantiate(prefab, nullptr);
    EXPECT_FALSE(effect->isPlaying());
    Frames(12);
    ASSERT_TRUE(effect) << "an effect that never played never ends";
    effect->Play();
    EXPECT_TRUE(effect->isPlaying());
}

TEST_F(ParticleEffectTest, HidingEndsItWithoutRemovalAndShowingPlaysAgain) {
    Weak<ParticleEffect> effect = world.Instantiate(Effect(true), nullptr);
    Frames(1);
    effect->gameObject().SetActive(false);
    EXPECT_FALSE(effect->isPlaying());
    effect->Play();
    EXPECT_FALSE(effect->isPlaying()) << "a hidden effect cannot play";
    // Two seconds, twice the life, pass without removal although destroyOnEnd is set.
    Frames(8);
    ASSERT_TRUE(effect);

    // Showing starts a full new life: three frames stay inside it and the fourth removes the
    // object.
    effect->gameObject().SetActive(true);
    EXPECT_TRUE(effect->isPlaying());
    Frames(3);
    EXPECT_TRUE(effect);
    Frames(1);
    EXPECT_FALSE(effect);
}

TEST_F(ParticleEffectTest, StopEndsAtOnceAndRemovesAtTheFrameEnd) {
    Weak<ParticleEffect> effect = world.Instantiate(Effect(true), nullptr);
    effect->Stop();
    EXPECT_FALSE(effect->isPlaying());
    ASSERT_TRUE(effect) << "removal waits for the end of a frame";
    world.Step(kDt);
    EXPECT_FALSE(effect);
}

TEST_F(ParticleEffectTest, LoopingPlaysUntilStopped) {
    Prefab<ParticleEffect> prefab("Loop", [](GameObject& root) -> ParticleEffect& {
        auto& effect = root.AddComponent<ParticleEffect>();
        effect.loop = true;
        effect.destroyOnEnd = true;
        return effect;
    });
    Weak<ParticleEffect> effect = world.Instantiate(prefab, nullptr);
    // Ten seconds of frames. With loop set the effect doesn't end by itself, so destroyOnEnd has
    // no effect until Stop is called.
    Frames(40);
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->isPlaying());
    effect->Stop();
    world.Step(kDt);
    EXPECT_FALSE(effect);
}

}  // namespace
}  // namespace tf
