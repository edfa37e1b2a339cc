// The game in a real window under a virtual X server, with Mesa's software renderer.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "platform/sdl/window_app_screenshot.h"
#include "support/programs.h"

namespace tf {
namespace {

using test::OnPath;
using test::RunProgram;

TEST(ScreenshotTest, FlipRowsReversesRowOrder) {
    std::vector<unsigned char> rgba = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};  // 1 wide, 3 high
    screenshot::FlipRows(rgba, 1, 3);
    EXPECT_EQ(rgba, (std::vector<unsigned char>{3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1}));
}

TEST(WindowAppTest, SixtyFramesUnderXvfbSaveTheSkyTheRightWayUp) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const auto dir = std::filesystem::temp_directory_path() / ("twinflip-window-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path png = dir / "shot.png";
    const int code = RunProgram({"xvfb-run", "-a", "-s", "-screen 0 720x1280x24", TWINFLIP_BINARY, "--content", TWINFLIP_CONTENT,
                          "--prefs", (dir / "prefs.db").string(), "--seed", "1"},
                         // The software GL driver leaves allocations behind when it is unloaded; the
                         // game's own memory is checked by the headless tests under the same sanitizer.
                         {"ASAN_OPTIONS=detect_leaks=0", "LIBGL_ALWAYS_SOFTWARE=1", "SDL_AUDIODRIVER=dummy",
                          "ALSOFT_DRIVERS=null",
                          "TWINFLIP_EXIT_AFTER_FRAMES=60", "TWINFLIP_FIXED_FRAME=1", "TWINFLIP_SCREENSHOT=" + png.string()});
    ASSERT_EQ(code, 0);
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "no screenshot at " << png;
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    // The sky runs from #7EC8F8 at the top to #D9F1FF at the bottom.
    const unsigned char* top = pixels;
    const unsigned char* bottom = pixels + (static_cast<std::size_t>(height - 1) * width) * 3;
    EXPECT_NEAR(top[0], 0x7E, 6);
    EXPECT_NEAR(top[2], 0xF8, 6);
    EXPECT_NEAR(bottom[0], 0xD9, 6);
    EXPECT_NEAR(bottom[2], 0xFF, 6);
    stbi_image_free(pixels);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tf
