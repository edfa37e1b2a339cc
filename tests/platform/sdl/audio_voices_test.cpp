/*
 * Checks how the state of the world's audio sources becomes commands to a sound device. A test
 * changes a source, then runs a frame: the world steps first, and `AudioVoices::Sync` then
 * compares the listed sources with the voices it holds and drives the output. `FakeOutput` records
 * those commands and never ends a sound by itself, so a test can make the device finish early or
 * leave it running. The tests at the end use a real `AudioDevice` and accept a machine that has
 * none.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <vector>

#include "platform/assets.h"
#include "platform/audio_clip_cache.h"
#include "platform/audio_clip_loader.h"
#include "platform/audio_mixer.h"
#include "platform/audio_source.h"
#include "platform/log.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/audio_voices.h"
#include "platform/world.h"
#include "support/quiet_log.h"

namespace tf {
namespace {

const std::filesystem::path kAudio = std::filesystem::path(TWINFLIP_FIXTURES) / "audio";

// A device that only remembers what it was told; a sound plays until the test says it ended.
class FakeOutput final : public AudioOutput {
public:
    struct Source {
        unsigned buffer = 0;
        bool playing = false;
        bool paused = false;
        float pitch = 1.0f;
        float gain = 1.0f;
        bool loop = false;
        // Shows a restart that `playing` cannot, as that flag is true both before and after.
        int starts = 0;
    };

    unsigned CreateBuffer(const DecodedAudio& samples) override {
        // Names count up from 1 in order of creation and are not reused, since deleting a buffer
        // leaves this list alone. A test below relies on the second clip being buffer 2.
        buffers.push_back(samples.sampleRate);
        return static_cast<unsigned>(buffers.size());
    }
    void DeleteBuffer(unsigned) override { ++deletedBuffers; }
    unsigned CreateSource() override {
        const unsigned name = 100 + static_cast<unsigned>(sources.size());
        sources[name] = {};
        return name;
    }
    void DeleteSource(unsigned source) override { sources.erase(source); }
    void Start(unsigned source, unsigned buffer) override {
        // `at` throws for a name that was never made or is already deleted, so a command to the
        // wrong source fails the test instead of quietly adding an entry.
        Source& s = sources.at(source);
        s.buffer = buffer;
        s.playing = true;
        s.paused = false;
        ++s.starts;
    }
    // The source stays in the map with its last settings, ready to be started again; only
    // `DeleteSource` removes it.
    void Stop(unsigned source) override { sources.at(source).playing = false; }
    void SetPaused(unsigned source, bool paused) override { sources.at(source).paused = paused; }
    void Set(unsigned source, float pitch, float gain, bool loop) override {
        Source& s = sources.at(source);
        s.pitch = pitch;
        s.gain = gain;
        s.loop = loop;
    }
    bool IsPlaying(unsigned source) override { return sources.at(source).playing; }

    // Points into the map itself. Map nodes do not move, so a pointer stays valid across frames
    // until that source is deleted. A paused source still counts as playing.
    std::vector<const Source*> Playing() const {
        std::vector<const Source*> playing;
        for (const auto& [name, source] : sources) {
            if (source.playing) playing.push_back(&source);
        }
        return playing;
    }
    // Sums over the sources that still exist; a deleted one takes its starts with it.
    int TotalStarts() const {
        int starts = 0;
        for (const auto& [name, source] : sources) starts += source.starts;
        return starts;
    }

    std::vector<int> buffers;  // sample rate of each buffer made
    int deletedBuffers = 0;
    std::map<unsigned, Source> sources;
};

class AudioVoicesTest : public testing::Test {
protected:
    // The world owns the new source, so the reference is good only until its object is destroyed.
    AudioSource& MakeSource(const char* name, const char* group = "SE") {
        AudioSource& source = world.CreateObject(name).AddComponent<AudioSource>();
        source.outputAudioMixerGroup = world.service<AudioMixer>().FindGroup(group);
        return source;
    }

    // Steps before syncing, so that the voices see the state at the end of the frame, with
    // finished one-shots already dropped and destroyed objects gone.
    void Frame() {
        world.Step(1.0f / 60.0f);
        voices.Sync(world, world.FindObjectsOfType<AudioSource>());
    }

    World world;
    // Must stay above `voices`, which is built on it and has to be destroyed first.
    FakeOutput output;
    AudioVoices voices{output};
    // A half-second tone.
    AudioClip tone{"tone", kAudio / "tone_mono_22050.ogg", 0.5f};
    AudioClip stereo{"stereo", kAudio / "tone_stereo_44100.ogg", 0.5f};
};

TEST_F(AudioVoicesTest, APlayedSourceSoundsWithItsPitchLoopAndGroupGainUntilItStops) {
    AudioSource& music = MakeSource("Music", "BGM");
    music.clip = &tone;
    music.volume = 0.5f;
    music.pitch = 1.2f;
    music.loop = true;
    world.service<AudioMixer>().SetFloat("BGM", LinearToDecibels(0.3f));
    music.Play();
    Frame();
    ASSERT_EQ(output.Playing().size(), 1u);
    const FakeOutput::Source& s = *output.Playing()[0];
    EXPECT_EQ(output.buffers, std::vector<int>{22050});
    EXPECT_FLOAT_EQ(s.pitch, 1.2f);
    // The source's volume of 0.5 times the group's 0.3 gives 0.15; the tolerance covers the trip
    // through decibels.
    EXPECT_NEAR(s.gain, 0.15f, 1e-5f);
    EXPECT_TRUE(s.loop);

    // Silence at minus infinity decibels; the voice follows the pitch and the loop flag.
    world.service<AudioMixer>().SetFloat("BGM", -std::numeric_limits<float>::infinity());
    // Changed without another `Play`: a voice that is already sounding must pick up new settings
    // at the next sync.
    music.pitch = 0.8f;
    music.loop = false;
    Frame();
    EXPECT_EQ(s.gain, 0.0f);
    EXPECT_FLOAT_EQ(s.pitch, 0.8f);
    EXPECT_FALSE(s.loop);

    music.Stop();
    Frame();
    EXPECT_TRUE(output.Playing().empty());
    EXPECT_EQ(voices.soundingCount(), 0u);
}

TEST_F(AudioVoicesTest, PlayingAgainRestartsTheSoundAndTheBufferIsMadeOnce) {
    AudioSource& effects = MakeSource("Effects");
    effects.clip = &tone;
    effects.Play();
    Frame();
    // The source is already playing, so its state looks the same before and after. The sync must
    // still notice the new request and start the sound over.
    effects.Play();
    Frame();
    EXPECT_EQ(output.TotalStarts(), 2);
    EXPECT_EQ(output.Playing().size(), 1u);
    effects.clip = &stereo;
    effects.Play();
    Frame();
    EXPECT_EQ(output.Playing().size(), 1u);
    // Two plays of the tone made one buffer, and only the change of clip made a second.
    EXPECT_EQ(output.buffers, (std::vector<int>{22050, 44100}));
    EXPECT_EQ(output.sources.size(), 1u);  // the one device source, reused
}

// The device holds a buffer for as long as it is open; a reopened one decodes the file again.
TEST_F(AudioVoicesTest, TheDecodedSamplesGoOnceTheDeviceHoldsThemAndAReopenedDeviceDecodesAgain) {
    AudioSource& effects = MakeSource("Effects");
    effects.clip = &tone;
    effects.Play();
    Frame();
    ASSERT_EQ(output.buffers, std::vector<int>{22050});
    // Once the samples are in a device buffer, the decoded copy has left the cache.
    EXPECT_EQ(world.service<AudioClipCache>().size(), 0u);

    // A second output with its own voices plays the part of the reopened device. The world and its
    // cache are shared, so the buffer made here has to come from decoding the file again.
    FakeOutput reopened;
    AudioVoices again{reopened};
    effects.Play();
    // `Frame` would sync the first set of voices, so the step and the sync are written out here.
    world.Step(1.0f / 60.0f);
    again.Sync(world, world.FindObjectsOfType<AudioSource>());
    EXPECT_EQ(reopened.buffers, std::vector<int>{22050});
    EXPECT_EQ(reopened.Playing().size(), 1u);
    EXPECT_EQ(world.service<AudioClipCache>().size(), 0u);
}

// A spoken word is seldom heard twice: its samples live only while it sounds.
TEST_F(AudioVoicesTest, AClipNotKeptDecodedHoldsItsBufferOnlyWhileItSounds) {
    AudioSource& speech = MakeSource("Speech");
    // A copy, so that clearing the flag does not touch the shared `tone`.
    AudioClip word = tone;
    word.keepDecoded = false;
    speech.clip = &word;
    speech.Play();
    Frame();
    ASSERT_EQ(output.Playing().size(), 1u);
    speech.Play();  // a new word cuts the one still sounding
    Frame();
    EXPECT_EQ(output.buffers.size(), 2u);
    // The second word made its own buffer and the cut one was freed, so two were made and one
    // deleted. The last goes after the device reports its end.
    EXPECT_EQ(output.deletedBuffers, 1);
    EXPECT_EQ(output.Playing().size(), 1u);
    for (auto& [name, source] : output.sources) source.playing = false;  // the device reached its end
    Frame();
    EXPECT_EQ(output.deletedBuffers, 2);
    EXPECT_EQ(world.service<AudioClipCache>().size(), 0u);
}

TEST_F(AudioVoicesTest, HiddenOrRemovedSourcesFallSilent) {
    AudioSource& a = MakeSource("A");
    AudioSource& b = MakeSource("B");
    a.clip = b.clip = &tone;
    a.Play();
    b.Play();
    Frame();
    ASSERT_EQ(output.Playing().size(), 2u);
    // Neither source is told to stop, so the sync itself has to silence the voices of a hidden
    // source and of a destroyed one. One frame is enough, as the step before the sync completes
    // the removal.
    a.gameObject().SetActive(false);
    world.Destroy(&b.gameObject());
    Frame();
    EXPECT_TRUE(output.Playing().empty());
}

TEST_F(AudioVoicesTest, ASoundTheDeviceFinishedIsNotStartedAgainWhileTheSourceStillPlays) {
    AudioSource& effects = MakeSource("Effects");
    effects.clip = &tone;
    effects.Play();
    Frame();
    for (auto& [name, source] : output.sources) source.playing = false;  // the device ran a little ahead
    Frame();
    Frame();
    // Three frames are 0.05 s of a half-second clip, so by the source's own clock the sound goes
    // on. Starting it again because the device went quiet would play it twice.
    EXPECT_TRUE(effects.isPlaying());
    EXPECT_EQ(output.TotalStarts(), 1);
    EXPECT_EQ(voices.soundingCount(), 0u);
}

TEST_F(AudioVoicesTest, OneShotsSoundBesideTheClipAtTheirOwnPitchAndEnd) {
    AudioSource& effects = MakeSource("Effects");
    effects.pitch = 1.1f;
    effects.PlayOneShot(&tone, 0.5f);
    effects.PlayOneShot(&tone, 1.0f);  // the same clip twice in one frame: two voices
    // Each one-shot keeps the pitch it was fired with, so this change, though made before the
    // first sync, must not reach them.
    effects.pitch = 1.3f;
    Frame();
    ASSERT_EQ(output.Playing().size(), 2u);
    for (const FakeOutput::Source* s : output.Playing()) EXPECT_FLOAT_EQ(s->pitch, 1.1f);
    // Past the clip's length divided by its pitch the engine drops the one-shots.
    for (int i = 0; i < 30; ++i) Frame();
    // At pitch 1.1 the half-second tone lasts about 0.45 s, and 31 frames make about 0.52 s. The
    // fake device never ends a sound itself, so its silence shows that the sync stopped the
    // voices.
    EXPECT_TRUE(effects.oneShots().empty());
    EXPECT_TRUE(output.Playing().empty());
}

TEST_F(AudioVoicesTest, WhenEveryDeviceSourceIsBusyTheOldestOneShotGivesWay) {
    AudioSource& music = MakeSource("Music", "BGM");
    music.clip = &tone;
    music.loop = true;
    music.Play();
    AudioSource& a = MakeSource("A");
    AudioSource& b = MakeSource("B");
    // The music and these 16 take 17 device sources. The next 16 bring the demand to 33, one more
    // than the limit, so exactly one sound has to yield.
    for (int i = 0; i < 16; ++i) a.PlayOneShot(&tone);
    Frame();
    for (int i = 0; i < 16; ++i) b.PlayOneShot(&stereo);
    Frame();
    EXPECT_EQ(output.sources.size(), AudioVoices::kMaxVoices);
    EXPECT_EQ(output.Playing().size(), AudioVoices::kMaxVoices);
    // The music kept its source; a's first one-shot made way for b's last one.
    int stereoVoices = 0;
    bool musicPlays = false;
    for (const FakeOutput::Source* s : output.Playing()) {
        // The stereo clip was the second buffer made, hence the 2; the comparison adds 0 or 1.
        stereoVoices += s->buffer == 2;
        // Only the music loops, which tells it apart from the tone one-shots that share its
        // buffer.
        musicPlays = musicPlays || s->loop;
    }
    EXPECT_EQ(stereoVoices, 16);
    EXPECT_TRUE(musicPlays);
    Frame();
    // The source still lists the one-shot that yielded, so without some memory of it another sync
    // could start it anew and push out the next.
    EXPECT_EQ(output.TotalStarts(), 1 + 16 + 16);  // the yielded one-shot does not come back
}

TEST_F(AudioVoicesTest, AHeldPitchPausesTheSoundUntilItMovesAgain) {
    AudioSource& effects = MakeSource("Effects");
    effects.clip = &tone;
    effects.Play();
    Frame();
    // A pitch of zero holds the sound instead of stopping it, and the same device source goes on
    // once the pitch is above zero again.
    effects.pitch = 0.0f;
    Frame();
    const FakeOutput::Source& s = output.sources.begin()->second;
    EXPECT_TRUE(s.paused);
    effects.pitch = 1.0f;
    Frame();
    EXPECT_FALSE(s.paused);
}

TEST_F(AudioVoicesTest, AClipThatCannotBeDecodedStaysSilentAndIsTriedOnce) {
    test::QuietLog quiet;
    const AudioClip broken{"broken", kAudio / "absent.ogg", 0.5f};
    AudioSource& effects = MakeSource("Effects");
    effects.clip = &broken;
    effects.Play();
    Frame();
    // The source is still set to play, so this second sync would decode and report again if the
    // failure were not remembered.
    Frame();
    EXPECT_TRUE(output.sources.empty());
    EXPECT_TRUE(output.buffers.empty());
    EXPECT_EQ(Log::Errors().size(), 1u);
}

TEST_F(AudioVoicesTest, AWordThatCannotBeDecodedIsReportedOnceHoweverOftenItIsSaid) {
    test::QuietLog quiet;
    AudioClip broken{"broken", kAudio / "absent.ogg", 0.5f};
    broken.keepDecoded = false;
    AudioSource& speech = MakeSource("Speech");
    speech.clip = &broken;
    // Each round is a new request to play a clip whose samples are not kept, so the failure has to
    // be remembered beyond a single play.
    for (int said = 0; said < 3; ++said) {
        speech.Play();
        Frame();
    }
    EXPECT_TRUE(output.buffers.empty());
    EXPECT_EQ(Log::Errors().size(), 1u);
}

// OpenAL reads its driver list once per process: the null driver serves if nothing opened
// a device before; otherwise whatever device there is (or none) must do.
TEST(AudioDeviceTest, PlaysThroughTheNullDriverOrRunsSilentWithOneLine) {
    test::QuietLog quiet;
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    // Has to come after `setenv`, whose last argument of 0 leaves a driver choice already in the
    // environment as it is.
    AudioDevice device;
    World world;
    AudioClip tone{"tone", kAudio / "tone_mono_22050.ogg", 0.5f};
    AudioSource& source = world.CreateObject("S").AddComponent<AudioSource>();
    source.clip = &tone;
    source.Play();
    // Three syncs show that a missing device is reported once, not once a frame.
    for (int i = 0; i < 3; ++i) {
        world.Step(1.0f / 60.0f);
        device.Sync(world);
    }
    if (device.available()) {
        EXPECT_TRUE(Log::Entries().empty());
    } else {
        ASSERT_EQ(Log::Entries().size(), 1u);
        EXPECT_EQ(Log::Entries()[0].text, "no audio device: the game runs silent");
    }
}

// Whether the device is needed and what its voices play come from one list of the world's
// sources: one walk of the world a frame, however many objects it holds.
TEST(AudioDeviceTest, WalksTheWorldOnceAFrame) {
    test::QuietLog quiet;
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    AudioDevice device;
    World world;
    for (int i = 0; i < 20; ++i) world.CreateObject("Scenery");
    AudioClip tone{"tone", kAudio / "tone_mono_22050.ogg", 0.5f};
    AudioSource& source = world.CreateObject("S").AddComponent<AudioSource>();
    source.clip = &tone;
    source.Play();
    world.Step(1.0f / 60.0f);
    // The first sync settles whether there is a device before the measured one, so opening it
    // stays out of the count.
    device.Sync(world);
    if (!device.available()) GTEST_SKIP() << "no sound device here";
    world.Step(1.0f / 60.0f);
    // Read after the step, so that only the walking done by the sync is counted. The 20 scenery
    // objects and the speaker make 21; a second walk would give 42.
    const std::uint64_t before = world.objectsWalked();
    device.Sync(world);
    EXPECT_EQ(world.objectsWalked() - before, 21u);
}

}  // namespace
}  // namespace tf
