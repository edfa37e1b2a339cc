#include "platform/vorbis_header_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <optional>
#include <vector>

namespace tf {
namespace {

using Bytes = std::span<const std::uint8_t>;

// The comment header comes second, in the stream's first pages; no sound of the game needs more.
constexpr std::size_t kMaxCommentBytes = std::size_t{1} << 20;
// The set-up header comes third. The decoder builds tables for each codebook in it of a size
// (and at a cost) of about its entries times its dimensions, from a few bytes that declare them:
// these bounds keep a hostile header's set-up to milliseconds, far above what encoders write.
constexpr std::size_t kMaxSetupBytes = std::size_t{1} << 20;
constexpr std::uint32_t kMaxCodebookEntries = 1u << 16;
constexpr std::uint32_t kMaxCodebookDimensions = 1u << 8;
constexpr std::uint64_t kMaxCodebookValues = std::uint64_t{1} << 20;  // entries times dimensions
constexpr std::uint64_t kMaxSetupValues = std::uint64_t{1} << 22;     // over all codebooks
constexpr std::uint8_t kContinuedPacket = 0x01;

bool IsPageAt(Bytes file, std::size_t at) {
    return at + 27 <= file.size() && file[at] == 'O' && file[at + 1] == 'g' && file[at + 2] == 'g' &&
           file[at + 3] == 'S' && file[at + 4] == 0;
}

// The stream's packet `index` (from 0), joined from its page segments as the decoder joins them:
// a packet ends where the file does, and at a page that does not say it carries the packet on.
// Empty when the stream has no such packet; an error when it is past `limit` bytes.
std::optional<std::vector<std::uint8_t>> PacketOf(Bytes file, int index, std::size_t limit, std::string_view what,
                                                  std::string& error) {
    std::vector<std::uint8_t> packet;
    int packetIndex = 0;
    bool inPacket = false;
    for (std::size_t at = 0; IsPageAt(file, at);) {
        if (inPacket && (file[at + 5] & kContinuedPacket) == 0) break;
        const std::size_t segments = file[at + 26];
        std::size_t body = at + 27 + segments;
        for (std::size_t s = 0; s < segments && at + 27 + s < file.size() && body < file.size(); ++s) {
            const std::size_t lacing = std::min<std::size_t>(file[at + 27 + s], file.size() - body);
            if (packetIndex == index) packet.insert(packet.end(), file.begin() + body, file.begin() + body + lacing);
            body += lacing;
            if (packet.size() > limit) {
                error = fmt::format("Ogg Vorbis {} is larger than {} bytes", what, limit);
                return {};
            }
            inPacket = file[at + 27 + s] == 255;
            if (!inPacket && packetIndex++ == index) return packet;
        }
        at = body;
    }
    if (packetIndex == index) return packet;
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

// Reads the set-up header's fields, least significant bit first; nothing past its end.
class BitReader {
public:
    explicit BitReader(Bytes bytes) : bytes_(bytes) {}

    std::optional<std::uint32_t> Next(int count) {
        if (static_cast<std::uint64_t>(count) > bytes_.size() * std::uint64_t{8} - at_) return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i, ++at_) value |= std::uint32_t{(bytes_[at_ / 8] >> (at_ % 8)) & 1u} << i;
        return value;
    }
    bool Skip(std::uint64_t count) {
        if (count > bytes_.size() * std::uint64_t{8} - at_) return false;
        at_ += count;
        return true;
    }

private:
    Bytes bytes_;
    std::uint64_t at_ = 0;
};

// The largest r whose power `dimensions` is at most `entries`: the values of a lattice codebook.
std::uint64_t LatticeValues(std::uint32_t entries, std::uint32_t dimensions) {
    if (dimensions == 0) return 0;
    const auto fits = [&](std::uint64_t r) {
        std::uint64_t power = 1;
        for (std::uint32_t d = 0; d < dimensions; ++d) {
            power *= r;
            if (power > entries) return false;
        }
        return true;
    };
    std::uint64_t r = 0;
    while (fits(r + 1)) ++r;
    return r;
}

std::string SetupDamaged(std::string_view what) {
    return fmt::format("Ogg Vorbis set-up header is damaged: {}", what);
}

std::string CheckCodebooks(Bytes setup) {
    BitReader bits(setup.subspan(7));
    const auto count = bits.Next(8);
    if (!count) return SetupDamaged("it ends before its codebook count");
    std::uint64_t total = 0;
    for (std::uint32_t book = 0; book <= *count; ++book) {
        const auto ends = [book] { return SetupDamaged(fmt::format("it ends inside codebook {}", book)); };
        const auto sync = bits.Next(24);
        if (!sync) return ends();
        // Not a codebook: the decoder refuses it at once.
        if (*sync != 0x564342) return {};
        const auto dimensions = bits.Next(16);
        const auto entries = bits.Next(24);
        const auto ordered = bits.Next(1);
        if (!dimensions || !entries || !ordered) return ends();
        // Entries without dimensions: the decoder refuses them.
        if (*dimensions == 0 && *entries != 0) return {};
        if (*entries > kMaxCodebookEntries) {
            return fmt::format("Ogg Vorbis set-up header: codebook {} has {} entries, more than {}", book, *entries,
                               kMaxCodebookEntries);
        }
        if (*dimensions > kMaxCodebookDimensions) {
            return fmt::format("Ogg Vorbis set-up header: codebook {} has {} dimensions, more than {}", book,
                               *dimensions, kMaxCodebookDimensions);
        }
        const std::uint64_t values = std::uint64_t{*entries} * *dimensions;
        if (values > kMaxCodebookValues) {
            return fmt::format("Ogg Vorbis set-up header: codebook {} has {} entries of {} dimensions, more than {} values",
                               book, *entries, *dimensions, kMaxCodebookValues);
        }
        total += values;
        if (total > kMaxSetupValues) {
            return fmt::format("Ogg Vorbis set-up header: its codebooks up to codebook {} hold {} values, more than {}",
                               book, total, kMaxSetupValues);
        }
        if (*ordered) {
            const auto firstLength = bits.Next(5);
            if (!firstLength) return ends();
            for (std::uint32_t entry = 0, length = *firstLength + 1; entry < *entries; ++length) {
                const auto run = bits.Next(static_cast<int>(std::bit_width(*entries - entry)));
                if (!run) return ends();
                // Codes of 32 bits or more, or a run past the entries: the decoder refuses them.
                if (length >= 32 || *run > *entries - entry) return {};
                entry += *run;
            }
        } else {
            const auto sparse = bits.Next(1);
            if (!sparse) return ends();
            for (std::uint32_t entry = 0; entry < *entries; ++entry) {
                const auto present = *sparse ? bits.Next(1) : std::optional<std::uint32_t>(1);
                if (!present || (*present && !bits.Skip(5))) return ends();
            }
        }
        const auto lookup = bits.Next(4);
        if (!lookup) return ends();
        if (*lookup == 0) continue;
        // An unknown lookup kind: the decoder refuses it.
        if (*lookup > 2) return {};
        if (!bits.Skip(64)) return ends();
        const auto valueBits = bits.Next(4);
        if (!valueBits || !bits.Skip(1)) return ends();
        const std::uint64_t lookupValues = *lookup == 1 ? LatticeValues(*entries, *dimensions) : values;
        if (lookupValues == 0) return {};
        if (!bits.Skip(lookupValues * (*valueBits + 1))) return ends();
    }
    return {};
}

std::string CheckCommentHeader(Bytes file) {
    std::string error;
    const std::optional<std::vector<std::uint8_t>> packet = PacketOf(file, 1, kMaxCommentBytes, "comment header", error);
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

}  // namespace

std::string CheckVorbisHeaders(Bytes file) {
    if (std::string comments = CheckCommentHeader(file); !comments.empty()) return comments;
    std::string error;
    const std::optional<std::vector<std::uint8_t>> setup = PacketOf(file, 2, kMaxSetupBytes, "set-up header", error);
    // Packet type 5 and "vorbis"; anything else is for the decoder to refuse.
    if (!setup || setup->size() < 7 || (*setup)[0] != 5) return error;
    return CheckCodebooks(*setup);
}

}  // namespace tf
