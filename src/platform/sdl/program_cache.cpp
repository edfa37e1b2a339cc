#include "platform/sdl/program_cache.h"

#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/log.h"
#include "platform/sdl/gl_api.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

// FNV-1a. Passing an earlier result as `seed` continues that hash, as if the pieces were one
// string.
std::uint64_t Fnv(std::string_view bytes, std::uint64_t seed = 0xCBF29CE484222325ull) {
    for (unsigned char c : bytes) seed = (seed ^ c) * 0x100000001B3ull;
    return seed;
}

}  // namespace

std::uint64_t ProgramCache::Checksum(std::string_view driverBytes) { return Fnv(driverBytes); }

std::uint64_t ProgramCache::SourcesKey(std::string_view vertex, std::string_view fragment) {
    return Fnv(fragment, Fnv("\n", Fnv(vertex)));
}

fs::path ProgramCache::FileFor(std::string_view vertex, std::string_view fragment) const {
    const std::uint64_t key = Fnv(fragment, Fnv("\n", Fnv(vertex, driver_)));
    return folder_ / fmt::format("{:016x}.bin", key);
}

#if defined(__EMSCRIPTEN__)

// WebGL hands out no program binaries: every program is compiled.
ProgramCache::ProgramCache(fs::path folder, TakeBinary) : folder_(std::move(folder)) {}
bool ProgramCache::Load(unsigned int, std::string_view, std::string_view) const { return false; }
void ProgramCache::Save(unsigned int, std::string_view, std::string_view) const {}

#else

namespace {

constexpr char kMagic[4] = {'T', 'F', 'P', 'B'};
constexpr std::uint32_t kLayout = 2;
// Larger than any program the game links; a bigger file is not one of ours.
constexpr std::uint32_t kMaxBinary = 8u << 20;
constexpr std::string_view kMarkPrefix = "loading-";
constexpr std::string_view kMarkSuffix = ".mark";

// What precedes the driver's bytes in a file.
struct Header {
    char magic[4];
    std::uint32_t layout;
    std::uint64_t sources;  // SourcesKey of the program's two shaders
    std::uint64_t driver;   // the driver that linked it
    std::uint32_t format;
    std::uint32_t length;
    std::uint64_t checksum;  // of the driver's bytes
};
static_assert(sizeof(Header) == 40, "the header is written as it lies in memory");

enum class Kept { None, Damaged, Usable };

// glGetString gives null on an error, and a string_view must not be built from that.
std::string_view GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? std::string_view(text) : std::string_view();
}

// A descriptor for reading, only of a regular file: a pipe, a device, a folder or a link put in
// its place is never opened, so it cannot keep the window waiting.
int OpenRegular(const fs::path& file) {
    std::error_code error;
    if (fs::symlink_status(file, error).type() != fs::file_type::regular) return -1;
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
    if (fd >= 0) close(fd);
    return -1;
}

bool WriteAll(int fd, const void* from, std::size_t length) {
    const auto* at = static_cast<const char*>(from);
    while (length > 0) {
        const ssize_t put = write(fd, at, length);
        if (put <= 0) return false;
        at += put;
        length -= static_cast<std::size_t>(put);
    }
    return true;
}

bool ReadAll(int fd, void* into, std::size_t length) {
    auto* at = static_cast<char*>(into);
    while (length > 0) {
        const ssize_t got = read(fd, at, length);
        if (got <= 0) return false;
        at += got;
        length -= static_cast<std::size_t>(got);
    }
    return true;
}

// The header and the driver's bytes of a whole, undamaged file of ours.
Kept ReadFile(int fd, Header& header, std::vector<char>& binary) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || !ReadAll(fd, &header, sizeof header)) return Kept::Damaged;
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.layout != kLayout) return Kept::Damaged;
    if (header.length == 0 || header.length > kMaxBinary) return Kept::Damaged;
    if (static_cast<std::uint64_t>(info.st_size) != sizeof header + header.length) return Kept::Damaged;
    binary.resize(header.length);
    if (!ReadAll(fd, binary.data(), binary.size())) return Kept::Damaged;
    const bool whole = ProgramCache::Checksum(std::string_view(binary.data(), binary.size())) == header.checksum;
    return whole ? Kept::Usable : Kept::Damaged;
}

Kept ReadKept(const fs::path& file, Header& header, std::vector<char>& binary) {
    const int fd = OpenRegular(file);
    if (fd < 0) return Kept::None;
    const Kept kept = ReadFile(fd, header, binary);
    close(fd);
    return kept;
}

// A damaged file, or one from a driver that has changed since: the program is compiled again
// and the file replaced.
void Drop(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        files.push_back(it->path());
    }
    return files;
}

