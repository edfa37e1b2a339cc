/*
 * Checks the translation of SDL input into the game's terms: key codes, mouse and finger
 * positions, and which finger acts as the pointer. The conversions are called directly with plain
 * values, without opening a window. Positions come out in drawable pixels measured from the bottom
 * left, whereas the inputs are measured from the top left.
 */
#include "platform/sdl/window_app_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace tf::window_input {
namespace {

TEST(WindowInputTest, KeysMapToTheGamesKeys) {
    // Several SDL keys may share one game key, such as both Enter keys, while left and right
    // modifiers stay apart. Keys the game has no use for give Key::None.
    const struct {
        SDL_Keycode sdl;
        Key key;
    } cases[] = {
        {SDLK_a, KeyFromChar('a')},   {SDLK_z, KeyFromChar('z')},     {SDLK_0, KeyFromChar('0')},
        {SDLK_9, KeyFromChar('9')},   {SDLK_RETURN, Key::Return},     {SDLK_KP_ENTER, Key::Return},
        {SDLK_ESCAPE, Key::Escape},   {SDLK_AC_BACK, Key::Escape},    {SDLK_SPACE, Key::Space},
        {SDLK_LEFT, Key::Left},       {SDLK_RIGHT, Key::Right},       {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},       {SDLK_LSHIFT, Key::LeftShift},  {SDLK_RSHIFT, Key::RightShift},
        {SDLK_LCTRL, Key::LeftControl}, {SDLK_RCTRL, Key::RightControl}, {SDLK_F1, Key::None},
        {SDLK_TAB, Key::Tab},         {SDLK_F2, Key::None},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

TEST(WindowInputTest, MousePointsFlipToPixelsFromTheBottomLeft) {
    const glm::ivec2 window(540, 960);
    EXPECT_EQ(MouseToScreen({0.0f, 0.0f}, window, window), glm::vec2(0.0f, 960.0f));
    // The height is flipped: 960 - 900 = 60.
    EXPECT_EQ(MouseToScreen({100.0f, 900.0f}, window, window), glm::vec2(100.0f, 60.0f));
    // A HiDPI window reports points at half the drawable's pixels.
    EXPECT_EQ(MouseToScreen({100.0f, 900.0f}, window, window * 2), glm::vec2(200.0f, 120.0f));
}

TEST(WindowInputTest, FingerPointsScaleByTheDrawable) {
    // Finger positions are fractions of the window, so x = 0.25 × 1080 = 270 and y = (1 - 0.25) ×
    // 1920 = 1440.
    EXPECT_EQ(FingerToScreen({0.25f, 0.25f}, {1080, 1920}), glm::vec2(270.0f, 1440.0f));
    EXPECT_EQ(FingerToScreen({1.0f, 1.0f}, {1080, 1920}), glm::vec2(1080.0f, 0.0f));
}

// Each step: a finger goes down, moves or lifts; whether the pointer gets it.
TEST(WindowInputTest, OnlyTheFirstFingerDownDrivesThePointer) {
    enum Event { Down, Move, Up };
    const struct {
        Event event;
        std::int64_t finger;
        bool toPointer;
    } steps[] = {
        {Down, 7, true},  {Down, 8, false}, {Move, 8, false}, {Move, 7, true},  {Up, 8, false},
        {Up, 7, true},    {Up, 7, false},   {Move, 7, false}, {Down, 8, true},  {Down, 7, false},
        {Up, 7, false},   {Up, 8, true},    {Down, 7, true},
    };
    // One tracker lives through all the steps, so their order matters. Finger 7 holds the pointer
    // until it lifts, and lifting it again does nothing. Finger 8 gains the pointer only by a new
    // press.
    PointerFinger pointer;
    int index = 0;
    for (const auto& step : steps) {
        const bool got = step.event == Down ? pointer.Down(step.finger)
                         : step.event == Move ? pointer.Moves(step.finger)
                                              : pointer.Up(step.finger);
        EXPECT_EQ(got, step.toPointer) << "step " << index;
        ++index;
    }
}

}  // namespace
}  // namespace tf::window_input
