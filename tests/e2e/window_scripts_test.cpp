// The real game in a window under a virtual X server (Mesa's software renderer, no sound
// device), played by the scripts of tests/e2e/scripts from a fresh preference store. A script
// passes when the game exits 0 (no GL error, every expectation met) and each of its screenshots
// shows something, differing from the one before it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "automation/script.h"
#include "services/temp_folder.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace tf {
namespace {

// Tries each folder between the colons: "/bin:/usr/bin" gives "/bin", then "/usr/bin", and the
// emptied rest ends the loop. It only asks whether the file exists, not whether it can be run. An
// unset PATH finds nothing.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    for (std::string rest = path ? path : ""; !rest.empty();) {
        const std::size_t colon = rest.find(':');
        if (std::filesystem::exists(std::filesystem::path(rest.substr(0, colon)) / program)) return true;
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    }
    return false;
}

// Runs `argv` in `folder` with `extraEnv` added, its output into `log`; the exit code, or -1.
int RunIn(const std::filesystem::path& folder, const std::vector<std::string>& argv,
          const std::vector<std::string>& extraEnv, const std::filesystem::path& log) {
    // These arrays hold pointers into the strings of `argv` and `extraEnv`, which must therefore
    // live until the spawn call has returned. The casts are there because posix_spawnp takes
    // pointers to non-const characters; it does not change the text. Both arrays must end in a
    // null pointer.
    std::vector<char*> args, env;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The child gets only the variables listed here, so the inherited ones, PATH among them, have
    // to be copied over.
    for (char** e = environ; *e; ++e) env.push_back(*e);
    for (const std::string& e : extraEnv) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries out these actions in the order they are added: it changes folder first, so
    // a relative log path would be resolved inside `folder`.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Standard error becomes a duplicate of the opened log and shares its file position, so the
    // two streams do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // Waits only if the spawn succeeded, as otherwise there is no child. A program ended by a
    // signal has no exit code and also gives -1, so a crash cannot pass for success.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as an empty string, with no other sign of the failure.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Three bytes per pixel, row after row without padding, so `rgb` holds width * height * 3 bytes.
struct Picture {
    std::vector<unsigned char> rgb;
    int width = 0;
    int height = 0;
};

// Asks for three channels whatever the file holds, so an alpha channel is dropped and pictures
// from different files can be compared byte by byte. The decoder's buffer is copied and then freed
// here; on failure there is nothing to free.
bool Load(const std::filesystem::path& png, Picture& picture) {
    int channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &picture.width, &picture.height, &channels, 3);
    if (!pixels) return false;
    picture.rgb.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * 3);
    stbi_image_free(pixels);
    return true;
}

// Compares each byte with the same channel of the first pixel: byte 7 with byte 1, since 7 % 3 is
// 1. A picture without pixels counts as one colour.
bool AllOneColour(const Picture& picture) {
    for (std::size_t i = 3; i < picture.rgb.size(); ++i) {
        if (picture.rgb[i] != picture.rgb[i % 3]) return false;
    }
    return true;
}

struct WindowScript {
    const char* file;  // under tests/e2e/scripts
    int seed;
};

void PrintTo(const WindowScript& s, std::ostream* os) { *os << s.file; }

class WindowScriptTest : public testing::TestWithParam<WindowScript> {};

TEST_P(WindowScriptTest, RunsToItsEndAndEveryScreenshotShowsSomethingNew) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::filesystem::path script = std::filesystem::path(TWINFLIP_E2E_SCRIPTS) / GetParam().file;
    // Parsed here as well as by the game, for two reasons: a syntax error is reported with its
    // line before anything starts, and the commands tell the checks below which screenshots to
    // expect.
    const ParsedScript parsed = ParseScript(ReadAll(script));
    ASSERT_FALSE(parsed.error) << script << ":" << parsed.error->line << ": " << parsed.error->message;

    // A new folder for each run gives the game an empty preference store and keeps screenshots of
    // other runs from being taken for this one's.
    test::TempFolder folder("twinflip-e2e");
    const std::filesystem::path log = folder.path() / "game.log";
    // The game starts in the temporary folder, so its relative screenshot paths end up there, and
    // a relative script or content path would be looked up there too. With -a, xvfb-run picks a
    // free display number, so several runs can go on at once.
    const int code = RunIn(folder.path(),
                           {"xvfb-run", "-a", "-s", "-screen 0 720x1280x24", TWINFLIP_BINARY, "--script", script.string(),
                            "--content", TWINFLIP_CONTENT, "--prefs", (folder.path() / "prefs.db").string(), "--seed",
                            std::to_string(GetParam().seed), "--lang", "en"},
                           // The system's display and bus libraries keep memory to the end of a process.
                           {"ASAN_OPTIONS=detect_leaks=0", "LIBGL_ALWAYS_SOFTWARE=1", "SDL_AUDIODRIVER=dummy",
                            "ALSOFT_DRIVERS=null"},
                           log);
    ASSERT_EQ(code, 0) << ReadAll(log);

    Picture previous;
    std::string previousName;
    for (const ScriptCommand& command : parsed.commands) {
        if (command.kind != ScriptCommandKind::Screenshot) continue;
        Picture picture;
        ASSERT_TRUE(Load(folder.path() / command.path, picture)) << command.path << " was not saved\n" << ReadAll(log);
        EXPECT_FALSE(AllOneColour(picture)) << command.path << " is all one colour";
        // The first screenshot has none before it, hence the check of the name. Only neighbours
        // are compared, so a script may return to a screen it showed earlier.
        EXPECT_FALSE(!previousName.empty() && picture.rgb == previous.rgb)
            << command.path << " shows the same picture as " << previousName;
        previous = std::move(picture);
        previousName = command.path;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, WindowScriptTest,
                         testing::Values(WindowScript{"screens.tfs", 1}, WindowScript{"quick_game.tfs", 2},
                                         WindowScript{"two_players.tfs", 3}, WindowScript{"computer.tfs", 4}),
                         [](const testing::TestParamInfo<WindowScript>& info) {
                             // GoogleTest wants letters and digits here: "quick_game.tfs" becomes
                             // "quickgame". Two scripts that differ only in underscores would get
                             // the same name, which it does not accept.
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '_');
                             return name;
                         });

