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

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/sdl/gl_api.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/program_cache.h"
#include "services/temp_folder.h"
#include "support/gl_window.h"
#include "support/programs.h"
#include "support/quiet_log.h"

namespace tf {
namespace {

constexpr int kSide = 16;

// One triangle that covers the screen without a vertex buffer. IDs 0, 1 and 2 give corners (0,0),
// (2,0) and (0,2), so positions (-1,-1), (3,-1) and (-1,3), which enclose the whole clip square.
// There is no #version line, since the text is only a body: Full() puts the header in front.
constexpr const char* kVertex = R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With the colour Fill() sets, (1, 0.5, 0.25), this gives (0.5, 0.5, 0.25) and the other fragment
// shader (1, 0.25, 0), so one pixel tells which program drew.
constexpr const char* kFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = uColor * vec4(0.5, 1.0, 1.0, 1.0);
}
)";

// Another program of the same vertex shader: only its fragment shader, and so its colour, differs.
constexpr const char* kOtherFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = uColor * vec4(1.0, 0.5, 0.0, 1.0);
}
)";

// The middle pixel after the program fills the screen with a colour.
std::vector<unsigned char> Fill(GlProgram& program) {
    // A core profile draws nothing without a bound vertex array, even for a shader that reads no
    // attributes.
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    // Opaque black, so a program that draws nothing leaves 0, 0, 0, 255, the value the first test
    // rules out.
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

// The cache is asked by whole sources while Build() is given bodies. The false here is the same as
// the one the tests pass to Build(), so that FileFor() names the file Build() keeps.
std::string Full(const char* body) { return ShaderHeader(false) + body; }

std::vector<char> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary and closes at the end of the statement, so the bytes are in the file
// before the next line reads it. A failed write is not reported.
void WriteBytes(const std::filesystem::path& file, const std::vector<char>& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The file's driver bytes follow a 40-byte header whose last 8 bytes are their checksum:
// an edit there with the checksum made to fit again is a file only the driver can refuse.
constexpr std::size_t kHeaderBytes = 40;
// Where the header records the driver that linked the program.
constexpr std::size_t kDriverAt = 16;
// Takes the bytes after the header, lets edit change them, and puts them back with a new checksum
// at bytes 32 to 39. The file must hold at least 40 bytes, or the first copy starts past its end.
void EditDriverBytes(std::vector<char>& file, const std::function<void(std::vector<char>&)>& edit) {
    std::vector<char> driver(file.begin() + kHeaderBytes, file.end());
    edit(driver);
    const std::uint64_t checksum = ProgramCache::Checksum(std::string_view(driver.data(), driver.size()));
    file.resize(kHeaderBytes);
    std::memcpy(file.data() + kHeaderBytes - sizeof checksum, &checksum, sizeof checksum);
    file.insert(file.end(), driver.begin(), driver.end());
}

// Sorted, because the directory iterator gives entries in no fixed order. The folder has to exist,
// or the iterator throws.
std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ProgramCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !test::OnPath("xvfb-run")) GTEST_SKIP() << "no display and xvfb-run is not installed";
    }
    // Without a display the test runs again under a virtual X server (Mesa's software renderer);
    // true when that run is over.
    static bool RanUnderVirtualDisplay() {
        // With a display the test goes on in this process. The run started below has DISPLAY set
        // by xvfb-run, so it stops here and does not start another.
        if (std::getenv("DISPLAY")) return false;
        // The filter names the running test, so the second run holds that test alone. The fixture
        // name is written out, so it has to match the class.
        test::RunUnderVirtualDisplay(std::string("ProgramCacheTest.") +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        return true;
    }
};

