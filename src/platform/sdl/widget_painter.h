#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

struct SDL_Window;

namespace tf {

class TextureCache;
class World;

// Draws every shown canvas of the world through Dear ImGui: panels, pictures, buttons, sliders,
// toggles, dropdowns and rich text, at the canvas scale of the window. Input does not go through
// ImGui: taps reach the widgets through the engine's own routing.
class WidgetPainter {
public:
    // Creates the ImGui context and its SDL2 / OpenGL 3 backends on the current GL context.
    WidgetPainter(SDL_Window* window, TextureCache& textures, const std::filesystem::path& contentDir);
    ~WidgetPainter();
    WidgetPainter(const WidgetPainter&) = delete;
    WidgetPainter& operator=(const WidgetPainter&) = delete;

    // Starts baking the fonts on a worker thread when the world's canvas scale needs a new
    // atlas (the first frame, a resize), so that the caller can draw the 3D scene meanwhile;
    // the next Build waits for it. True when a bake began: that frame's picture is new anyway.
    bool BeginFontBake(World& world);
    // Builds this frame's widget draw lists; returns a signature of what they show (the same
    // signature on two frames means the same picture), so an idle menu need not be redrawn.
    std::uint64_t Build(World& world, int drawableWidth, int drawableHeight);
    // Renders the lists of the last Build over whatever the GL framebuffer holds.
    void Render();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tf
