#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/preference_store.h"

namespace tf {

// An integer array kept as one text preference: Base64 of the tag byte 1 followed by each
// element as four little-endian bytes, whatever the machine's own byte order.

// Replaces the key's value with the whole array; false when the store could not write it.
bool SetIntArray(PreferenceStore& store, std::string_view key, std::span<const std::int32_t> values);

// An absent key gives `defaultLength` copies of `defaultValue` and stores nothing. A record of
// the wrong length or tag (or not Base64 at all) is logged and read as an empty array.
std::vector<std::int32_t> GetIntArray(const PreferenceStore& store, std::string_view key,
                                      std::int32_t defaultValue, int defaultLength);

// Replaces the key's value with `merge` of the array the file holds now (read as GetIntArray
// reads it), in one transaction; false when the store could not write it. `merge` may run again
// later against what another copy kept, so it must be pure and own what it uses.
using IntArrayMerge = std::function<std::vector<std::int32_t>(std::vector<std::int32_t> stored)>;
bool MergeIntArray(PreferenceStore& store, std::string_view key, std::int32_t defaultValue, int defaultLength,
                   const IntArrayMerge& merge);

}  // namespace tf
