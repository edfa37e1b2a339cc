#include "platform/assets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace tf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The first `count` bytes of the file (fewer when it is shorter); empty when it cannot be opened.
std::optional<Bytes> ReadHead(const std::filesystem::path& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes(count);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::uint32_t BigEndian32(const Bytes& b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
           std::uint32_t{b[at + 2]} << 8 | std::uint32_t{b[at + 3]};
}

std::uint32_t LittleEndian32(const std::uint8_t* b) {
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
           std::uint32_t{b[3]} << 24;
}

std::uint16_t LittleEndian16(const std::uint8_t* b) {
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

bool Fail(std::string* error, std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return false;
}

bool HasTag(const std::uint8_t* bytes, std::string_view tag) {
    return std::equal(tag.begin(), tag.end(), bytes);
}

struct WavFormat {
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
};

// Walks the RIFF chunks for "fmt " and "data"; the data size is clamped to what the file holds.
bool ReadWavLength(std::ifstream& in, std::uint64_t fileSize, float& length, std::string* error) {
    std::optional<WavFormat> format;
    for (std::uint64_t at = 12; at + 8 <= fileSize;) {
        std::array<std::uint8_t, 16> chunk{};
        in.seekg(static_cast<std::streamoff>(at));
        in.read(reinterpret_cast<char*>(chunk.data()), 8);
        const std::uint64_t size = LittleEndian32(chunk.data() + 4);
        if (HasTag(chunk.data(), "fmt ") && size >= 16) {
            in.read(reinterpret_cast<char*>(chunk.data()), 16);
            const std::uint16_t tag = LittleEndian16(chunk.data());
            if (tag != 1 && tag != 3 && tag != 0xFFFE) return Fail(error, "WAV data is compressed");
            format = WavFormat{LittleEndian32(chunk.data() + 8), LittleEndian16(chunk.data() + 12)};
        } else if (HasTag(chunk.data(), "data")) {
            if (!format || format->byteRate == 0 || format->blockAlign == 0)
                return Fail(error, "WAV format chunk missing or invalid");
            const std::uint64_t held = std::min(size, fileSize - (at + 8));
            length = static_cast<float>(static_cast<double>(held) / format->byteRate);
            return true;
        }
        at += 8 + size + (size & 1);
    }
    return Fail(error, "WAV file has no sound data");
}

bool ReadWavHeader(AudioClip& clip, std::string* error) {
    std::error_code ec;
    const std::uint64_t fileSize = std::filesystem::file_size(clip.file, ec);
    std::ifstream in(clip.file, std::ios::binary);
    if (ec || !in) return Fail(error, "cannot be read");
    return ReadWavLength(in, fileSize, clip.length, error);
}

bool ReadOggHeader(AudioClip& clip, std::string* error) {
    int code = 0;
    stb_vorbis* vorbis = stb_vorbis_open_filename(clip.file.c_str(), &code, nullptr);
    if (vorbis == nullptr) return Fail(error, "not a valid Ogg Vorbis file");
    clip.length = stb_vorbis_stream_length_in_seconds(vorbis);
    stb_vorbis_close(vorbis);
    return true;
}

}  // namespace

bool ReadSpriteHeader(Sprite& sprite, std::string* error) {
    static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const std::optional<Bytes> head = ReadHead(sprite.file, 24);
    if (!head) return Fail(error, "cannot be read");
    if (head->size() < 24 || !std::equal(kSignature.begin(), kSignature.end(), head->begin()) ||
        !HasTag(head->data() + 12, "IHDR")) {
        return Fail(error, "not a PNG file");
    }
    const std::uint32_t width = BigEndian32(*head, 16);
    const std::uint32_t height = BigEndian32(*head, 20);
    // PNG sizes are 1..2^31-1 by its own rules, so both fit an int.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return Fail(error, "PNG header has an invalid size");
    sprite.width = static_cast<int>(width);
    sprite.height = static_cast<int>(height);
    return true;
}

bool ReadAudioClipHeader(AudioClip& clip, std::string* error) {
    const std::optional<Bytes> head = ReadHead(clip.file, 12);
    if (!head) return Fail(error, "cannot be read");
    if (head->size() >= 12 && HasTag(head->data(), "RIFF") && HasTag(head->data() + 8, "WAVE"))
        return ReadWavHeader(clip, error);
    if (head->size() >= 4 && HasTag(head->data(), "OggS")) return ReadOggHeader(clip, error);
    return Fail(error, "not a WAV or Ogg Vorbis file");
}

}  // namespace tf
