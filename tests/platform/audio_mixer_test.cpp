/*
 * Checks the conversion between linear volume and decibels, and the mixer that keeps one decibel
 * level for each of three named groups under a master. A level goes in by name through SetFloat
 * and comes out either as decibels through GetFloat or as a factor through LinearGain. Silence is
 * minus infinity on the decibel side and exactly 0 on the linear side.
 */
#include "platform/audio_mixer.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/world.h"

namespace tf {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(AudioDecibelsTest, SliderPositionsToDecibels) {
    struct Case {
        float linear;
        float decibels;
    };
    // The scale is 20 * log10(linear), so halving the volume takes off about 6.02 dB and 0.1 is
    // -20 dB.
    for (const Case& c : {Case{1.0f, 0.0f}, Case{0.5f, -6.0206f}, Case{0.3f, -10.4576f}, Case{0.1f, -20.0f},
                          Case{0.0001f, -80.0f}, Case{2.0f, 6.0206f}}) {
        EXPECT_NEAR(LinearToDecibels(c.linear), c.decibels, 1e-3f) << c.linear;
    }
    // Zero, negative and NaN volumes all mean silence. Equality is needed here, since the
    // difference of two infinities is NaN and would fail a tolerance check.
    for (float silent : {0.0f, -0.0f, -0.5f, NAN}) EXPECT_EQ(LinearToDecibels(silent), -kInf) << silent;
}

TEST(AudioDecibelsTest, DecibelsToLinearGain) {
    struct Case {
        float decibels;
        float linear;
    };
    // The reverse is 10^(dB / 20) with both ends cut off: at -80 dB and below the gain is exactly
    // 0, though -79.9 still gives about 0.0001, and above 20 dB it stays at 10. NaN is silent.
    for (const Case& c : {Case{0.0f, 1.0f}, Case{-6.0206f, 0.5f}, Case{-20.0f, 0.1f}, Case{-79.9f, 1.0116e-4f},
                          Case{-80.0f, 0.0f}, Case{-200.0f, 0.0f}, Case{-kInf, 0.0f}, Case{NAN, 0.0f},
                          Case{6.0206f, 2.0f}, Case{20.0f, 10.0f}, Case{60.0f, 10.0f}, Case{kInf, 10.0f}}) {
        EXPECT_NEAR(DecibelsToLinear(c.decibels), c.linear, 1e-5f) << c.decibels;
    }
}

TEST(AudioMixerTest, ExposesTheThreeChannelLevelsAtZeroDecibels) {
    AudioMixer mixer;
    for (const char* name : {"BGM", "BGS", "SE"}) {
        // A starting value that no level has, so the check for 0 proves that GetFloat wrote it.
        float decibels = 99.0f;
        EXPECT_TRUE(mixer.GetFloat(name, decibels)) << name;
        EXPECT_EQ(decibels, 0.0f) << name;
        EXPECT_TRUE(mixer.SetFloat(name, -12.5f)) << name;
        EXPECT_TRUE(mixer.GetFloat(name, decibels)) << name;
        EXPECT_EQ(decibels, -12.5f) << name;
    }
}

TEST(AudioMixerTest, UnknownParametersAreRefusedAndChangeNothing) {
    AudioMixer mixer;
    // Names must match exactly, including case and spaces. "Master" is a group but not a level
    // that can be set.
    for (const char* name : {"Master", "bgm", "", "SE "}) {
        float decibels = 42.0f;
        EXPECT_FALSE(mixer.SetFloat(name, -30.0f)) << name;
        EXPECT_FALSE(mixer.GetFloat(name, decibels)) << name;
        // A refused read leaves the caller's variable as it was.
        EXPECT_EQ(decibels, 42.0f) << name;
    }
    EXPECT_EQ(mixer.LinearGain(&mixer.master()), 1.0f);
}

TEST(AudioMixerTest, SilenceIsKeptAsSetAndGivesNoGain) {
    AudioMixer mixer;
    float decibels = 0.0f;
    ASSERT_TRUE(mixer.SetFloat("BGM", LinearToDecibels(0.0f)));
    ASSERT_TRUE(mixer.GetFloat("BGM", decibels));
    // The level is kept as minus infinity and not raised to the -80 dB floor.
    EXPECT_EQ(decibels, -kInf);
    EXPECT_EQ(mixer.LinearGain(mixer.FindGroup("BGM")), 0.0f);
    // NaN is stored as minus infinity, so it reads back as a value that can be compared.
    ASSERT_TRUE(mixer.SetFloat("BGS", NAN));
    ASSERT_TRUE(mixer.GetFloat("BGS", decibels));
    EXPECT_EQ(decibels, -kInf);
    EXPECT_EQ(mixer.LinearGain(mixer.FindGroup("BGS")), 0.0f);
}

TEST(AudioMixerTest, EachGroupFollowsOnlyItsOwnLevel) {
    AudioMixer mixer;
    mixer.SetFloat("BGM", LinearToDecibels(0.5f));
    mixer.SetFloat("SE", -20.0f);
    EXPECT_NEAR(mixer.LinearGain(mixer.FindGroup("BGM")), 0.5f, 1e-6f);
    EXPECT_NEAR(mixer.LinearGain(mixer.FindGroup("SE")), 0.1f, 1e-6f);
    EXPECT_EQ(mixer.LinearGain(mixer.FindGroup("BGS")), 1.0f);
    // No group means no scaling, which suits a source that is not routed through the mixer.
    EXPECT_EQ(mixer.LinearGain(nullptr), 1.0f);
}

TEST(AudioMixerTest, GroupsFeedTheMaster) {
    AudioMixer mixer;
    for (const char* name : {"BGM", "BGS", "SE"}) {
        const AudioMixerGroup* group = mixer.FindGroup(name);
        ASSERT_NE(group, nullptr) << name;
        EXPECT_EQ(group->name(), name);
        EXPECT_EQ(group->parent(), &mixer.master()) << name;
    }
    EXPECT_EQ(mixer.FindGroup("Master"), &mixer.master());
    EXPECT_EQ(mixer.master().parent(), nullptr);
    // An unknown name gives null, which LinearGain would treat as full level, so a misspelt group
    // is heard unscaled.
    EXPECT_EQ(mixer.FindGroup("Voice"), nullptr);
}

TEST(AudioMixerTest, IsOneServicePerWorld) {
    World world;
    // The two service calls have to reach the same mixer, or the second would still read 0 dB.
    world.service<AudioMixer>().SetFloat("SE", -6.0f);
    float decibels = 0.0f;
    ASSERT_TRUE(world.service<AudioMixer>().GetFloat("SE", decibels));
    EXPECT_EQ(decibels, -6.0f);
}

}  // namespace
}  // namespace tf