// Pixels whose largest channel difference exceeds this show something else, not a shade of
// filtering (mip levels, rounding of blends).
constexpr int kOtherColour = 40;

// The two measures complement each other: a small patch of wrong colour hardly moves the mean,
// while a slight tint over the whole picture moves the mean without any pixel counting as another
// colour.
struct PictureDifference {
    double meanChannel = 0.0;  // mean absolute difference of a channel, 0-255
    double otherShare = 0.0;   // share of pixels of another colour
};

// Both pictures must have the same size and at least one pixel: `b` is read at the positions of
// `a`, and the totals are divided by the size of `a`.
PictureDifference Compare(const Picture& a, const Picture& b) {
    PictureDifference difference;
    const std::size_t pixels = a.rgb.size() / 3;
    std::size_t other = 0;
    double total = 0.0;
    for (std::size_t p = 0; p < pixels; ++p) {
        int largest = 0;
        for (std::size_t c = p * 3; c < p * 3 + 3; ++c) {
            const int d = std::abs(int{a.rgb[c]} - int{b.rgb[c]});
            total += d;
            largest = std::max(largest, d);
        }
        // Judged by the largest channel difference, not the sum: 30 in all three channels adds 90
        // to the total, but the pixel still counts as the same colour. A difference of exactly 40
        // does too.
        if (largest > kOtherColour) ++other;
    }
    difference.meanChannel = total / static_cast<double>(a.rgb.size());
    difference.otherShare = static_cast<double>(other) / static_cast<double>(pixels);
    return difference;
}

// The game's screens match the committed pictures of tests/e2e/reference up to filtering: a
// picture, a glyph or a surface drawn otherwise shows as a patch of other colours. After a change
// of the look, run with TWINFLIP_REFERENCE_OUT=DIR to have the new pictures copied there.
TEST(WindowPicturesTest, ScreensMatchTheReferencePicturesUpToFiltering) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::filesystem::path script = std::filesystem::path(TWINFLIP_E2E_SCRIPTS) / "pictures.tfs";
    // The reference folder lies beside the scripts folder. parent_path() would only strip a
    // trailing slash, so the macro must not end in one.
    const std::filesystem::path references = std::filesystem::path(TWINFLIP_E2E_SCRIPTS).parent_path() / "reference";
    const ParsedScript parsed = ParseScript(ReadAll(script));
    ASSERT_FALSE(parsed.error) << script << ":" << parsed.error->line << ": " << parsed.error->message;

    test::TempFolder folder("twinflip-pictures");
    const std::filesystem::path log = folder.path() / "game.log";
    // The seed and window size are fixed because the result is compared pixel by pixel; changing
    // either can call for new reference pictures.
    const int code = RunIn(folder.path(),
                           {"xvfb-run", "-a", "-s", "-screen 0 720x1280x24", TWINFLIP_BINARY, "--script", script.string(),
                            "--content", TWINFLIP_CONTENT, "--prefs", (folder.path() / "prefs.db").string(), "--seed",
                            "5", "--lang", "en"},
                           {"ASAN_OPTIONS=detect_leaks=0", "LIBGL_ALWAYS_SOFTWARE=1", "SDL_AUDIODRIVER=dummy",
                            "ALSOFT_DRIVERS=null", "TWINFLIP_WINDOW_SIZE=360x640"},
                           log);
    ASSERT_EQ(code, 0) << ReadAll(log);

    const char* retake = std::getenv("TWINFLIP_REFERENCE_OUT");
    for (const ScriptCommand& command : parsed.commands) {
        if (command.kind != ScriptCommandKind::Screenshot) continue;
        const std::filesystem::path shot = folder.path() / command.path;
        // Copies before comparing, so a picture that no longer matches is still saved; the
        // comparison with the old reference follows and can fail in the same run. The target
        // folder must already exist, since copy_file does not create it.
        if (retake) {
            std::filesystem::copy_file(shot, std::filesystem::path(retake) / command.path,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        Picture taken, reference;
        ASSERT_TRUE(Load(shot, taken)) << command.path << " was not saved\n" << ReadAll(log);
        ASSERT_TRUE(Load(references / command.path, reference)) << "no reference picture " << command.path;
        // The sizes must agree before Compare, which uses one index for both pictures.
        ASSERT_EQ(taken.width, reference.width) << command.path;
        ASSERT_EQ(taken.height, reference.height) << command.path;
        const PictureDifference difference = Compare(taken, reference);
        // In a picture of 360x640, or 230400 pixels, 460 of another colour pass and 461 fail.
        EXPECT_LT(difference.otherShare, 0.002) << command.path << ": " << difference.otherShare * 100
                                                << " % of the pixels show another colour";
        EXPECT_LT(difference.meanChannel, 1.5) << command.path;
    }
}

}  // namespace
}  // namespace tf
