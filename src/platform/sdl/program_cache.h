#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace tf {

// Linked shader programs kept on disk as the driver's own binaries, so a later start loads them
// instead of compiling: a software GL spends several megabytes and milliseconds on its shader
// compiler the first time any shader is compiled in a process. A file that is missing, damaged
// or from another driver is ignored (and replaced after the program is compiled again).
class ProgramCache {
public:
    // No folder: nothing is kept, every program is compiled.
    explicit ProgramCache(std::filesystem::path folder);

    // True when the GL of the current context can hand programs out and take them back.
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

private:
    std::filesystem::path folder_;
    std::uint64_t driver_ = 0;  // the vendor, renderer and version strings, hashed
    bool enabled_ = false;
};

}  // namespace tf
