#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tf::screenshot {

// Reverses the order of rows of an RGBA picture in place (GL reads bottom row first).
void FlipRows(std::vector<unsigned char>& rgba, int width, int height);
// Reads the current framebuffer's colour and writes it as an opaque PNG; false with the reason.
bool SaveFramebuffer(const std::filesystem::path& png, int width, int height, std::string* error);

}  // namespace tf::screenshot
