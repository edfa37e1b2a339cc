#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace tf {

// The drawing surface in pixels, as a world service: the device backend sets it from its window
// each frame; headless runs keep the portrait phone size below.
struct Screen {
    int width = 540;
    int height = 960;

    // Never below one pixel, so projections stay finite while a window is minimised.
    glm::vec2 size() const { return {std::max(width, 1), std::max(height, 1)}; }
};

}  // namespace tf
