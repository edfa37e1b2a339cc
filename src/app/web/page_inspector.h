#pragma once

#include <string>
#include <string_view>

namespace tf {

class World;

// What the browser test reads of the screen, as JSON: whether the object at `path` is shown, its
// rectangle in canvas pixels from the top left, and its label text, slider value, whether a
// toggle is on and whether it takes taps. A name may pick the n-th child of that name, `Name[n]`, and `#n` after the path
// gives entry n of an open dropdown instead. "null" when there is no such object.
std::string InspectObject(World& world, std::string_view path);

// The match's board for a test that plays by touch: whether it takes a player's tap now, and
// each card still on it with its face (what pairs it), its centre in canvas pixels from the top
// left, and whether it is the first of a move turned. "null" outside the game scene.
std::string InspectBoard(World& world);

}  // namespace tf
