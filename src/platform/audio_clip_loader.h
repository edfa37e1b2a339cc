#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tf {

// A sound decoded to signed 16-bit samples, interleaved frame by frame, ready for a device buffer.
struct DecodedAudio {
    int channels = 0;    // 1 (mono) or 2 (stereo, left first)
    int sampleRate = 0;  // frames per second
    std::vector<std::int16_t> samples;
    float length = 0.0f;  // seconds

    std::size_t frameCount() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

// Files above this size are refused instead of being read into memory.
inline constexpr std::uintmax_t kMaxAudioFileBytes = std::uintmax_t{256} << 20;
// Longest sound accepted; a compressed stream that decodes to more is refused.
inline constexpr double kMaxAudioSeconds = 30.0 * 60.0;
inline constexpr std::uint32_t kMaxAudioSampleRate = 768000;
// Most samples (frames times channels) one sound may decode to: 32 MB of 16-bit samples, about
// three minutes of stereo at 44.1 kHz. Checked from the header before anything is decoded.
inline constexpr std::uint64_t kMaxAudioSamples = std::uint64_t{16} << 20;

// Decodes a WAV (integer PCM of 8, 16, 24 or 32 bits, or 32-bit float; mono or stereo; any
// rate) or an Ogg Vorbis sound. Nothing, with the reason in `error`, when the data is not one
// of those, is truncated or declares impossible values.
std::optional<DecodedAudio> DecodeAudioMemory(std::span<const std::uint8_t> bytes, std::string* error);
std::optional<DecodedAudio> DecodeAudioFile(const std::filesystem::path& file, std::string* error);

// What a sound's header says about it.
struct AudioInfo {
    int channels = 0;
    int sampleRate = 0;
    float length = 0.0f;  // seconds
    std::uint64_t samples = 0;  // frames times channels, once decoded
};

// The decoder's own checks without decoding the samples: a sound refused here is one the decoder
// would refuse, and the length is the one decoding gives (for Ogg Vorbis, from its last page).
std::optional<AudioInfo> InspectAudioMemory(std::span<const std::uint8_t> bytes, std::string* error);
std::optional<AudioInfo> InspectAudioFile(const std::filesystem::path& file, std::string* error);

}  // namespace tf
