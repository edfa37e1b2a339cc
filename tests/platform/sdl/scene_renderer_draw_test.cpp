// The renderer drawing into a real GL context. Without a display the test runs itself again
// under a virtual X server (Mesa's software renderer).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "platform/assets.h"
#include "platform/camera.h"
#include "platform/screen.h"
#include "platform/sdl/gl_api.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "services/temp_folder.h"
#include "support/gl_window.h"
#include "support/programs.h"

namespace tf {
namespace {

// Used for the window, the Screen service and the Draw calls alike, so the pixel at (32, 32) is
// the middle in all of them.
constexpr int kSide = 64;

// The colour at the middle of what was drawn.
std::vector<unsigned char> MiddlePixel() {
    std::vector<unsigned char> rgba(4);
    glReadPixels(kSide / 2, kSide / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

TEST(SceneRendererDrawTest, APictureFirstShownMidMatchAppearsInThatFrame) {
    if (!std::getenv("DISPLAY")) {
        if (!test::OnPath("xvfb-run")) GTEST_SKIP() << "no display and xvfb-run is not installed";
        test::RunUnderVirtualDisplay("SceneRendererDrawTest.*");
        return;
    }
    const test::GlWindow gl(kSide);
    ASSERT_NE(gl.context, nullptr) << SDL_GetError();
    test::TempFolder folder("twinflip-draw");
    std::vector<unsigned char> pixels(8 * 8 * 4, 0);
    // Sets red and alpha in every four-byte pixel and leaves green and blue at zero, giving opaque
    // red.
    for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 3] = 255;
    const std::filesystem::path png = folder.path() / "red.png";
    // The last argument is the row stride in bytes, 8 pixels × 4 channels. stb returns 0 when
    // writing fails.
    ASSERT_NE(stbi_write_png(png.c_str(), 8, 8, 4, pixels.data(), 8 * 4), 0);
    const Sprite sprite{"red", png, 8, 8};

    World world;
    world.service<Screen>().width = kSide;
    world.service<Screen>().height = kSide;
    GameObject& eye = world.CreateObject("Main Camera");
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>();
    GameObject& card = world.CreateObject("Card");
    card.transform().SetPosition({0.0f, 0.0f, 5.0f});
    SpriteRenderer& face = card.AddComponent<SpriteRenderer>();
    face.sprite = &sprite;
    face.size = glm::vec2(4.0f);
    // Hidden before the first Draw, so the picture has not been shown when the match is already
    // running.
    card.SetActive(false);

    // The renderer is built on this cache, so the cache is declared first and outlives it.
    TextureCache textures;
    SceneRenderer renderer(textures, TWINFLIP_CONTENT);
    // Three frames without the card get any first-frame work out of the way, so the later frame
    // stands for one in mid match.
    for (int frame = 0; frame < 3; ++frame) {
        world.Step(1.0f / 60.0f);
        renderer.Draw(world, kSide, kSide);
    }
    const std::vector<unsigned char> sky = MiddlePixel();
    // The card's picture has no blue at all, so a high blue value shows that the card is not yet
    // drawn.
    EXPECT_GT(sky[2], 200) << "the sky behind the card before it turns";
    card.SetActive(true);
    world.Step(1.0f / 60.0f);
    // Exactly one Draw follows the activation. A picture that arrived a frame late would still
    // leave sky in the middle.
    renderer.Draw(world, kSide, kSide);
    const std::vector<unsigned char> shown = MiddlePixel();
    EXPECT_EQ(shown[0], 255) << "the picture in its first frame";
    EXPECT_EQ(shown[1], 0);
    EXPECT_EQ(shown[2], 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace tf
