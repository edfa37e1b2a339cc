/*
 * Checks how CanvasFitter sizes a canvas, without loading the game's scene. Each case builds a
 * small world, hands the fitter its canvas and turn flag, runs one frame and compares the canvas
 * size.
 */
#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_size.h"
#include "platform/world.h"
#include "scenes/scene_glue.h"

namespace tf {
namespace {

TEST(CanvasFitterTest, ACanvasTurnedWithItsScreenKeepsTheScaleOfTheUprightOne) {
    struct Case {
        int width, height;
        bool turn;
        glm::vec2 canvas;  // in canvas units
    };
    // The sizes follow from dividing the screen by the smaller ratio to a 540x960 reference, laid
    // on its side for wide screens that turn. For 844x390 the ratios to 960x540 are 0.879 and
    // 0.722, so the canvas is 1168.6 by 540. Unturned, 1280x720 gives 0.75 and so 1706.7 by 960.
    const Case cases[] = {
        {540, 960, true, {540.0f, 960.0f}},      {390, 844, true, {540.0f, 1168.6f}},
        {844, 390, true, {1168.6f, 540.0f}},     {1280, 720, true, {960.0f, 540.0f}},
        {1920, 1080, true, {960.0f, 540.0f}},    {1024, 768, true, {960.0f, 720.0f}},
        {2560, 1080, true, {1280.0f, 540.0f}},   {1280, 720, false, {1706.7f, 960.0f}},
    };
    for (const Case& c : cases) {
        World world;
        world.service<ScreenSize>() = ScreenSize{c.width, c.height};
        GameObject& object = world.CreateObject("Canvas");
        object.AddComponent<RectTransform>();
        Canvas& canvas = object.AddComponent<Canvas>();
        CanvasFitter& fitter = object.AddComponent<CanvasFitter>();
        fitter.canvas = &canvas;
        fitter.turnWithScreen = c.turn;
        world.Step(1.0f / 60.0f);
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NEAR(canvas.size().x, c.canvas.x, 0.1f) << label;
        EXPECT_NEAR(canvas.size().y, c.canvas.y, 0.1f) << label;
    }
}

}  // namespace
}  // namespace tf
