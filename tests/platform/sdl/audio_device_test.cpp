// When the sound device is held: what counts as audible, and the release after a minute of
// silence, without opening a device.
#include "platform/sdl/audio_device.h"

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio_mixer.h"
#include "platform/audio_source.h"
#include "platform/world.h"

namespace tf {
namespace {

// One row of the table: `setUp` puts a fresh source into some state, and `audible` is the answer
// expected one step later.
struct AudibleCase {
    const char* name;
    std::function<void(World&, AudioSource&)> setUp;
    bool audible;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name when a test fails,
// instead of the raw bytes of the struct.
void PrintTo(const AudibleCase& c, std::ostream* os) { *os << c.name; }

class AnythingAudibleTest : public ::testing::TestWithParam<AudibleCase> {
protected:
    // Stands above `world` so that it outlives the source that points at it. Its two seconds
    // outlast the single 0.1 s step, so a sound is still playing when it is checked.
    AudioClip clip{"tune", "tune.wav", 2.0f};
    World world;
    AudioSource& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
};

TEST_P(AnythingAudibleTest, CountsOnlySoundsThatCanBeHeard) {
    source.clip = &clip;
    // The clip has to be set first, because some cases pass `s.clip` on to `PlayOneShot`.
    GetParam().setUp(world, source);
    world.Step(0.1f);
    EXPECT_EQ(AnythingAudible(world.FindObjectsOfType<AudioSource>()), GetParam().audible);
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold only characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Sources, AnythingAudibleTest,
    ::testing::Values(
        AudibleCase{"NothingPlays", [](World&, AudioSource&) {}, false},
        AudibleCase{"AClipPlays", [](World&, AudioSource& s) { s.Play(); }, true},
        AudibleCase{"AOneShotPlays", [](World&, AudioSource& s) { s.PlayOneShot(s.clip); }, true},
        AudibleCase{"AOneShotAtNoVolume", [](World&, AudioSource& s) { s.PlayOneShot(s.clip, 0.0f); }, false},
        AudibleCase{"ASourceAtNoVolume",
                    [](World&, AudioSource& s) {
                        s.volume = 0.0f;
                        s.Play();
                    },
                    false},
        AudibleCase{"AGroupTurnedDown",
                    [](World& w, AudioSource& s) {
                        AudioMixer& mixer = w.service<AudioMixer>();
                        mixer.SetFloat("BGM", LinearToDecibels(0.0f));
                        // The source itself keeps its volume and loops, so only the group's gain
                        // can make it inaudible.
                        s.outputAudioMixerGroup = mixer.FindGroup("BGM");
                        s.loop = true;
                        s.Play();
                    },
                    false},
        AudibleCase{"AHiddenSource",
                    [](World&, AudioSource& s) {
                        // Playing comes before hiding, so having been told to play is not enough
                        // to count as audible.
                        s.Play();
                        s.gameObject().SetActive(false);
                    },
                    false}),
    [](const ::testing::TestParamInfo<AudibleCase>& info) { return std::string(info.param.name); });

TEST(AudioDeviceUseTest, OpensForASoundAndIsReleasedAfterAMinuteOfSilence) {
    // `Update` takes whether anything is audible and the seconds gone by, and returns whether the
    // device should be held. Silence before the first sound starts no countdown.
    AudioDeviceUse use;
    EXPECT_FALSE(use.Update(false, 100.0)) << "a game that never sounds never opens it";
    EXPECT_EQ(use.SecondsUntilRelease(), kNothingDue);
    EXPECT_TRUE(use.Update(true, 0.1));
    EXPECT_TRUE(use.Update(false, 30.0));
    EXPECT_TRUE(use.Update(true, 0.1)) << "a sound starts the minute over";
    // Only the silence since the last sound counts: 59 s leaves 1 s to go. Had the earlier 30 s
    // been kept, the total of 89 s would already have released the device.
    EXPECT_TRUE(use.Update(false, 59.0));
    EXPECT_DOUBLE_EQ(use.SecondsUntilRelease(), 1.0);
    EXPECT_FALSE(use.Update(false, 1.0));
    EXPECT_EQ(use.SecondsUntilRelease(), kNothingDue);
    EXPECT_TRUE(use.Update(true, 0.1)) << "and the next sound opens it again";
}

}  // namespace
}  // namespace tf
