#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/game_object.h"  // Input holds weak handles to objects
#include "platform/input.h"

namespace tf::window_input {

// A mouse point in window coordinates (origin top left, y down, in points) to engine screen
// space (drawable pixels, origin bottom left, y up).
glm::vec2 MouseToScreen(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize);
// A finger point normalised to 0..1 over the window (origin top left) to engine screen space.
glm::vec2 FingerToScreen(glm::vec2 normalizedPoint, glm::ivec2 drawableSize);
// The game's key for an SDL key code; Key::None for keys the game does not read.
Key KeyFromSdl(std::int32_t sdlKeycode);

}  // namespace tf::window_input
