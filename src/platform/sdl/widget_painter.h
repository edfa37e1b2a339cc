#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

namespace tf {

class ProgramCache;
class TextureCache;
class World;

// Draws every shown canvas of the world through Dear ImGui: panels, pictures, buttons, sliders,
// toggles, dropdowns and rich text, at the canvas scale of the window. Input does not go through
// ImGui: taps reach the widgets through the engine's own routing.
class WidgetPainter {
public:
    // Creates the ImGui context and its GL program on the current GL context (from the program
    // cache when there is one).
    WidgetPainter(TextureCache& textures, const std::filesystem::path& contentDir,
                  const ProgramCache* programs = nullptr);
    ~WidgetPainter();
    WidgetPainter(const WidgetPainter&) = delete;
    WidgetPainter& operator=(const WidgetPainter&) = delete;

    // Starts baking the fonts on a worker thread when the world's canvas scale needs a new
    // atlas (the first frame, a resize), so that the caller can draw the 3D scene meanwhile;
    // the next Build waits for it. True when a bake began: that frame's picture is new anyway.
    bool BeginFontBake(World& world);
    // Builds this frame's widget draw lists (after this frame's BeginFontBake, whose canvas scale
    // it reuses); returns a signature of what they show (the same signature on two frames means
    // the same picture), so an idle menu need not be redrawn.
    std::uint64_t Build(World& world, int drawableWidth, int drawableHeight);
    // Renders the lists of the last Build over whatever the GL framebuffer holds.
    void Render();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tf
