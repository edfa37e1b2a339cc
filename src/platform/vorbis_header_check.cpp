#include "platform/vorbis_header_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace tf {
namespace {

using Bytes = std::span<const std::uint8_t>;

// The comment header comes second, in the stream's first pages; no sound of the game needs more.
constexpr std::size_t kMaxCommentBytes = std::size_t{1} << 20;
constexpr std::uint8_t kContinuedPacket = 0x01;

bool IsPageAt(Bytes file, std::size_t at) {
    return at + 27 <= file.size() && file[at] == 'O' && file[at + 1] == 'g' && file[at + 2] == 'g' &&
           file[at + 3] == 'S' && file[at + 4] == 0;
}

// The stream's second packet, joined from its page segments as the decoder joins them: a packet
// ends where the file does, and at a page that does not say it carries the packet on. Empty when
// the stream has no second packet; an error when it is past the limit.
std::optional<std::vector<std::uint8_t>> CommentPacket(Bytes file, std::string& error) {
    std::vector<std::uint8_t> packet;
    int packetIndex = 0;
    bool inPacket = false;
    for (std::size_t at = 0; IsPageAt(file, at);) {
        if (inPacket && (file[at + 5] & kContinuedPacket) == 0) break;
        const std::size_t segments = file[at + 26];
        std::size_t body = at + 27 + segments;
        for (std::size_t s = 0; s < segments && at + 27 + s < file.size() && body < file.size(); ++s) {
            const std::size_t lacing = std::min<std::size_t>(file[at + 27 + s], file.size() - body);
            if (packetIndex == 1) packet.insert(packet.end(), file.begin() + body, file.begin() + body + lacing);
            body += lacing;
            if (packet.size() > kMaxCommentBytes) {
                error = fmt::format("Ogg Vorbis comment header is larger than {} bytes", kMaxCommentBytes);
                return {};
            }
            inPacket = file[at + 27 + s] == 255;
            if (!inPacket && packetIndex++ == 1) return packet;
        }
        at = body;
    }
    if (packetIndex == 1) return packet;
    return {};
}

// Reads the little-endian length fields of the comment header in order.
class LengthReader {
public:
    explicit LengthReader(Bytes bytes) : bytes_(bytes) {}

    std::size_t Left() const { return bytes_.size() - at_; }
    std::optional<std::uint32_t> Next() {
        if (Left() < 4) return std::nullopt;
        const std::uint32_t value = std::uint32_t{bytes_[at_]} | std::uint32_t{bytes_[at_ + 1]} << 8 |
                                    std::uint32_t{bytes_[at_ + 2]} << 16 | std::uint32_t{bytes_[at_ + 3]} << 24;
        at_ += 4;
        return value;
    }
    void Skip(std::size_t count) { at_ += count; }

private:
    Bytes bytes_;
    std::size_t at_ = 0;
};

std::string TooLong(std::string_view what, std::uint32_t declared, std::size_t held) {
    return fmt::format("Ogg Vorbis comment header is damaged: {} declares {} bytes but the header holds {}", what,
                       declared, held);
}

// The decoder reads the bytes missing from a length as -1 and sizes its copies from the result.
std::string EndsInside(std::string_view what) {
    return fmt::format("Ogg Vorbis comment header is damaged: it ends inside {}", what);
}

}  // namespace

std::string CheckVorbisHeaders(Bytes file) {
    std::string error;
    const std::optional<std::vector<std::uint8_t>> packet = CommentPacket(file, error);
    // Packet type 3 and "vorbis"; anything else is for the decoder to refuse.
    if (!packet || packet->size() < 7 || (*packet)[0] != 3) return error;
    LengthReader lengths(Bytes(*packet).subspan(7));
    const auto vendor = lengths.Next();
    if (!vendor) return EndsInside("the vendor text length");
    if (*vendor > lengths.Left()) return TooLong("the vendor text", *vendor, lengths.Left());
    lengths.Skip(*vendor);
    const auto count = lengths.Next();
    if (!count) return EndsInside("the comment count");
    // Each comment needs at least its four length bytes.
    if (*count > lengths.Left() / 4) {
        return fmt::format("Ogg Vorbis comment header is damaged: it declares {} comments in {} bytes", *count,
                           lengths.Left());
    }
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto length = lengths.Next();
        if (!length) return EndsInside(fmt::format("comment {} length", i));
        if (*length > lengths.Left()) return TooLong(fmt::format("comment {}", i), *length, lengths.Left());
        lengths.Skip(*length);
    }
    return {};
}

}  // namespace tf
