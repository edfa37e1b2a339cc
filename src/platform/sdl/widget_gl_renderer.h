#pragma once

#include <memory>
#include <string>

struct ImDrawData;

namespace tf {

class ProgramCache;

// Draws Dear ImGui's draw lists on the current GL context as ImGui's own OpenGL 3 backend does
// (textured, vertex-coloured triangles, alpha blended, clipped by scissor), with a program of the
// game's, so that the program cache keeps it like the 3D scene's.
class WidgetGlRenderer {
public:
    WidgetGlRenderer();
    ~WidgetGlRenderer();
    WidgetGlRenderer(const WidgetGlRenderer&) = delete;
    WidgetGlRenderer& operator=(const WidgetGlRenderer&) = delete;

    // False, with the GL's message in `error`, when the program cannot be built.
    bool Init(bool gles, const ProgramCache* cache, std::string* error);
    // Leaves blending, the scissor test and the bindings off, as the 3D scene expects them.
    void Render(const ImDrawData& data);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tf