bool IsMark(const fs::path& file) {
    const std::string name = file.filename().string();
    return name.size() > kMarkPrefix.size() + kMarkSuffix.size() && name.starts_with(kMarkPrefix) &&
           name.ends_with(kMarkSuffix);
}

// A mark no living start holds: the start that left it died while the driver took a program.
bool LeftByACrash(const fs::path& mark) {
    const int fd = OpenRegular(mark);
    if (fd < 0) return false;
    const bool unheld = flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (unheld) Drop(mark);
    close(fd);
    return unheld;
}

}  // namespace

ProgramCache::ProgramCache(fs::path folder, TakeBinary takeBinary)
    : folder_(std::move(folder)), takeBinary_(std::move(takeBinary)) {
    if (!takeBinary_) {
        takeBinary_ = [](unsigned int program, unsigned int format, const void* bytes, int length) {
            glProgramBinary(program, format, bytes, length);
        };
    }
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    enabled_ = !folder_.empty() && formats > 0 && !RecoverFromACrash();
    for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION}) {
        driver_ = Fnv(GlString(name), Fnv("\n", driver_));
    }
}

// Any kept program may be one the driver dies on, so all go, and this start keeps none: the
// start after it compiles and keeps them afresh.
bool ProgramCache::RecoverFromACrash() {
    bool crashed = false;
    for (const fs::path& file : FilesIn(folder_)) {
        if (IsMark(file) && LeftByACrash(file)) crashed = true;
    }
    if (!crashed) return false;
    std::error_code error;
    for (const fs::path& file : FilesIn(folder_)) {
        if (file.extension() == ".bin" && fs::symlink_status(file, error).type() == fs::file_type::regular) Drop(file);
    }
    Log::Warning("the graphics driver stopped the game while it loaded a kept shader program: none is loaded at "
                 "this start, and they are compiled again at the next");
    return true;
}

bool ProgramCache::Load(unsigned int program, std::string_view vertex, std::string_view fragment) const {
    if (!enabled_) return false;
    const fs::path file = FileFor(vertex, fragment);
    Header header{};
    std::vector<char> binary;
    const Kept kept = ReadKept(file, header, binary);
    if (kept == Kept::None) return false;
    if (kept == Kept::Usable && (header.sources != SourcesKey(vertex, fragment) || header.driver != driver_)) {
        Log::Warning(fmt::format("the kept shader program {} was linked from other shaders or by another driver: it "
                                 "is compiled again", file.filename().string()));
        Drop(file);
        return false;
    }
    if (kept == Kept::Usable &&
        TakeMarked(program, header.format, binary.data(), static_cast<int>(binary.size()))) {
        return true;
    }
    Drop(file);
    return false;
}

// The driver takes the bytes under a mark that only a death in the call leaves behind. The mark
// is locked before it takes its name, so no other start sees it unheld while this one lives.
bool ProgramCache::TakeMarked(unsigned int program, unsigned int format, const void* bytes, int length) const {
    const fs::path mark = folder_ / fmt::format("{}{}{}", kMarkPrefix, static_cast<long>(getpid()), kMarkSuffix);
    fs::path partial = mark;
    partial += ".part";
    const int fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX) != 0 || rename(partial.c_str(), mark.c_str()) != 0) {
        unlink(partial.c_str());
        close(fd);
        return false;
    }
    takeBinary_(program, format, bytes, length);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    unlink(mark.c_str());
    close(fd);
    return linked == GL_TRUE;
}

void ProgramCache::Save(unsigned int program, std::string_view vertex, std::string_view fragment) const {
    if (!enabled_) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<std::uint32_t>(length) > kMaxBinary) return;
    std::vector<char> binary(static_cast<std::size_t>(length));
    GLenum format = 0;
    glGetProgramBinary(program, length, &length, &format, binary.data());
    if (length <= 0) return;
    binary.resize(static_cast<std::size_t>(length));
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.layout = kLayout;
    header.sources = SourcesKey(vertex, fragment);
    header.driver = driver_;
    header.format = format;
    header.length = static_cast<std::uint32_t>(length);
    header.checksum = Fnv(std::string_view(binary.data(), binary.size()));

    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) return;
    // Written aside and renamed, so a game started meanwhile never reads half a file.
    const fs::path file = FileFor(vertex, fragment);
    fs::path partial = file;
    partial += fmt::format(".{}.part", static_cast<long>(getpid()));
    Drop(partial);
    // A new file, never a pipe or a link put under the name meanwhile.
    const int fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const bool written = WriteAll(fd, &header, sizeof header) && WriteAll(fd, binary.data(), binary.size());
    if (close(fd) != 0 || !written) {
        Drop(partial);
        return;
    }
    fs::rename(partial, file, error);
    if (error) Drop(partial);
}

#endif

}  // namespace tf
