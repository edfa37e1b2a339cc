#pragma once

#include <string>

#include <SDL.h>

namespace tf::test {

// A hidden window with a GL 3.3 core context, current until the end of the scope.
struct GlWindow {
    explicit GlWindow(int side);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

// Runs this test program again under a virtual X server (Mesa's software renderer) for the
// tests `filter` names, for a test started without a display; fails the test if that run fails.
void RunUnderVirtualDisplay(const std::string& filter);

}  // namespace tf::test
