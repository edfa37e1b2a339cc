#include "platform/sdl/widget_painter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <GL/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/widget_draw.h"
#include "platform/sdl/widget_fonts.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widget_input.h"
#include "platform/world.h"

namespace tf {
namespace {

// The shader dialect of the current context: GLES 3 or desktop GL 3.3 core.
const char* GlslVersion() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const bool es = version && std::strstr(version, "OpenGL ES") != nullptr;
    return es ? "#version 300 es" : "#version 330 core";
}

// The scale the fonts are baked for: that of the largest shown canvas, whose labels are biggest.
float LargestCanvasScale(World& world) {
    float scale = 0.0f;
    for (const Canvas* canvas : CanvasesInDrawOrder(world)) scale = std::max(scale, canvas->scale());
    return scale > 0.0f ? scale : 1.0f;
}

}  // namespace

struct WidgetPainter::Impl {
    Impl(TextureCache& cache, const std::filesystem::path& contentDir)
        : textures(cache), fonts(contentDir / "fonts") {}

    TextureCache& textures;
    WidgetFonts fonts;
    ImGuiContext* context = nullptr;
    bool backendReady = false;
    bool frameBuilt = false;
};

WidgetPainter::WidgetPainter(SDL_Window*, TextureCache& textures, const std::filesystem::path& contentDir)
    : impl_(std::make_unique<Impl>(textures, contentDir)) {
    IMGUI_CHECKVERSION();
    impl_->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(impl_->context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    impl_->fonts.Prepare(*io.Fonts, 1.0f);
    // Shaders and the font texture now, so a later atlas rebuild only swaps the texture.
    impl_->backendReady = ImGui_ImplOpenGL3_Init(GlslVersion()) && ImGui_ImplOpenGL3_CreateDeviceObjects();
    if (!impl_->backendReady) Log::Error("the widget painter cannot set up its GL shaders: widgets are not drawn");
}

WidgetPainter::~WidgetPainter() {
    ImGui::SetCurrentContext(impl_->context);
    if (impl_->backendReady) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(impl_->context);
}

std::uint64_t WidgetPainter::Build(World& world, int drawableWidth, int drawableHeight) {
    Impl& impl = *impl_;
    ImGui::SetCurrentContext(impl.context);
    impl.frameBuilt = false;
    if (!impl.backendReady || drawableWidth <= 0 || drawableHeight <= 0) return 0;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(drawableWidth), static_cast<float>(drawableHeight));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    io.DeltaTime = 1.0f / 60.0f;  // ImGui's own animations are not used; it only needs a positive step
    if (impl.fonts.Prepare(*io.Fonts, LargestCanvasScale(world))) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    const TextureLookup lookup = [&impl](const Sprite& sprite) {
        const TextureCache::Texture& texture = impl.textures.Get(sprite);
        return WidgetTexture{reinterpret_cast<void*>(static_cast<std::uintptr_t>(texture.id)), texture.width,
                             texture.height};
    };
    DrawWidgets(world, *ImGui::GetBackgroundDrawList(), impl.fonts, lookup, glm::vec2(io.DisplaySize.x, io.DisplaySize.y));
    ImGui::Render();
    impl.frameBuilt = true;
    return DrawDataSignature(*ImGui::GetDrawData());
}

void WidgetPainter::Render() {
    if (!impl_->frameBuilt) return;
    ImGui::SetCurrentContext(impl_->context);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace tf