TEST_F(ProgramCacheTest, AProgramLinkedOnceIsLoadedAtTheNextStartAndADamagedFileIsCompiledAgain) {
    if (RanUnderVirtualDisplay()) return;
    // Declared before the programs, so they are destroyed while the context still exists.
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

    // Load() is called on a bare program, because Build() would compile on a miss and hide which
    // way was taken.
    const GLuint loaded = glCreateProgram();
    EXPECT_TRUE(cache.Load(loaded, Full(kVertex), Full(kFragment))) << "the next start loads it";
    glDeleteProgram(loaded);
    GlProgram again;
    ASSERT_TRUE(again.Build(kVertex, kFragment, false, &error, &cache)) << error;
    EXPECT_EQ(Fill(again), expected) << "a loaded program draws as the compiled one";

    // Of these, only the last makes the checksum fit again, so that one reaches the driver and the
    // driver's refusal has to be handled.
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
             EditDriverBytes(f, [](std::vector<char>& driver) { driver.assign(driver.size(), '\x42'); });
         }},
    };
    for (const auto& [damage, apply] : damages) {
        SCOPED_TRACE(damage);
        std::vector<char> bytes = kept;
        apply(bytes);
        WriteBytes(file, bytes);
        const GLuint program = glCreateProgram();
        EXPECT_FALSE(cache.Load(program, Full(kVertex), Full(kFragment)));
        glDeleteProgram(program);
        EXPECT_FALSE(std::filesystem::exists(file)) << "a file that cannot be used goes";
        // The Load() above removed the file, so the damage is written again for Build() to meet.
        WriteBytes(file, bytes);
        GlProgram rebuilt;
        ASSERT_TRUE(rebuilt.Build(kVertex, kFragment, false, &error, &cache)) << error;
        EXPECT_EQ(Fill(rebuilt), expected) << "compiled again";
        // This needs a driver that hands out the same bytes each time it links these sources.
        EXPECT_EQ(ReadBytes(file), kept) << "and kept again";
    }
    // A binary the driver refuses must not leave a GL error waiting for an unrelated later check.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A file kept for one program and put under another's name (or linked by another driver) is
