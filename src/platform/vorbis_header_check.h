#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tf {

// Checks the comment and set-up headers of an Ogg Vorbis stream before the decoder library reads
// them. The library sizes its copies of the comments from the declared lengths without checking
// them, and a length that overflows makes it write through a null pointer. It builds each
// codebook of the set-up header at a cost of its declared entries times dimensions, so a few
// bytes could hold it for seconds: the codebooks are bounded far above what encoders write.
// Empty when the stream may be opened, else the reason; what this cannot follow is left to the
// decoder, which refuses it itself.
std::string CheckVorbisHeaders(std::span<const std::uint8_t> file);

}  // namespace tf
