/*
 * Reads the framebuffer into memory, turns it upright, makes it opaque and writes it as a PNG. It
 * needs a current GL context and the frame already drawn.
 */
#include "platform/sdl/window_app_screenshot.h"

#include <algorithm>
#include <cstring>

#include <stb_image_write.h>

#include "platform/sdl/gl_api.h"

namespace tf::screenshot {

void FlipRows(std::vector<unsigned char>& rgba, int width, int height) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // The ends move inward until they meet: height 5 swaps rows 0 and 4, then 1 and 3, and leaves
    // row 2.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(rgba.begin() + top * stride, rgba.begin() + (top + 1) * stride,
                         rgba.begin() + bottom * stride);
    }
}

bool SaveFramebuffer(const std::filesystem::path& png, int width, int height, std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "the window has no drawable area";
        return false;
    }
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
    // Rows come without padding, matching the `width * 4` stride used by `FlipRows` and the PNG
    // writer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    FlipRows(rgba, width, height);
    // The window is opaque whatever alpha the blending left behind.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    if (!stbi_write_png(png.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        if (error) *error = "cannot write " + png.string();
        return false;
    }
    if (error) error->clear();
    return true;
}

}  // namespace tf::screenshot
