// The renderer drawing into a real GL context. Without a display the test runs itself again
// under a virtual X server (Mesa's software renderer).
#include <unistd.h>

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
#include "support/programs.h"

namespace tf {
namespace {

constexpr int kSide = 64;

// A hidden window with a GL 3.3 core context, current until the end of the scope.
struct GlWindow {
    GlWindow() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("test", 0, 0, kSide, kSide, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) context = SDL_GL_CreateContext(window);
    }
    ~GlWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

// The colour at the middle of what was drawn.
std::vector<unsigned char> MiddlePixel() {
    std::vector<unsigned char> rgba(4);
    glReadPixels(kSide / 2, kSide / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

TEST(SceneRendererDrawTest, APictureFirstShownMidMatchAppearsInThatFrame) {
    if (!std::getenv("DISPLAY")) {
        if (!test::OnPath("xvfb-run")) GTEST_SKIP() << "no display and xvfb-run is not installed";
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        ASSERT_EQ(test::RunProgram({"xvfb-run", "-a", "-s", "-screen 0 320x240x24", self,
                                    "--gtest_filter=SceneRendererDrawTest.*"},
                                   {"LIBGL_ALWAYS_SOFTWARE=1", "ASAN_OPTIONS=detect_leaks=0"}),
                  0);
        return;
    }
    const GlWindow gl;
    ASSERT_NE(gl.context, nullptr) << SDL_GetError();
    test::TempFolder folder("twinflip-draw");
    std::vector<unsigned char> pixels(8 * 8 * 4, 0);
    for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 3] = 255;
    const std::filesystem::path png = folder.path() / "red.png";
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
    card.SetActive(false);

    TextureCache textures;
    SceneRenderer renderer(textures, TWINFLIP_CONTENT);
    for (int frame = 0; frame < 3; ++frame) {
        world.Step(1.0f / 60.0f);
        renderer.Draw(world, kSide, kSide);
    }
    const std::vector<unsigned char> sky = MiddlePixel();
    EXPECT_GT(sky[2], 200) << "the sky behind the card before it turns";
    card.SetActive(true);
    world.Step(1.0f / 60.0f);
    renderer.Draw(world, kSide, kSide);
    const std::vector<unsigned char> shown = MiddlePixel();
    EXPECT_EQ(shown[0], 255) << "the picture in its first frame";
    EXPECT_EQ(shown[1], 0);
    EXPECT_EQ(shown[2], 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace tf