// never given to the driver as this program: the file says which program and driver it is of.
TEST_F(ProgramCacheTest, AFileOfAnotherProgramOrDriverIsNotLoadedAndIsReplaced) {
    if (RanUnderVirtualDisplay()) return;
    const test::GlWindow gl(kSide);
    ASSERT_NE(gl.context, nullptr) << SDL_GetError();
    test::TempFolder folder("twinflip-programs");
    const ProgramCache cache(folder.path() / "programs");
    if (!cache.enabled()) GTEST_SKIP() << "this GL hands out no program binaries";
    EXPECT_NE(cache.FileFor(Full(kVertex), Full(kFragment)), cache.FileFor(Full(kVertex), Full(kOtherFragment)))
        << "the name tells programs of one vertex shader apart";
    EXPECT_NE(ProgramCache::SourcesKey(Full(kVertex), Full(kFragment)),
              ProgramCache::SourcesKey(Full(kVertex), Full(kOtherFragment)));

    std::string error;
    GlProgram first;
    ASSERT_TRUE(first.Build(kVertex, kFragment, false, &error, &cache)) << error;
    const std::vector<unsigned char> firstColour = Fill(first);
    const std::vector<char> firstFile = ReadBytes(cache.FileFor(Full(kVertex), Full(kFragment)));
    GlProgram other;
    ASSERT_TRUE(other.Build(kVertex, kOtherFragment, false, &error, &cache)) << error;
    const std::vector<unsigned char> otherColour = Fill(other);
    // With equal colours the Fill() checks below could not tell the two programs apart.
    ASSERT_NE(firstColour, otherColour);

    // The first file is whole and its checksum fits; only the program it names in its header can
    // give it away.
    const struct {
        const char* name;
        const char* fragment;  // the program whose file is replaced
        std::function<std::vector<char>()> bytes;
    } cases[] = {
        {"another program's file under this one's name", kOtherFragment, [&] { return firstFile; }},
        {"a file from another driver", kFragment, [&] {
             std::vector<char> bytes = firstFile;
             // Byte 16 lies in the header, which the checksum of the driver bytes does not cover,
             // so the checksum still fits.
             bytes[kDriverAt] ^= 0x01;
             return bytes;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new log each round; the count below is taken before Build() meets the file again and
        // can add its own line.
        const test::QuietLog quiet;
        const std::filesystem::path file = cache.FileFor(Full(kVertex), Full(c.fragment));
        WriteBytes(file, c.bytes());
        const GLuint program = glCreateProgram();
        EXPECT_FALSE(cache.Load(program, Full(kVertex), Full(c.fragment))) << "not loaded as this program";
        glDeleteProgram(program);
        EXPECT_EQ(Log::Entries().size(), 1u) << "one line in the log";
        EXPECT_FALSE(std::filesystem::exists(file));
        WriteBytes(file, c.bytes());
        GlProgram rebuilt;
        ASSERT_TRUE(rebuilt.Build(kVertex, c.fragment, false, &error, &cache)) << error;
        // This compares pointers, which works because the cases hold the constants themselves.
        EXPECT_EQ(Fill(rebuilt), c.fragment == kFragment ? firstColour : otherColour) << "compiled from its own shaders";
        // A second Build() comes upon the file the first one kept. The wrong colour here would
        // mean the foreign file had survived or been kept under this name.
        GlProgram loaded;
        ASSERT_TRUE(loaded.Build(kVertex, c.fragment, false, &error, &cache)) << error;
        EXPECT_EQ(Fill(loaded), c.fragment == kFragment ? firstColour : otherColour) << "the replaced file is its own";
    }
}

// Whatever stands where a kept file should be, a start neither waits on it nor fails: a pipe
// would keep the window waiting for a writer that never comes.
TEST_F(ProgramCacheTest, APipeAFolderOrALinkInPlaceOfAFileIsNotRead) {
    if (RanUnderVirtualDisplay()) return;
    const test::GlWindow gl(kSide);
    ASSERT_NE(gl.context, nullptr) << SDL_GetError();
    test::TempFolder folder("twinflip-programs");
    const ProgramCache cache(folder.path() / "programs");
    if (!cache.enabled()) GTEST_SKIP() << "this GL hands out no program binaries";
    std::filesystem::create_directories(folder.path() / "programs");
    const std::filesystem::path file = cache.FileFor(Full(kVertex), Full(kFragment));
    const std::filesystem::path pipe = folder.path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    const struct {
        const char* name;
        // An ASSERT inside one of these returns from the lambda only, not from the test.
        std::function<void()> put;
        // False for the folder: it holds another folder, so it can neither be removed by a plain
        // remove nor replaced by a rename, and the program is compiled without being kept.
        bool replaced;  // a file can be kept in its place
    } cases[] = {
        {"a pipe", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, true},
        {"a link to a pipe", [&] { std::filesystem::create_symlink(pipe, file); }, true},
        {"a folder", [&] { std::filesystem::create_directories(file / "inside"); }, false},
    };
    std::string error;
    GlProgram compiled;
    ASSERT_TRUE(compiled.Build(kVertex, kFragment, false, nullptr, nullptr));
    const std::vector<unsigned char> expected = Fill(compiled);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the last round's entry, folders included; for a link it removes the link and not
        // its target.
        std::filesystem::remove_all(file);
        c.put();
        const GLuint program = glCreateProgram();
        // Opening a pipe for reading normally waits for a writer, so a Load() that opened it that
        // way would hang the test here.
        EXPECT_FALSE(cache.Load(program, Full(kVertex), Full(kFragment)));
        glDeleteProgram(program);
        GlProgram built;
        ASSERT_TRUE(built.Build(kVertex, kFragment, false, &error, &cache)) << error;
        EXPECT_EQ(Fill(built), expected);
        // symlink_status looks at the entry itself: a link left standing would not count as a
        // regular file, whatever it points to.
        EXPECT_EQ(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)), c.replaced);
        if (!c.replaced) continue;
        const GLuint again = glCreateProgram();
        EXPECT_TRUE(cache.Load(again, Full(kVertex), Full(kFragment))) << "the program kept in its place loads";
        glDeleteProgram(again);
    }
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(pipe))) << "nothing outside the folder is touched";
}

