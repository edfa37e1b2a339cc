#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tf {

// Checks the comment header of an Ogg Vorbis stream before the decoder library reads it: the
// library sizes its copies from the declared lengths without checking them, and a length that
// overflows makes it write through a null pointer. Empty when the stream may be opened, else
// the reason; what this cannot follow is left to the decoder, which refuses it itself.
std::string CheckVorbisHeaders(std::span<const std::uint8_t> file);

}  // namespace tf
