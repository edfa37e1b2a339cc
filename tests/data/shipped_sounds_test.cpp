#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio_clip_loader.h"

namespace tf {
namespace {
namespace fs = std::filesystem;

const fs::path kSounds = fs::path(TWINFLIP_CONTENT) / "sounds";

// -1 dBFS on the 16-bit scale; the shipped sounds leave that much headroom.
const int kPeakLimit = static_cast<int>(32768.0 * std::pow(10.0, -1.0 / 20.0));
// About -54 dBFS: a one-shot that starts or ends louder than this clicks.
constexpr int kEdgeLimit = 64;

bool IsSound(const fs::path& file) {
    return file.extension() == ".wav" || file.extension() == ".ogg";
}

bool IsLoop(const fs::path& file) {
    return file.stem().string().ends_with("_loop");
}

std::vector<fs::path> ShippedSounds() {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(kSounds)) {
        if (IsSound(entry.path())) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

DecodedAudio Decode(const fs::path& file) {
    std::string error;
    std::optional<DecodedAudio> audio = DecodeAudioFile(file, &error);
    EXPECT_TRUE(audio.has_value()) << error;
    return audio ? std::move(*audio) : DecodedAudio{};
}

int Peak(const DecodedAudio& audio) {
    int peak = 0;
    for (std::int16_t sample : audio.samples) peak = std::max(peak, std::abs(int{sample}));
    return peak;
}

// Root mean square of the steps between neighbouring samples near both ends of a loop, leaving
// out the join itself: how fast the sound moves anyway where it meets itself.
double StepRmsAroundJoin(const std::vector<std::int16_t>& samples) {
    const std::size_t reach = std::min<std::size_t>(64, samples.size() / 2);
    std::vector<double> around(samples.end() - static_cast<std::ptrdiff_t>(reach), samples.end());
    around.insert(around.end(), samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(reach));
    double sum = 0.0;
    for (std::size_t i = 1; i < around.size(); ++i) {
        if (i != reach) sum += (around[i] - around[i - 1]) * (around[i] - around[i - 1]);
    }
    return around.size() > 2 ? std::sqrt(sum / static_cast<double>(around.size() - 2)) : 0.0;
}

// The sounds the scenes and the packs name; a missing one would play silence.
TEST(ShippedSounds, EveryEffectAndLoopIsThere) {
    const std::vector<std::string> names = {
        "card_reveal", "card_hide", "destroy_animals", "destroy_fruit", "destroy_vehicles",
        "destroy_sea", "destroy_food", "destroy_music", "destroy_nature", "destroy_space",
        "pair_normal", "pair_combo", "pair_luck", "begin", "button_click", "results_jingle",
        "results_line", "results_loop", "results_end", "volume_test", "music_loop", "ambience_loop"};
    for (const std::string& name : names) {
        EXPECT_TRUE(fs::is_regular_file(kSounds / (name + ".wav"))) << name;
    }
}

TEST(ShippedSounds, DecodeToMonoOrStereoBelowTheHeadroom) {
    for (const fs::path& file : ShippedSounds()) {
        SCOPED_TRACE(file.filename().string());
        const DecodedAudio audio = Decode(file);
        EXPECT_GT(audio.frameCount(), 0u);
        EXPECT_LE(Peak(audio), kPeakLimit);
    }
}

TEST(ShippedSounds, OneShotsStartAndEndInSilence) {
    for (const fs::path& file : ShippedSounds()) {
        if (IsLoop(file)) continue;
        SCOPED_TRACE(file.filename().string());
        const DecodedAudio audio = Decode(file);
        if (audio.samples.empty()) continue;
        EXPECT_LE(std::abs(int{audio.samples.front()}), kEdgeLimit);
        EXPECT_LE(std::abs(int{audio.samples.back()}), kEdgeLimit);
    }
}

// The step from the last sample back to the first is no bigger than the steps around it.
TEST(ShippedSounds, LoopsJoinWithoutAJump) {
    for (const fs::path& file : ShippedSounds()) {
        if (!IsLoop(file)) continue;
        SCOPED_TRACE(file.filename().string());
        const DecodedAudio audio = Decode(file);
        ASSERT_EQ(audio.channels, 1) << "the join check reads mono loops";
        ASSERT_GE(audio.samples.size(), 4u);
        const int jump = std::abs(int{audio.samples.back()} - int{audio.samples.front()});
        EXPECT_LE(jump, 4.0 * StepRmsAroundJoin(audio.samples) + 16.0);
    }
}

}  // namespace
}  // namespace tf
