/*
 * Builds a GL program from two shader bodies and looks up its uniforms. Build puts the same
 * version header before both bodies, tries the program cache with the full sources, and compiles
 * and links only when that fails. After a failed build id_ is 0, so the destructor has nothing to
 * delete.
 */
#include "platform/sdl/gl_program.h"

#include <vector>

#include "platform/sdl/gl_api.h"
#include "platform/sdl/program_cache.h"

namespace tf {
namespace {

GLuint Compile(GLenum kind, const std::string& source, std::string* error) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    if (error) *error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::string ShaderHeader(bool gles) {
    // The version directive has to come first, so the bodies must not bring their own; GLES also
    // has no default float precision in fragment shaders.
    return gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(std::string_view vertexBody, std::string_view fragmentBody, bool gles, std::string* error,
                      const ProgramCache* cache) {
    const std::string header = ShaderHeader(gles);
    const std::string vertexSource = header + std::string(vertexBody);
    const std::string fragmentSource = header + std::string(fragmentBody);
    id_ = glCreateProgram();
    if (cache && cache->Load(id_, vertexSource, fragmentSource)) return true;
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    // Skipped after a vertex failure, which keeps that shader's message in error.
    GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        glDeleteProgram(id_);
        id_ = 0;
        return false;
    }
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
#if !defined(__EMSCRIPTEN__)
    // The hint only takes effect at the next link, so it has to be set before it.
    if (cache && cache->enabled()) glProgramParameteri(id_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#endif
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion here and go with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) {
        if (cache) cache->Save(id_, vertexSource, fragmentSource);
        return true;
    }
    char log[1024] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    if (error) *error = std::string("shader link: ") + log;
    glDeleteProgram(id_);
    id_ = 0;
    return false;
}

void GlProgram::Use() const { glUseProgram(id_); }

int GlProgram::Uniform(const char* name) {
    auto found = uniforms_.find(name);
    // A name the program lacks is remembered as -1, which glUniform calls ignore.
    if (found != uniforms_.end()) return found->second;
    const int location = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace tf
