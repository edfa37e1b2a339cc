/*
 * Turns SDL pointer positions and key codes into engine screen points and `Key` values. The
 * conversions keep no state; the two point functions flip y because the engine counts it from the
 * bottom. `PointerFinger` alone remembers something: `Down` claims the pointer and a matching `Up`
 * frees it.
 */
#include "platform/sdl/window_app_input.h"

#include <algorithm>

#include <SDL.h>

namespace tf::window_input {

glm::vec2 MouseToScreen(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    // HiDPI windows report points; the engine works in drawable pixels.
    const glm::vec2 scale = glm::vec2(drawableSize) / glm::vec2(glm::max(windowSize, glm::ivec2(1)));
    // With a 400x800 window and an 800x1600 drawable, the point (100, 200) scales to (200, 400)
    // and then flips to (200, 1200).
    const glm::vec2 pixels = windowPoint * scale;
    return {pixels.x, static_cast<float>(drawableSize.y) - pixels.y};
}

glm::vec2 FingerToScreen(glm::vec2 normalizedPoint, glm::ivec2 drawableSize) {
    const glm::vec2 size(drawableSize);
    return {normalizedPoint.x * size.x, (1.0f - normalizedPoint.y) * size.y};
}

bool PointerFinger::Down(std::int64_t finger) {
    if (finger_) return false;
    finger_ = finger;
    return true;
}

bool PointerFinger::Up(std::int64_t finger) {
    // With no finger held the optional equals no id, so a stray lift returns false.
    if (finger_ != finger) return false;
    finger_.reset();
    return true;
}

Key KeyFromSdl(std::int32_t sdlKeycode) {
    if ((sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) || (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)) {
        // SDL codes for these keys are their ASCII values, so `Key` must number them the same.
        return static_cast<Key>(sdlKeycode);
    }
    switch (sdlKeycode) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;  // a phone's back button leaves like Escape
        case SDLK_SPACE: return Key::Space;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        default: return Key::None;
    }
}

}  // namespace tf::window_input
