/*
 * Stores linked GL programs as files named by a hash of the driver's strings and both shader
 * sources, so a change in any of these leads to another file name. The constructor queries the GL,
 * so a context must be current by then. Load checks a file's header, length and checksum before
 * the driver sees its bytes, and deletes a file that fails; Save writes one in the same layout. In
 * a WebGL build both do nothing.
 */
#include "platform/sdl/program_cache.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <unistd.h>

#include "platform/sdl/gl_api.h"

namespace tf {
namespace {

// FNV-1a. Passing an earlier result as `seed` continues that hash, as if the pieces were one
// string.
std::uint64_t Fnv(std::string_view bytes, std::uint64_t seed = 0xCBF29CE484222325ull) {
    for (unsigned char c : bytes) seed = (seed ^ c) * 0x100000001B3ull;
    return seed;
}

}  // namespace

std::uint64_t ProgramCache::Checksum(std::string_view driverBytes) { return Fnv(driverBytes); }

std::filesystem::path ProgramCache::FileFor(std::string_view vertex, std::string_view fragment) const {
    // The newline between the sources keeps ("ab", "c") and ("a", "bc") from sharing a key.
    const std::uint64_t key = Fnv(fragment, Fnv("\n", Fnv(vertex, driver_)));
    return folder_ / fmt::format("{:016x}.bin", key);
}

#if defined(__EMSCRIPTEN__)

// WebGL hands out no program binaries: every program is compiled.
ProgramCache::ProgramCache(std::filesystem::path folder) : folder_(std::move(folder)) {}
bool ProgramCache::Load(unsigned int, std::string_view, std::string_view) const { return false; }
void ProgramCache::Save(unsigned int, std::string_view, std::string_view) const {}

#else

namespace {

constexpr char kMagic[4] = {'T', 'F', 'P', 'B'};
// Must change whenever Header does, so that files of the earlier layout are refused.
constexpr std::uint32_t kLayout = 1;
// Larger than any program the game links; a bigger file is not one of ours.
constexpr std::uint32_t kMaxBinary = 8u << 20;

// What precedes the driver's bytes in a file.
struct Header {
    // The struct is written as it lies in memory: four 4-byte fields, then the checksum at offset
    // 16.
    char magic[4];
    std::uint32_t layout;
    std::uint32_t format;
    std::uint32_t length;
    std::uint64_t checksum;  // of the driver's bytes
};

// glGetString gives null on an error, and a string_view must not be built from that.
std::string_view GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? std::string_view(text) : std::string_view();
}

// The header and the driver's bytes of a whole, undamaged file of ours.
bool ReadFile(const std::filesystem::path& file, Header& header, std::vector<char>& binary) {
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return false;
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.layout != kLayout) return false;
    // Checked before the resize, so a damaged length cannot demand gigabytes of memory.
    if (header.length == 0 || header.length > kMaxBinary) return false;
    binary.resize(header.length);
    if (!in.read(binary.data(), header.length)) return false;
    // Bytes left after the stated length also mark the file as damaged.
    if (in.peek() != std::ifstream::traits_type::eof()) return false;
    return ProgramCache::Checksum(std::string_view(binary.data(), binary.size())) == header.checksum;
}

// A damaged file, or one from a driver that has changed since: the program is compiled again
// and the file replaced.
void Drop(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

}  // namespace

ProgramCache::ProgramCache(std::filesystem::path folder) : folder_(std::move(folder)) {
    GLint formats = 0;
    // `formats` stays 0 when the GL does not know this query, which leaves the cache off.
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    enabled_ = !folder_.empty() && formats > 0;
    for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION}) {
        driver_ = Fnv(GlString(name), Fnv("\n", driver_));
    }
}

bool ProgramCache::Load(unsigned int program, std::string_view vertex, std::string_view fragment) const {
    if (!enabled_) return false;
    const std::filesystem::path file = FileFor(vertex, fragment);
    Header header{};
    std::vector<char> binary;
    if (!ReadFile(file, header, binary)) {
        Drop(file);
        return false;
    }
    glProgramBinary(program, header.format, binary.data(), static_cast<GLsizei>(binary.size()));
    // The driver may refuse a binary even if its bytes are intact; that shows only in the link
    // status.
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return true;
    Drop(file);
    return false;
}

void ProgramCache::Save(unsigned int program, std::string_view vertex, std::string_view fragment) const {
    if (!enabled_) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // The same limit as in ReadFile, so no file is written that a later Load would refuse for its
    // size.
    if (length <= 0 || static_cast<std::uint32_t>(length) > kMaxBinary) return;
    std::vector<char> binary(static_cast<std::size_t>(length));
    GLenum format = 0;
    // `length` now becomes the number of bytes really written, and the buffer is cut to it before
    // the checksum is taken.
    glGetProgramBinary(program, length, &length, &format, binary.data());
    if (length <= 0) return;
    binary.resize(static_cast<std::size_t>(length));
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.layout = kLayout;
    header.format = format;
    header.length = static_cast<std::uint32_t>(length);
    header.checksum = Fnv(std::string_view(binary.data(), binary.size()));

    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) return;
    // Written aside and renamed, so a game started meanwhile never reads half a file.
    const std::filesystem::path file = FileFor(vertex, fragment);
    std::filesystem::path partial = file;
    // The process id keeps two running games from writing to the same partial file.
    partial += fmt::format(".{}.part", static_cast<long>(getpid()));
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(binary.data(), static_cast<std::streamsize>(binary.size()));
        // Flushing brings out a failed open or a full disk while the finished file is still
        // untouched.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(partial, error);
            return;
        }
    }
    std::filesystem::rename(partial, file, error);
    if (error) std::filesystem::remove(partial, error);
}

#endif

}  // namespace tf
