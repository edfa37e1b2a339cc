#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "platform/game_object.h"  // Input holds weak handles to objects
#include "platform/input.h"

namespace tf::window_input {

// A mouse point in window coordinates (origin top left, y down, in points) to engine screen
// space (drawable pixels, origin bottom left, y up).
glm::vec2 MouseToScreen(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize);
// A finger point normalised to 0..1 over the window (origin top left) to engine screen space.
glm::vec2 FingerToScreen(glm::vec2 normalizedPoint, glm::ivec2 drawableSize);
// Which finger drives the pointer: the first one down, until it lifts. Others are ignored, so
// two fingers on the screen make one tap, not two.
class PointerFinger {
public:
    // Each is true when the event belongs to the driving finger and goes on to the pointer.
    bool Down(std::int64_t finger);
    bool Moves(std::int64_t finger) const { return finger_ == finger; }
    bool Up(std::int64_t finger);

private:
    std::optional<std::int64_t> finger_;
};

// The game's key for an SDL key code; Key::None for keys the game does not read.
Key KeyFromSdl(std::int32_t sdlKeycode);

}  // namespace tf::window_input
