// Sound files (WAV, Ogg Vorbis): the decoder, and the header check the content loader uses.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_check.h"
#include "platform/audio_clip_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::string inspectError, decodeError;
    const std::optional<tf::AudioInfo> info = tf::InspectAudioMemory(bytes, &inspectError);
    const std::optional<tf::DecodedAudio> audio = tf::DecodeAudioMemory(bytes, &decodeError);
    FUZZ_CHECK(info || !inspectError.empty());
    FUZZ_CHECK(audio || !decodeError.empty());
    if (audio) {
        FUZZ_CHECK(audio->channels == 1 || audio->channels == 2);
        FUZZ_CHECK(audio->samples.size() % static_cast<std::size_t>(audio->channels) == 0);
        FUZZ_CHECK(std::isfinite(audio->length) && audio->length >= 0.0f);
    }
    // What the loader accepts the device can play: a sound refused by the decoder never loads.
    if (!audio && bytes.size() >= 4 && bytes[0] == 'R') FUZZ_CHECK(!info);
    if (info && audio && bytes[0] == 'R') {
        FUZZ_CHECK(info->channels == audio->channels && info->sampleRate == audio->sampleRate);
        FUZZ_CHECK(info->length == audio->length);
    }
    // An Ogg stream the comment check refuses is one the decoder cannot open either; the set-up
    // check also refuses, by its bounds and the header's end, some that the decoder would open slowly.
    const bool setUpRefused = inspectError.find("set-up header") != std::string::npos;
    if (!info && bytes.size() >= 4 && bytes[0] == 'O' && !setUpRefused) FUZZ_CHECK(!audio);
    return 0;
}