// A start that dies while the driver takes a kept program (as a driver did on a damaged file
// whose checksum fit) must not make every later start die the same way.
TEST_F(ProgramCacheTest, ADeathWhileTheDriverTakesAKeptProgramTurnsTheCacheOffForOneStart) {
    if (RanUnderVirtualDisplay()) return;
    const test::GlWindow gl(kSide);
    ASSERT_NE(gl.context, nullptr) << SDL_GetError();
    test::TempFolder folder("twinflip-programs");
    const std::filesystem::path programs = folder.path() / "programs";
    std::string error;
    {
        const ProgramCache first(programs);
        if (!first.enabled()) GTEST_SKIP() << "this GL hands out no program binaries";
        GlProgram a, b;
        ASSERT_TRUE(a.Build(kVertex, kFragment, false, &error, &first)) << error;
        ASSERT_TRUE(b.Build(kVertex, kOtherFragment, false, &error, &first)) << error;
    }
    const std::vector<std::string> kept = FileNames(programs);
    ASSERT_EQ(kept.size(), 2u);

    // A start whose driver dies inside the call; the child touches no GL before it dies.
    const ProgramCache dying(programs, [](unsigned int, unsigned int, const void*, int) { raise(SIGKILL); });
    const GLuint program = glCreateProgram();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Runs through the cache's own steps up to the driver call, which here kills the process.
        // SIGKILL cannot be caught, so no cleanup runs, as in a real crash.
        dying.Load(program, Full(kVertex), Full(kFragment));
        // Reached only if Load() came back. _exit skips the test framework and destructors in the
        // child, and the normal exit then fails the parent's check for SIGKILL.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "died inside the driver's call";
    glDeleteProgram(program);
    // Two programs and the mark made before the driver call.
    EXPECT_EQ(FileNames(programs).size(), 3u) << "the death left its mark";

    {
        const test::QuietLog quiet;
        const ProgramCache next(programs);
        EXPECT_FALSE(next.enabled()) << "the start after it uses no kept program";
        EXPECT_EQ(Log::Entries().size(), 1u) << "and says so once";
        EXPECT_TRUE(FileNames(programs).empty()) << "the suspect files and the mark are gone";
        GlProgram compiled;
        ASSERT_TRUE(compiled.Build(kVertex, kFragment, false, &error, &next)) << error;
        EXPECT_TRUE(FileNames(programs).empty()) << "and it keeps none";
    }
    {
        const test::QuietLog quiet;
        const ProgramCache after(programs);
        EXPECT_TRUE(after.enabled()) << "the start after that keeps programs again";
        EXPECT_TRUE(Log::Entries().empty());
        GlProgram compiled;
        ASSERT_TRUE(compiled.Build(kVertex, kFragment, false, &error, &after)) << error;
        const GLuint loaded = glCreateProgram();
        EXPECT_TRUE(after.Load(loaded, Full(kVertex), Full(kFragment)));
        glDeleteProgram(loaded);
    }

    // A mark another running copy holds right now is its load under way, not a death.
    const std::filesystem::path mark = programs / "loading-1.mark";
    const int held = open(mark.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    // flock belongs to the open file, so this lock stands against another open of the mark even
    // within one process, and the test can play the other copy. The system drops such a lock when
    // its holder dies, which is what sets a live mark apart from a dead one.
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    {
        const test::QuietLog quiet;
        const ProgramCache beside(programs);
        EXPECT_TRUE(beside.enabled());
        EXPECT_TRUE(Log::Entries().empty());
        EXPECT_EQ(FileNames(programs).size(), 2u) << "the kept program and the other copy's mark stay";
    }
    close(held);
}

}  // namespace
}  // namespace tf
