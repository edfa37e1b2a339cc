#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace tf {

class ProgramCache;

// A linked GL shader program. Sources are written to the GLES 3.0 subset; only the first line,
// the version header, differs between desktop GL 3.3 core and GLES.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // False with the compiler's or linker's message in `error`. With a cache, a program linked
    // at an earlier start is loaded instead of compiled, and a compiled one is kept for the next.
    bool Build(std::string_view vertexBody, std::string_view fragmentBody, bool gles, std::string* error,
               const ProgramCache* cache = nullptr);
    void Use() const;
    // -1 for a uniform the program does not have (the GL ignores such a location).
    int Uniform(const char* name);
    unsigned int id() const { return id_; }

private:
    unsigned int id_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

// The version header and default precision for a shader of either GL flavour.
std::string ShaderHeader(bool gles);

}  // namespace tf
