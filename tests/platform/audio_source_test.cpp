/*
 * Steps a small world frame by frame and checks when an audio source starts, moves on, wraps and
 * ends its sounds. No audio is heard or decoded: clips are given a length by hand, and the source
 * keeps a position that grows by frame time times pitch. Play runs one main sound on the source,
 * while PlayOneShot adds overlapping ones that are tracked apart from it. The last test covers the
 * gain, which combines the source's volume with the level of its mixer group.
 */
#include "platform/audio_source.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/audio_mixer.h"
#include "platform/world.h"
#include "support/recorder.h"

namespace tf {
namespace {

// Frame steps that add up exactly in binary, so the edges below fall on a frame.
constexpr float kDt = 0.25f;

// The order of the members matters: the source needs its object and the object needs the world.
// Clips and journal come before the world, so they are destroyed after the components that point
// to them.
class AudioSourceTest : public ::testing::Test {
protected:
    void StepFrames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kDt);
    }

    AudioClip second{"second", "second.wav", 1.0f};
    AudioClip half{"half", "half.wav", 0.5f};
    std::vector<std::string> journal;
    World world;
    GameObject& object = world.CreateObject("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
};

// --- Playing for the clip's length over the pitch ----------------------------------------------

struct PitchCase {
    float pitch;
    // Clip length / (kDt * pitch): 4 frames at pitch 1, 2 at pitch 2 and 8 at pitch 0.5.
    int framesToEnd;  // of kDt each, for a one-second clip
};

class AudioSourcePitchTest : public AudioSourceTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AudioSourcePitchTest, PlaysForLengthOverPitch) {
    source.clip = &second;
    source.pitch = GetParam().pitch;
    source.Play();
    // Stops one frame short of the end, where the position is the length less one step: 0.75 at
    // pitch 1, 0.5 at pitch 2.
    StepFrames(GetParam().framesToEnd - 1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 1.0f - kDt * GetParam().pitch);
    StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
    // A sound that ends by itself also rewinds and lets go of its clip.
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(source.playingClip(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Pitches, AudioSourcePitchTest,
                         ::testing::Values(PitchCase{1.0f, 4}, PitchCase{2.0f, 2}, PitchCase{0.5f, 8}));

TEST_F(AudioSourceTest, PausedGameClockDoesNotStretchSounds) {
    // Four frames of 0.25 s still end the one-second clip, so sounds run on unscaled time.
    world.timeScale = 0.0f;
    source.clip = &second;
    source.Play();
    StepFrames(3);
    EXPECT_TRUE(source.isPlaying());
    StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

// Whether the caller's update runs before or after the source's, the clip counts from the next frame.
TEST_F(AudioSourceTest, PlayInsideAFrameCountsFromTheNextFrame) {
    GameObject& other = world.CreateObject("Other");
    AudioSource& late = other.AddComponent<AudioSource>();
    late.clip = &second;
    source.clip = &second;
    test::Recorder& caller = object.AddComponent<test::Recorder>(journal, "caller");
    StepFrames(1);
    caller.onUpdate = [&](test::Recorder& self) {
        source.Play();
        late.Play();
        // Plays only once; otherwise each later frame would restart both clips and they would not
        // end.
        self.onUpdate = nullptr;
    };
    // Both clips start during this frame and gain nothing from it. Three more frames bring them to
    // 0.75 s and the fourth ends them.
    StepFrames(1);
    StepFrames(3);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(late.isPlaying());
    StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(late.isPlaying());
}

TEST_F(AudioSourceTest, HeldPitchKeepsTheSoundWhereItIs) {
    source.clip = &second;
    source.Play();
    StepFrames(1);
    // Zero, negative, NaN and infinite pitches all hold the sound: ten frames would otherwise be
    // far more than the clip's length. It still counts as playing.
    for (float held : {0.0f, -1.0f, NAN, INFINITY}) {
        source.pitch = held;
        StepFrames(10);
        EXPECT_TRUE(source.isPlaying()) << held;
        EXPECT_FLOAT_EQ(source.time(), 0.25f) << held;
    }
    source.pitch = 1.0f;
    // The remaining 0.75 s take three frames, so the held time was not made up for.
    StepFrames(3);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PitchChangesTakeEffectOnTheNextFrame) {
    source.clip = &second;
    source.Play();
    StepFrames(1);  // 0.25 s in
    source.pitch = 2.0f;
    StepFrames(1);
    EXPECT_TRUE(source.isPlaying());
    // 0.25 + 0.25 * 2 = 0.75: the new pitch applies to the coming frame and does not rescale the
    // time already played.
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
    StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

// --- Looping -----------------------------------------------------------------------------------

TEST_F(AudioSourceTest, LoopingClipWrapsAround) {
    source.clip = &second;
    source.loop = true;
    source.Play();
    StepFrames(4);
    EXPECT_TRUE(source.isPlaying());
    // Reaching the length exactly counts as the start of the next pass, not as the end of this
    // one.
    EXPECT_EQ(source.time(), 0.0f);
    // Nine frames are 2.25 s, two full passes and a quarter.
    StepFrames(9);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
}

// The score count-up stops the loop, and the sound plays out its current pass.
TEST_F(AudioSourceTest, LoopSwitchedOffPlaysTheCurrentPassToItsEnd) {
    source.clip = &second;
    source.loop = true;
    source.Play();
    StepFrames(10);  // 2.5 s: half-way through the third pass
    // The position is 0.5 within the pass, so two more frames finish it; the passes already played
    // do not count against the length.
    source.loop = false;
    StepFrames(1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
    StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, EmptyClipEndsAtOnceUnlessLooping) {
    AudioClip empty{"empty", "empty.wav", 0.0f};
    source.clip = &empty;
    source.Play();
    // Even a clip of length 0 plays until the next frame has looked at it.
    EXPECT_TRUE(source.isPlaying());
    StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
    source.loop = true;
    source.Play();
    StepFrames(3);
    EXPECT_TRUE(source.isPlaying());
    // Wrapping a length of 0 must leave the position at 0, not NaN or an endless search for the
    // remainder.
    EXPECT_EQ(source.time(), 0.0f);
}

// --- Play, Stop and the clip -------------------------------------------------------------------

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    source.clip = &second;
    source.Play();
    StepFrames(3);
    const std::uint64_t before = source.playCount();
    // At 0.75 s a single frame more would end the clip. The three frames survived below show that
    // it really began again.
    source.Play();
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(source.playCount(), before + 1);
    StepFrames(3);
    EXPECT_TRUE(source.isPlaying());
    StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheSoundAndRewinds) {
    source.clip = &second;
    source.Play();
    StepFrames(2);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    // One more frame shows that a stopped sound is not picked up again.
    StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, WithoutAClipPlayDoesNothing) {
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    // The counter goes up only when a sound really starts.
    EXPECT_EQ(source.playCount(), 0u);
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(source.oneShots().empty());
    StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

// Two effects asked for in one frame: the second cuts the first off and keeps its own pitch.
TEST_F(AudioSourceTest, SecondPlayInAFrameIsTheOneHeard) {
    source.clip = &second;
    source.pitch = 1.0f;
    source.Play();
    source.clip = &half;
    source.pitch = 1.1f;
    source.Play();
    EXPECT_EQ(source.playingClip(), &half);
    // Both calls count, although the first sound is replaced before a frame has passed.
    EXPECT_EQ(source.playCount(), 2u);
    EXPECT_FLOAT_EQ(source.pitch, 1.1f);
}

TEST_F(AudioSourceTest, ClipAssignedWhilePlayingWaitsForTheNextPlay) {
    source.clip = &half;
    source.Play();
    // Play has already taken the clip into playingClip, so clearing the field does not cut the
    // sound off; the half-second clip still lasts its two frames.
    source.clip = nullptr;
    StepFrames(1);
    EXPECT_EQ(source.playingClip(), &half);
    StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
    source.clip = &second;
    source.Play();
    EXPECT_EQ(source.playingClip(), &second);
}

// --- Showing and hiding ------------------------------------------------------------------------

TEST_F(AudioSourceTest, HidingStopsAndShowingDoesNotResume) {
    source.clip = &second;
    // A looping sound would not end by itself, so only the hiding can have stopped it.
    source.loop = true;
    source.Play();
    source.PlayOneShot(&half);
    StepFrames(1);
    object.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    // One-shots are dropped as well, not paused.
    EXPECT_TRUE(source.oneShots().empty());
    source.Play();  // a hidden source cannot play
    EXPECT_FALSE(source.isPlaying());
    object.SetActive(true);
    StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysFromTheStartWhenShown) {
    GameObject& hidden = world.CreateObject("Jingle");
    // Hidden before the source is added, so that the clip and the flag are set before the first
    // showing, which is what starts the sound.
    hidden.SetActive(false);
    AudioSource& jingle = hidden.AddComponent<AudioSource>();
    jingle.clip = &second;
    jingle.playOnAwake = true;
    hidden.SetActive(true);
    EXPECT_TRUE(jingle.isPlaying());
    StepFrames(2);
    hidden.SetActive(false);
    hidden.SetActive(true);
    EXPECT_TRUE(jingle.isPlaying());
    // Two frames had brought it to 0.5 s; being shown again starts it over.
    EXPECT_EQ(jingle.time(), 0.0f);
}

// --- One-shots ---------------------------------------------------------------------------------

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
    source.clip = &second;
    source.Play();
    source.PlayOneShot(&half, 0.5f);
    // A one-shot keeps the pitch of the moment it was asked for, so this change affects only the
    // next one.
    source.pitch = 2.0f;
    source.PlayOneShot(&second);
    source.pitch = 1.0f;
    ASSERT_EQ(source.oneShots().size(), 2u);
    EXPECT_EQ(source.oneShots()[0].pitch, 1.0f);
    EXPECT_EQ(source.oneShots()[0].volumeScale, 0.5f);
    EXPECT_EQ(source.oneShots()[1].pitch, 2.0f);
    EXPECT_EQ(source.oneShots()[1].startFrame, world.frameCount());
    StepFrames(1);
    EXPECT_EQ(source.oneShots().size(), 2u);
    StepFrames(1);  // the half-second one at pitch 1 and the second one at pitch 2 both end
    EXPECT_TRUE(source.oneShots().empty());
    // The main sound is at 0.5 of its 1 s and is untouched by the one-shots that ended beside it.
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsGiveWayOldestFirst) {
    AudioClip first{"first", "first.wav", 1.0f};
    source.PlayOneShot(&first);
    // Adds kMaxOneShots more after the first, one above the limit, so the oldest has to make room.
    for (std::size_t i = 1; i < AudioSource::kMaxOneShots + 1; ++i) source.PlayOneShot(&second);
    ASSERT_EQ(source.oneShots().size(), AudioSource::kMaxOneShots);
    EXPECT_EQ(source.oneShots().front().clip, &second);
    // One-shots alone do not make the source count as playing.
    EXPECT_FALSE(source.isPlaying());
}

// --- Gain --------------------------------------------------------------------------------------

TEST_F(AudioSourceTest, EffectiveGainIsVolumeTimesTheGroup) {
    AudioMixer& mixer = world.service<AudioMixer>();
    mixer.SetFloat("SE", LinearToDecibels(0.5f));
    struct Case {
        const char* group;
        float volume;
        float gain;
    };
    // Volume is limited to the range 0 to 1 before the group's gain applies: 3.0 gives 1 * 0.5 and
    // -1.0 gives 0. BGM was left at 0 dB, so it passes 0.8 through, as does having no group with
    // 0.4.
    for (const Case& c : {Case{"SE", 1.0f, 0.5f}, Case{"SE", 0.5f, 0.25f}, Case{"SE", 3.0f, 0.5f},
                          Case{"SE", -1.0f, 0.0f}, Case{"BGM", 0.8f, 0.8f}, Case{nullptr, 0.4f, 0.4f}}) {
        source.outputAudioMixerGroup = c.group ? mixer.FindGroup(c.group) : nullptr;
        source.volume = c.volume;
        EXPECT_NEAR(source.EffectiveGain(), c.gain, 1e-6f) << (c.group ? c.group : "none") << " " << c.volume;
    }
    // A volume that is not a number is silent, so that NaN does not reach the output.
    source.volume = NAN;
    EXPECT_EQ(source.EffectiveGain(), 0.0f);
    // Full volume cannot bring back a group that is at minus infinity.
    mixer.SetFloat("SE", -INFINITY);
    source.outputAudioMixerGroup = mixer.FindGroup("SE");
    source.volume = 1.0f;
    EXPECT_EQ(source.EffectiveGain(), 0.0f);
}

}  // namespace
}  // namespace tf
