/*
 * Turns WAV and Ogg Vorbis files into 16-bit samples, or reports just their format and length.
 * Each public function looks at the leading tags and picks a format; the Inspect and Decode
 * variants share the same header checks, ReadWav for WAV and OpenOgg for Ogg, so they refuse a bad
 * header for the same reason. The file variants read all bytes into memory first, and the parsers
 * work on views of that buffer, which must live until they return. Problems travel up as text,
 * where an empty string means success.
 */
#include "platform/audio_clip_loader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <string_view>

#include <fmt/format.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "platform/vorbis_header_check.h"

namespace tf {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Stores the reason if the caller wants one and returns false, so it can end a bool function
// directly.
bool Refuse(std::string* error, std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return false;
}

// The same as Refuse for functions that return decoded audio.
std::optional<DecodedAudio> Fail(std::string* error, std::string reason) {
    Refuse(error, std::move(reason));
    return std::nullopt;
}

// Bytes 44 AC (hexadecimal) give 0xAC44, which is 44100. The caller has checked that the bytes are
// there.
std::uint16_t LittleEndian16(const std::uint8_t* b) {
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::uint32_t LittleEndian32(const std::uint8_t* b) {
    // Each byte is widened first, so the shift by 24 cannot run into the sign bit of an int.
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
           std::uint32_t{b[3]} << 24;
}

bool HasTag(Bytes bytes, std::size_t at, std::string_view tag) {
    // The length test comes first, so a file too short for the tag just does not match.
    return at + tag.size() <= bytes.size() && std::equal(tag.begin(), tag.end(), bytes.begin() + at);
}

// --- WAV ---------------------------------------------------------------------------------------

struct WavFormat {
    int channels = 0;
    std::uint32_t sampleRate = 0;
    // Bits of one sample of one channel, not of a whole frame.
    int bits = 0;
    bool isFloat = false;
};

// Views into the file's bytes, not copies; an empty optional means the chunk has not been found.
struct WavChunks {
    std::optional<Bytes> format;
    std::optional<Bytes> data;
};

// Finds "fmt " and "data" in any order, skipping other chunks and the pad byte after odd sizes.
std::string FindWavChunks(Bytes file, WavChunks& chunks) {
    // Chunks start at byte 12, after "RIFF", the size and "WAVE". A format chunk of 16 bytes at 12
    // has its body at 20, so the next chunk is at 36; one of 17 bytes would put it at 38 because
    // of the pad byte. The walk ends as soon as both chunks are known.
    for (std::size_t at = 12; at + 8 <= file.size() && !(chunks.format && chunks.data);) {
        const std::uint32_t size = LittleEndian32(file.data() + at + 4);
        const std::size_t body = at + 8;
        const bool isFormat = HasTag(file, at, "fmt ");
        const bool isData = HasTag(file, at, "data");
        // Compares with the bytes that remain instead of adding size to body, so a huge declared
        // size cannot overflow. The loop condition guarantees that body is not past the end.
        if (size > file.size() - body) {
            if (isFormat || isData)
                return fmt::format("WAV '{}' chunk is truncated: it declares {} bytes but the file holds {}",
                                   isFormat ? "fmt " : "data", size, file.size() - body);
            break;  // an unknown chunk running past the end hides whatever follows it
        }
        // The first chunk of each kind counts; a later one of the same kind is ignored.
        if (isFormat && !chunks.format) chunks.format = file.subspan(body, size);
        if (isData && !chunks.data) chunks.data = file.subspan(body, size);
        at = body + size + (size & 1);
    }
    if (!chunks.format) return "WAV file has no format chunk";
    if (!chunks.data) return "WAV file has no sound data";
    return {};
}

// The sample encoding of a format chunk, reading the real one out of the extensible form.
std::string ReadFormatTag(Bytes chunk, std::uint16_t& tag) {
    // The fields that ReadWavFormat reads end at byte 16, so this check covers its reads as well.
    if (chunk.size() < 16) return fmt::format("WAV format chunk is too short ({} bytes)", chunk.size());
    tag = LittleEndian16(chunk.data());
    if (tag != kFormatExtensible) return {};
    if (chunk.size() < 40) return "WAV extensible format chunk is too short";
    // In the extensible form the real encoding is in the first two bytes of the subformat
    // identifier at offset 24.
    tag = LittleEndian16(chunk.data() + 24);
    return {};
}

std::string CheckSampleLayout(const WavFormat& format, std::uint16_t blockAlign) {
    if (format.isFloat && format.bits != 32)
        return fmt::format("WAV float samples of {} bits are not supported (only 32)", format.bits);
    if (!format.isFloat && format.bits != 8 && format.bits != 16 && format.bits != 24 && format.bits != 32)
        return fmt::format("WAV samples of {} bits are not supported (8, 16, 24 or 32)", format.bits);
    // Stereo at 16 bits must declare 2 * 16 / 8 = 4 bytes per frame. Conversion steps from sample
    // to sample without gaps, so a layout with padding would be read from the wrong places.
    if (blockAlign != format.channels * format.bits / 8)
        return fmt::format("WAV frame size {} does not match {} channel(s) of {} bits", blockAlign,
                           format.channels, format.bits);
    return {};
}

std::string ReadWavFormat(Bytes chunk, WavFormat& format) {
    std::uint16_t tag = 0;
    // Must come first: it proves the chunk long enough for the fixed offsets used below.
    if (std::string why = ReadFormatTag(chunk, tag); !why.empty()) return why;
    if (tag != kFormatPcm && tag != kFormatFloat)
        return fmt::format("WAV data is compressed (format {}); only PCM and float are supported", tag);
    format.isFloat = tag == kFormatFloat;
    format.channels = LittleEndian16(chunk.data() + 2);
    format.sampleRate = LittleEndian32(chunk.data() + 4);
    format.bits = LittleEndian16(chunk.data() + 14);
    if (format.channels < 1 || format.channels > 2)
        return fmt::format("WAV sound has {} channels; only mono and stereo are supported", format.channels);
    // A rate of 0 has to be refused here because the length is later computed by dividing by it.
    if (format.sampleRate == 0 || format.sampleRate > kMaxAudioSampleRate)
        return fmt::format("WAV sample rate {} is out of range", format.sampleRate);
    return CheckSampleLayout(format, LittleEndian16(chunk.data() + 12));
}

// Takes the raw bits of a 32-bit float and copies them with memcpy, the defined way to reinterpret
// them. Values outside -1 to 1 are clamped, so 1.5 becomes 32767 and -1 becomes -32767. NaN passes
// through a clamp unchanged and has no meaningful rounding, so it becomes silence first.
std::int16_t FloatToSample(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isnan(value)) return 0;
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

// Keeps the top 16 bits of integer samples; 8-bit WAV samples are unsigned around 128.
std::int16_t ReadSample(const std::uint8_t* at, const WavFormat& format) {
    switch (format.bits) {
    // Moves the middle from 128 to 0 and widens to 16 bits: 0 gives -32768, 128 gives 0 and 255
    // gives 32512.
    case 8: return static_cast<std::int16_t>((at[0] - 128) * 256);
    case 16: return static_cast<std::int16_t>(LittleEndian16(at));
    // The lowest byte comes first in the file, so skipping one byte here and two for 32-bit
    // integers leaves the top 16 bits.
    case 24: return static_cast<std::int16_t>(LittleEndian16(at + 1));
    default:
        if (format.isFloat) return FloatToSample(LittleEndian32(at));
        return static_cast<std::int16_t>(LittleEndian16(at + 2));
    }
}

std::size_t WavFrameCount(Bytes data, const WavFormat& format) {
    // A partial last frame is dropped.
    return data.size() / (static_cast<std::size_t>(format.bits / 8) * static_cast<std::size_t>(format.channels));
}

// Expects a format and data that ReadWav has accepted. Samples stay interleaved as in the file,
// one output value for each channel of each frame.
DecodedAudio ConvertWavSamples(Bytes data, const WavFormat& format) {
    const std::size_t sampleBytes = static_cast<std::size_t>(format.bits / 8);
    const std::size_t frameBytes = sampleBytes * static_cast<std::size_t>(format.channels);
    const std::size_t frames = WavFrameCount(data, format);
    DecodedAudio audio{format.channels, static_cast<int>(format.sampleRate), {}, 0.0f};
    audio.samples.reserve(frames * static_cast<std::size_t>(format.channels));
    // The bound is the end of the last whole frame, not the end of the data, so no lone channel
    // value is added.
    for (std::size_t at = 0; at + sampleBytes <= frames * frameBytes; at += sampleBytes)
        audio.samples.push_back(ReadSample(data.data() + at, format));
    // Divides in double, as a large frame count would lose digits in a float.
    audio.length = static_cast<float>(static_cast<double>(frames) / format.sampleRate);
    return audio;
}

std::string TooManySamples(std::string_view kind, std::uint64_t samples) {
    return fmt::format("{} sound holds {} samples, more than the {} a sound may have", kind, samples,
                       kMaxAudioSamples);
}

// The format and the sample bytes of a WAV file, once both are known to be sound.
std::string ReadWav(Bytes file, WavFormat& format, Bytes& data) {
    WavChunks chunks;
    if (std::string why = FindWavChunks(file, chunks); !why.empty()) return why;
    if (std::string why = ReadWavFormat(*chunks.format, format); !why.empty()) return why;
    data = *chunks.data;
    // Both limits are checked on counts taken from the chunk size, before any memory for samples
    // is reserved.
    const std::uint64_t frames = WavFrameCount(data, format);
    const std::uint64_t samples = frames * static_cast<std::uint64_t>(format.channels);
    if (samples > kMaxAudioSamples) return TooManySamples("WAV", samples);
    if (static_cast<double>(frames) / format.sampleRate > kMaxAudioSeconds) return "WAV sound is longer than 30 minutes";
    return {};
}

std::optional<DecodedAudio> DecodeWav(Bytes file, std::string* error) {
    WavFormat format;
    Bytes data;
    if (std::string why = ReadWav(file, format, data); !why.empty()) return Fail(error, std::move(why));
    return ConvertWavSamples(data, format);
}

// Goes through the same ReadWav as decoding but converts no samples, so it accepts exactly the WAV
// files that DecodeWav accepts.
std::optional<AudioInfo> InspectWav(Bytes file, std::string* error) {
    WavFormat format;
    Bytes data;
    if (std::string why = ReadWav(file, format, data); !why.empty()) {
        Refuse(error, std::move(why));
        return std::nullopt;
    }
    const std::size_t frames = WavFrameCount(data, format);
    return AudioInfo{format.channels, static_cast<int>(format.sampleRate),
                     static_cast<float>(static_cast<double>(frames) / format.sampleRate),
                     frames * static_cast<std::uint64_t>(format.channels)};
}

// --- Ogg Vorbis --------------------------------------------------------------------------------

struct VorbisCloser {
    // Lets the unique_ptr close the decoder on every way out, including the refusals in OpenOgg
    // after it was opened.
    void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};

using VorbisStream = std::unique_ptr<stb_vorbis, VorbisCloser>;

// Decodes frame blocks until the stream ends, refusing a stream longer than the limit.
bool ReadVorbisSamples(stb_vorbis* vorbis, DecodedAudio& audio, std::string* error) {
    constexpr int kBlockFrames = 4096;
    // The limit is in frames, so the sample limit is divided by the channel count; the smaller of
    // the two limits holds.
    const auto maxFrames = std::min(static_cast<std::size_t>(kMaxAudioSeconds * audio.sampleRate),
                                    static_cast<std::size_t>(kMaxAudioSamples) / static_cast<std::size_t>(audio.channels));
    std::vector<short> block(static_cast<std::size_t>(kBlockFrames * audio.channels));
    for (std::size_t frames = 0;;) {
        // The buffer size is passed in shorts, but the result counts frames per channel: a full
        // stereo block returns 4096 and fills 8192 values.
        const int got = stb_vorbis_get_samples_short_interleaved(vorbis, audio.channels, block.data(),
                                                                 static_cast<int>(block.size()));
        if (got <= 0) return true;
        frames += static_cast<std::size_t>(got);
        // Checked before the block is appended, so the samples kept stay within the limit however
        // long the stream goes on.
        if (frames > maxFrames) return Refuse(error, "Ogg Vorbis sound is longer than 30 minutes or holds too many samples");
        audio.samples.insert(audio.samples.end(), block.begin(), block.begin() + got * audio.channels);
    }
}

// An open stream of one or two channels at a rate the device can play; empty, with the reason, otherwise.
VorbisStream OpenOgg(Bytes file, stb_vorbis_info& info, std::string* error) {
    // The decoder takes its length as an int, so a larger file could not be passed on correctly.
    if (file.size() > static_cast<std::size_t>(INT_MAX)) {
        Refuse(error, "Ogg Vorbis file is too large");
        return nullptr;
    }
    // Runs before the decoder is opened, so a file refused here does not reach it.
    if (std::string why = CheckVorbisHeaders(file); !why.empty()) {
        Refuse(error, std::move(why));
        return nullptr;
    }
    int code = 0;
    // No arena of ours: the decoder's size sums can overflow, and its own allocator then fails
    // cleanly where an arena would be written past.
    VorbisStream vorbis(stb_vorbis_open_memory(file.data(), static_cast<int>(file.size()), &code, nullptr));
    if (!vorbis) {
        Refuse(error, fmt::format("not a valid Ogg Vorbis stream (decoder error {})", code));
        return nullptr;
    }
    info = stb_vorbis_get_info(vorbis.get());
    if (info.channels < 1 || info.channels > 2) {
        Refuse(error, fmt::format("Ogg Vorbis sound has {} channels; only mono and stereo are supported",
                                  info.channels));
        return nullptr;
    }
    // As with WAV, a rate of 0 would later be a divisor.
    if (info.sample_rate == 0 || info.sample_rate > kMaxAudioSampleRate) {
        Refuse(error, fmt::format("Ogg Vorbis sample rate {} is out of range", info.sample_rate));
        return nullptr;
    }
    return vorbis;
}

// The decoder reads straight from `file` and keeps no copy, so those bytes must stay in place
// until the last block is read.
std::optional<DecodedAudio> DecodeOgg(Bytes file, std::string* error) {
    stb_vorbis_info info{};
    const VorbisStream vorbis = OpenOgg(file, info, error);
    if (!vorbis) return std::nullopt;
    DecodedAudio audio{info.channels, static_cast<int>(info.sample_rate), {}, 0.0f};
    // Samples gathered before a refusal are dropped with the local object; the caller gets no
    // partial sound.
    if (!ReadVorbisSamples(vorbis.get(), audio, error)) return std::nullopt;
    // The length comes from the frames really decoded, so it can differ from the one InspectOgg
    // takes from the stream.
    audio.length = static_cast<float>(static_cast<double>(audio.frameCount()) / audio.sampleRate);
    return audio;
}

// The length comes from the stream's last page, so nothing is decoded.
std::optional<AudioInfo> InspectOgg(Bytes file, std::string* error) {
    stb_vorbis_info info{};
    const VorbisStream vorbis = OpenOgg(file, info, error);
    if (!vorbis) return std::nullopt;
    const float length = stb_vorbis_stream_length_in_seconds(vorbis.get());
    if (length > kMaxAudioSeconds) {
        Refuse(error, "Ogg Vorbis sound is longer than 30 minutes");
        return std::nullopt;
    }
    // The decoder counts samples per channel. Widening to 64 bits before multiplying keeps a
    // stereo count from wrapping.
    const std::uint64_t samples =
        std::uint64_t{stb_vorbis_stream_length_in_samples(vorbis.get())} * static_cast<std::uint64_t>(info.channels);
    if (samples > kMaxAudioSamples) {
        Refuse(error, TooManySamples("Ogg Vorbis", samples));
        return std::nullopt;
    }
    return AudioInfo{info.channels, static_cast<int>(info.sample_rate), length, samples};
}

// The whole file; the reason in `error` when it is missing, unreadable or past the size limit.
std::string ReadAudioBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return "cannot be read";
    // The size is checked before the buffer grows, so an oversized file costs no memory.
    if (size > kMaxAudioFileBytes) return fmt::format("is too large ({} bytes)", size);
    bytes.resize(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Catches a file that could not be opened as well as one that became shorter after its size
    // was taken. An empty file passes here and is refused later for lack of a known tag.
    if (!in || static_cast<std::uintmax_t>(in.gcount()) != size) return "cannot be read";
    return {};
}

}  // namespace

std::optional<AudioInfo> InspectAudioMemory(std::span<const std::uint8_t> bytes, std::string* error) {
    // "RIFF" alone is not enough, as other kinds of file share that container; "WAVE" at byte 8
    // settles it. HasTag checks its own bounds, so even an empty span can be passed.
    if (HasTag(bytes, 0, "RIFF") && HasTag(bytes, 8, "WAVE")) return InspectWav(bytes, error);
    if (HasTag(bytes, 0, "OggS")) return InspectOgg(bytes, error);
    Refuse(error, "not a WAV or Ogg Vorbis file");
    return std::nullopt;
}

std::optional<AudioInfo> InspectAudioFile(const std::filesystem::path& file, std::string* error) {
    std::vector<std::uint8_t> bytes;
    if (std::string why = ReadAudioBytes(file, bytes); !why.empty()) {
        Refuse(error, std::move(why));
        return std::nullopt;
    }
    // The result holds just numbers, so the buffer may go when this function returns.
    return InspectAudioMemory(bytes, error);
}

std::optional<DecodedAudio> DecodeAudioMemory(std::span<const std::uint8_t> bytes, std::string* error) {
    // Must recognise the same tags as InspectAudioMemory, or a file could pass inspection and then
    // fail to decode.
    if (HasTag(bytes, 0, "RIFF") && HasTag(bytes, 8, "WAVE")) return DecodeWav(bytes, error);
    if (HasTag(bytes, 0, "OggS")) return DecodeOgg(bytes, error);
    return Fail(error, "not a WAV or Ogg Vorbis file");
}

std::optional<DecodedAudio> DecodeAudioFile(const std::filesystem::path& file, std::string* error) {
    std::vector<std::uint8_t> bytes;
    if (std::string why = ReadAudioBytes(file, bytes); !why.empty()) return Fail(error, std::move(why));
    // The decoded samples are a separate copy, so nothing in the result refers to the local
    // buffer.
    return DecodeAudioMemory(bytes, error);
}

}  // namespace tf
