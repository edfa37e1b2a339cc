#pragma once

#include <string>
#include <string_view>

namespace tf {

class World;

// What the browser test reads of the screen, as JSON: whether the object at `path` is shown, its
// rectangle in canvas pixels from the top left, and its label text, slider value and whether it
// takes taps. The last name may pick the n-th child of that name, `Name[n]`, and `#n` after the
// path gives entry n of an open dropdown instead. "null" when there is no such object.
std::string InspectObject(World& world, std::string_view path);

}  // namespace tf
