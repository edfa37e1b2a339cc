/*
 * Checks that the sound cache decodes a file on first request, shares the result and remembers
 * failures. The cache comes from a World built for each test, so it starts empty. Pointer equality
 * shows that a request was served from the cache and not decoded again.
 */
#include "platform/audio_clip_cache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/quiet_log.h"

#include "platform/log.h"
#include "platform/world.h"

namespace tf {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::filesystem::path kFixtures = std::filesystem::path(TWINFLIP_FIXTURES) / "audio";

class AudioClipCacheTest : public ::testing::Test {
protected:
    test::QuietLog quietLog_;

    World world;
    AudioClipCache& cache = world.service<AudioClipCache>();
};

TEST_F(AudioClipCacheTest, DecodesEachFileOnceOnFirstRequest) {
    const AudioClip tone{"tone", kFixtures / "tone_mono_22050.ogg", 0.5f};
    // A different name with the same file must share one entry, so the file identifies the samples
    // and the name does not.
    const AudioClip sameFile{"tone again", tone.file, 0.5f};
    EXPECT_EQ(cache.size(), 0u);
    const DecodedAudio* samples = cache.Samples(tone);
    ASSERT_NE(samples, nullptr);
    EXPECT_EQ(samples->sampleRate, 22050);
    EXPECT_EQ(cache.Samples(sameFile), samples);
    EXPECT_NE(cache.Samples({"stereo", kFixtures / "tone_stereo_44100.ogg"}), samples);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(AudioClipCacheTest, BrokenFileIsReportedOnceAndStaysSilent) {
    const AudioClip missing{"ghost", kFixtures / "absent.wav"};
    EXPECT_EQ(cache.Samples(missing), nullptr);
    // The failure is cached too, so a repeated request adds no second log line.
    EXPECT_EQ(cache.Samples(missing), nullptr);
    EXPECT_THAT(Log::Errors(), ElementsAre(HasSubstr("Sound 'ghost' cannot be played: cannot be read")));
}

TEST_F(AudioClipCacheTest, ClearForgetsDecodedFiles) {
    const AudioClip missing{"ghost", kFixtures / "absent.wav"};
    cache.Samples(missing);
    cache.Clear();
    EXPECT_EQ(cache.size(), 0u);
    cache.Samples(missing);
    // Clearing also forgets failures: the file is tried again and reported again.
    EXPECT_EQ(Log::Errors().size(), 2u);
}

}  // namespace
}  // namespace tf
