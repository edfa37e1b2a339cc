#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace tf {

// Linked shader programs kept on disk as the driver's own binaries, so a later start loads them
// instead of compiling: a software GL spends several megabytes and milliseconds on its shader
// compiler the first time any shader is compiled in a process. A file that is missing, damaged,
// from another driver or of another program is ignored (and replaced after the program is
// compiled again); only regular files are read. A start that died while the driver took a kept
// program leaves a mark, and the start after it neither loads nor keeps any.
class ProgramCache {
public:
    // How a kept program's bytes reach the driver: glProgramBinary, unless a test stands in.
    using TakeBinary = std::function<void(unsigned int program, unsigned int format, const void* bytes, int length)>;

    // No folder: nothing is kept, every program is compiled.
    explicit ProgramCache(std::filesystem::path folder, TakeBinary takeBinary = {});

    // True when the GL of the current context can hand programs out and take them back, and no
    // earlier start died taking one.
    bool enabled() const { return enabled_; }

    // Fills `program` (created, nothing attached) from the file for these sources; false when
    // there is none usable, and then the program must be compiled.
    bool Load(unsigned int program, std::string_view vertex, std::string_view fragment) const;
    // Keeps a just-linked program for the next start; faults only cost the next start its speed.
    void Save(unsigned int program, std::string_view vertex, std::string_view fragment) const;

    // The file that holds a program of these sources, for this GL.
    std::filesystem::path FileFor(std::string_view vertex, std::string_view fragment) const;
    // What a file records of the driver's bytes it holds, to know them undamaged.
    static std::uint64_t Checksum(std::string_view driverBytes);
    // What a file records of the two sources it was linked from, to know it is this program's.
    static std::uint64_t SourcesKey(std::string_view vertex, std::string_view fragment);

private:
    bool RecoverFromACrash();
    bool TakeMarked(unsigned int program, unsigned int format, const void* bytes, int length) const;

    std::filesystem::path folder_;
    TakeBinary takeBinary_;
    std::uint64_t driver_ = 0;  // the vendor, renderer and version strings, hashed
    bool enabled_ = false;
};

}  // namespace tf
