/*
 * Keeps an int32 array as one text preference. Encode packs a tag byte and the elements into
 * Base64, and Decode checks length and tag before it reads an element. MergeIntArray runs both
 * inside the store's callback, so the merge sees the text the store hands over, not an earlier
 * read.
 */
#include "data/int_array_record.h"

#include <algorithm>
#include <string>

#include "platform/log.h"
#include "platform/text.h"

namespace tf {
namespace {

constexpr std::uint8_t kInt32Tag = 1;
constexpr std::size_t kElementSize = 4;

void AppendLittleEndian(std::vector<std::uint8_t>& bytes, std::int32_t value) {
    // Unsigned bits carry negatives through the shifts unchanged: -2 is 0xFFFFFFFE, written FE FF
    // FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < kElementSize; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// Needs at least four bytes; Decode's length check ensures them.
std::int32_t ReadLittleEndian(std::span<const std::uint8_t> bytes) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < kElementSize; ++i) bits |= std::uint32_t{bytes[i]} << (8 * i);
    return static_cast<std::int32_t>(bits);
}

std::vector<std::int32_t> ReportCorrupt(std::string_view key) {
    Log::Error("Corrupt preference file for " + std::string(key));
    return {};
}

std::string Encode(std::span<const std::int32_t> values) {
    std::vector<std::uint8_t> bytes;
    // Three values take 13 bytes; an empty array is still the tag byte, so it stays distinct from
    // an absent key.
    bytes.reserve(1 + kElementSize * values.size());
    bytes.push_back(kInt32Tag);
    for (const std::int32_t value : values) AppendLittleEndian(bytes, value);
    return Base64Encode(bytes);
}

std::vector<std::int32_t> Decode(std::string_view key, const std::optional<std::string>& text,
                                 std::int32_t defaultValue, int defaultLength) {
    // A negative length counts as 0, since converted to the vector's unsigned size it would be
    // enormous.
    if (!text) return std::vector<std::int32_t>(std::max(defaultLength, 0), defaultValue);
    const std::optional<std::vector<std::uint8_t>> bytes = Base64Decode(*text);
    // Text that is not Base64 is as damaged as a record of the wrong length.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % kElementSize != 0) return ReportCorrupt(key);
    if ((*bytes)[0] != kInt32Tag) {
        Log::Error(std::string(key) + " is not a " + "Int32" + " array");
        return {};
    }
    std::vector<std::int32_t> values;
    values.reserve((bytes->size() - 1) / kElementSize);
    // Skips the tag: 9 bytes give elements at 1 and 5.
    for (std::size_t at = 1; at < bytes->size(); at += kElementSize) {
        values.push_back(ReadLittleEndian(std::span(*bytes).subspan(at, kElementSize)));
    }
    return values;
}

}  // namespace

bool SetIntArray(PreferenceStore& store, std::string_view key, std::span<const std::int32_t> values) {
    return store.SetString(key, Encode(values));
}

std::vector<std::int32_t> GetIntArray(const PreferenceStore& store, std::string_view key,
                                      std::int32_t defaultValue, int defaultLength) {
    std::optional<std::string> text;
    if (store.HasKey(key)) text = store.GetString(key);
    return Decode(key, text, defaultValue, defaultLength);
}

bool MergeIntArray(PreferenceStore& store, std::string_view key, std::int32_t defaultValue, int defaultLength,
                   const IntArrayMerge& merge) {
    // The key is copied into a string because the callback may run after the caller's view has
    // expired.
    return store.MergeString(key, [name = std::string(key), defaultValue, defaultLength, merge](std::optional<std::string> stored) {
        return Encode(merge(Decode(name, stored, defaultValue, defaultLength)));
    });
}

}  // namespace tf
