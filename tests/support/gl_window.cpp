/*
 * Gives tests an OpenGL context in a hidden SDL window, or reruns the test program under xvfb-run.
 * Construction stops at the first step that fails and leaves the later handles null, so a test
 * must check context before drawing.
 */
#include "support/gl_window.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "support/programs.h"

namespace tf::test {

GlWindow::GlWindow(int side) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow("test", 0, 0, side, side, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) context = SDL_GL_CreateContext(window);
}

GlWindow::~GlWindow() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}

void RunUnderVirtualDisplay(const std::string& filter) {
    // On Linux this link names the running executable, so the rerun uses the same binary.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(RunProgram({"xvfb-run", "-a", "-s", "-screen 0 320x240x24", self, "--gtest_filter=" + filter},
                         {"LIBGL_ALWAYS_SOFTWARE=1", "ASAN_OPTIONS=detect_leaks=0"}),
              0);
}

}  // namespace tf::test
