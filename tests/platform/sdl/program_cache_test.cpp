// Programs kept between starts, on a real GL context. Without a display the test runs itself
// again under a virtual X server (Mesa's software renderer).
#define GL_GLEXT_PROTOTYPES 1  // the test calls the GL 3.3 entry points the backend links

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/gl_api.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/program_cache.h"
#include "services/temp_folder.h"
#include "support/gl_window.h"
#include "support/programs.h"

namespace tf {
namespace {

constexpr int kSide = 16;

// Needs no vertex buffer: ids 0, 1 and 2 give corners (0,0), (2,0) and (0,2), which become
// (-1,-1), (3,-1) and (-1,3) in clip space. That one triangle covers the whole window.
constexpr const char* kVertex = R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Red is halved here, so the pixel read back depends on both the uniform and the shader's own
// code.
constexpr const char* kFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = uColor * vec4(0.5, 1.0, 1.0, 1.0);
}
)";

// The middle pixel after the program fills the screen with a colour.
std::vector<unsigned char> Fill(GlProgram& program) {
    // A core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes.
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    program.Use();
    glUniform4f(program.Uniform("uColor"), 1.0f, 0.5f, 0.25f, 1.0f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    std::vector<unsigned char> rgba(4);
    glReadPixels(kSide / 2, kSide / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glDeleteVertexArrays(1, &vao);
    return rgba;
}

// The cache is keyed by the full source, header included, while Build takes the bare bodies. The
// test must add the same header to find the file that Build wrote.
std::string Full(const char* body) { return ShaderHeader(false) + body; }

std::vector<char> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::vector<char>& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // cache then reads complete bytes.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The file's driver bytes follow a 24-byte header whose last 8 bytes are their checksum:
// an edit there with the checksum made to fit again is a file only the driver can refuse.
constexpr std::size_t kHeaderBytes = 24;
void EditDriverBytes(std::vector<char>& file, const std::function<void(std::vector<char>&)>& edit) {
    std::vector<char> driver(file.begin() + kHeaderBytes, file.end());
    edit(driver);
    const std::uint64_t checksum = ProgramCache::Checksum(std::string_view(driver.data(), driver.size()));
    // Cutting back to the header first lets an edit change the length of the driver bytes. The
    // checksum then goes into bytes 16 to 23, the header's last eight.
    file.resize(kHeaderBytes);
    std::memcpy(file.data() + kHeaderBytes - sizeof checksum, &checksum, sizeof checksum);
    file.insert(file.end(), driver.begin(), driver.end());
}

TEST(ProgramCacheTest, AProgramLinkedOnceIsLoadedAtTheNextStartAndADamagedFileIsCompiledAgain) {
    if (!std::getenv("DISPLAY")) {
        if (!test::OnPath("xvfb-run")) GTEST_SKIP() << "no display and xvfb-run is not installed";
        // The child run does the real work on its own display, so this process returns without
        // touching GL.
        test::RunUnderVirtualDisplay("ProgramCacheTest.*");
        return;
    }
    // Declared before the programs so that it is destroyed after them, as locals go in reverse
    // order.
    const test::GlWindow gl(kSide);
    ASSERT_NE(gl.context, nullptr) << SDL_GetError();
    test::TempFolder folder("twinflip-programs");
    const ProgramCache cache(folder.path() / "programs");
    if (!cache.enabled()) GTEST_SKIP() << "this GL hands out no program binaries";
    const std::filesystem::path file = cache.FileFor(Full(kVertex), Full(kFragment));

    std::string error;
    GlProgram compiled;
    ASSERT_TRUE(compiled.Build(kVertex, kFragment, false, &error, &cache)) << error;
    ASSERT_TRUE(std::filesystem::exists(file)) << "kept after linking";
    const std::vector<unsigned char> expected = Fill(compiled);
    EXPECT_NE(expected, (std::vector<unsigned char>{0, 0, 0, 255})) << "the program drew";
    const std::vector<char> kept = ReadBytes(file);

    const GLuint loaded = glCreateProgram();
    // Load is called directly because Build would compile when loading fails, and so hide a miss.
    EXPECT_TRUE(cache.Load(loaded, Full(kVertex), Full(kFragment))) << "the next start loads it";
    glDeleteProgram(loaded);
    GlProgram again;
    ASSERT_TRUE(again.Build(kVertex, kFragment, false, &error, &cache)) << error;
    EXPECT_EQ(Fill(again), expected) << "a loaded program draws as the compiled one";

    const struct {
        const char* damage;
        std::function<void(std::vector<char>&)> apply;
    } damages[] = {
        {"cut short", [](std::vector<char>& f) { f.erase(f.end() - std::min<std::ptrdiff_t>(7, std::ssize(f)), f.end()); }},
        {"bytes past its end", [](std::vector<char>& f) { f.push_back('x'); }},
        {"a flipped byte", [](std::vector<char>& f) { f[f.size() / 2] ^= 0x5A; }},
        {"not ours", [](std::vector<char>& f) { f[0] = 'X'; }},
        {"only the header", [](std::vector<char>& f) { f.resize(kHeaderBytes); }},
        {"bytes the driver refuses", [](std::vector<char>& f) {
             // Length and checksum still fit after this edit, so the cache's own checks pass and
             // the refusal has to come from the driver.
             EditDriverBytes(f, [](std::vector<char>& driver) { driver.assign(driver.size(), '\x42'); });
         }},
    };
    for (const auto& [damage, apply] : damages) {
        SCOPED_TRACE(damage);
        // Starts from the good bytes each time, so one kind of damage does not carry over into the
        // next.
        std::vector<char> bytes = kept;
        apply(bytes);
        WriteBytes(file, bytes);
        const GLuint program = glCreateProgram();
        EXPECT_FALSE(cache.Load(program, Full(kVertex), Full(kFragment)));
        glDeleteProgram(program);
        EXPECT_FALSE(std::filesystem::exists(file)) << "a file that cannot be used goes";
        // The failed Load has just removed the file, so the damage is written again to let Build
        // meet it too.
        WriteBytes(file, bytes);
        GlProgram rebuilt;
        ASSERT_TRUE(rebuilt.Build(kVertex, kFragment, false, &error, &cache)) << error;
        EXPECT_EQ(Fill(rebuilt), expected) << "compiled again";
        // Byte equality relies on the driver giving the same binary whenever it links the same
        // sources.
        EXPECT_EQ(ReadBytes(file), kept) << "and kept again";
    }
    // A refused binary can raise a GL error, and none may be left for later callers to find.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace tf
