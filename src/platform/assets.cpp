/*
 * Checks pictures and sounds of the content and fills in the sizes and lengths the engine needs.
 * For a picture, ReadSpriteHeader reads just the first bytes and applies the size limits;
 * CheckSpriteDecodes then decodes the whole file and compares the result with that size, so it has
 * to run second. Sounds are left to InspectAudioFile. A failure returns false with a reason and
 * leaves the sprite or clip unchanged.
 */
#include "platform/assets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <stb_image.h>

#include "platform/audio_clip_loader.h"

namespace tf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The first `count` bytes of the file (fewer when it is shorter); empty when it cannot be opened.
std::optional<Bytes> ReadHead(const std::filesystem::path& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes(count);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    // Trims to what was really read, so a short file shows in the size instead of as trailing
    // zeros.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Bytes 00 00 01 00 give 256. Each byte is widened before the shift, since a high byte of 0x80 or
// more would not fit a signed int. The caller makes sure that four bytes follow `at`.
std::uint32_t BigEndian32(const Bytes& b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
           std::uint32_t{b[at + 2]} << 8 | std::uint32_t{b[at + 3]};
}

// Returns false so that a caller can report and leave in one statement; a null error means the
// reason is not wanted.
bool Fail(std::string* error, std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return false;
}

// Does no bounds check: the caller must know that enough bytes are there.
bool HasTag(const std::uint8_t* bytes, std::string_view tag) {
    return std::equal(tag.begin(), tag.end(), bytes);
}

}  // namespace

bool ReadSpriteHeader(Sprite& sprite, std::string* error) {
    static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes reach to the end of the picture size: signature at 0, chunk length at 8, "IHDR" at
    // 12, width at 16 and height at 20.
    const std::optional<Bytes> head = ReadHead(sprite.file, 24);
    if (!head) return Fail(error, "cannot be read");
    // The size is tested first because the two comparisons after it read up to byte 15.
    if (head->size() < 24 || !std::equal(kSignature.begin(), kSignature.end(), head->begin()) ||
        !HasTag(head->data() + 12, "IHDR")) {
        return Fail(error, "not a PNG file");
    }
    const std::uint32_t width = BigEndian32(*head, 16);
    const std::uint32_t height = BigEndian32(*head, 20);
    // PNG sizes are 1..2^31-1 by its own rules, so both fit an int.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return Fail(error, "PNG header has an invalid size");
    if (width > kMaxSpriteSide || height > kMaxSpriteSide) {
        return Fail(error, "PNG is " + std::to_string(width) + "x" + std::to_string(height) +
                               " pixels; pictures may be at most " + std::to_string(kMaxSpriteSide) +
                               " pixels on a side");
    }
    // The side limit alone is not enough: 4096 x 4096 passes it but has 16777216 pixels, four
    // times the limit, while 4096 x 1024 just fits. The product is taken in 64 bits.
    if (std::int64_t{width} * height > kMaxSpritePixels) {
        return Fail(error, fmt::format("PNG is {}x{} pixels; a picture may have at most {} pixels", width, height,
                                       kMaxSpritePixels));
    }
    sprite.width = static_cast<int>(width);
    sprite.height = static_cast<int>(height);
    return true;
}

bool CheckSpriteDecodes(const Sprite& sprite, std::string* error) {
    int width = 0, height = 0, channels = 0;
    // The decoder's buffer is released on every return path. Asking for 4 channels gives RGBA
    // whatever the file stores.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(sprite.file.string().c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) return Fail(error, fmt::format("PNG cannot be decoded ({})", stbi_failure_reason()));
    // Needs the size set by ReadSpriteHeader; a sprite still at 0 x 0 is refused here.
    if (width != sprite.width || height != sprite.height) return Fail(error, "PNG decodes to another size than its header says");
    return true;
}

bool ReadAudioClipHeader(AudioClip& clip, std::string* error) {
    // The decoder's own checks, so content that loads is content that plays.
    const std::optional<AudioInfo> info = InspectAudioFile(clip.file, error);
    if (!info) return false;
    clip.length = info->length;
    clip.samples = info->samples;
    return true;
}

}  // namespace tf
