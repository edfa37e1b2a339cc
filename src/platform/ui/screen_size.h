#pragma once

#include <glm/glm.hpp>

namespace tf {

// The size of the screen in pixels, a world service (`world.service<ScreenSize>()`). The device
// backend writes the window's size here; headless runs keep the portrait default. Screen points
// are pixels with the origin at the lower-left corner and y pointing up.
struct ScreenSize {
    int width = 540;
    int height = 960;

    glm::vec2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
};

}  // namespace tf
