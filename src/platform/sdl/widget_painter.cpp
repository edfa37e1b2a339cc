#include "platform/sdl/widget_painter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <future>
#include <vector>

#include <imgui.h>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/sdl/gl_api.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/widget_draw.h"
#include "platform/sdl/widget_fonts.h"
#include "platform/sdl/widget_gl_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widget_input.h"
#include "platform/world.h"

namespace tf {
namespace {

// The shader dialect of the current context: GLES 3 (also WebGL 2) or desktop GL 3.3 core.
bool IsGles() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version && std::strstr(version, "OpenGL ES") != nullptr;
}

// The scale the fonts are baked for: that of the largest shown canvas, whose labels are biggest.
float LargestCanvasScale(World& world) {
    float scale = 0.0f;
    for (const Canvas* canvas : CanvasesInDrawOrder(world)) scale = std::max(scale, canvas->scale());
    return scale > 0.0f ? scale : 1.0f;
}

// WebGL has no texture swizzles: there the atlas goes up as RGBA.
bool HasSwizzles() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return !(version && std::strstr(version, "WebGL") != nullptr);
}

// The atlas's coverage as a one-channel texture that samples as white with the coverage as
// alpha, which is what the painter's shader reads from a font texture; then ImGui's CPU copies go.
GLuint UploadFontAtlas(ImFontAtlas& atlas) {
    unsigned char* coverage = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsAlpha8(&coverage, &width, &height);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (HasSwizzles()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    } else {
        std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4, 255);
        for (std::size_t i = 0; i < rgba.size() / 4; ++i) rgba[i * 4 + 3] = coverage[i];
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(id)));
    atlas.ClearTexData();
    return id;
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
    GLuint fontTexture = 0;
    WidgetGlRenderer renderer;
    std::future<bool> bake;  // the atlas being rebuilt off the main thread; it holds io.Fonts
    float frameScale = 1.0f;  // this frame's largest canvas scale, found by BeginFontBake
};

WidgetPainter::WidgetPainter(TextureCache& textures, const std::filesystem::path& contentDir,
                             const ProgramCache* programs)
    : impl_(std::make_unique<Impl>(textures, contentDir)) {
    IMGUI_CHECKVERSION();
    impl_->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(impl_->context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // The content's faces are baked once, at the scale of the first frame, into a texture of ours.
    io.Fonts->Clear();
    std::string error;
    impl_->backendReady = impl_->renderer.Init(IsGles(), programs, &error);
    if (!impl_->backendReady) Log::Error("the widget painter cannot set up its GL shaders (" + error + "): widgets are not drawn");
}

WidgetPainter::~WidgetPainter() {
    if (impl_->bake.valid()) impl_->bake.wait();
    ImGui::SetCurrentContext(impl_->context);
    if (impl_->fontTexture) glDeleteTextures(1, &impl_->fontTexture);
    ImGui::DestroyContext(impl_->context);
}

// A browser page built without threads bakes when the widgets are built, after the 3D scene.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch kBakePolicy = std::launch::deferred;
#else
constexpr std::launch kBakePolicy = std::launch::async;
#endif

bool WidgetPainter::BeginFontBake(World& world) {
    Impl& impl = *impl_;
    if (!impl.backendReady || impl.bake.valid()) return false;
    const float scale = LargestCanvasScale(world);
    impl.frameScale = scale;
    if (!impl.fonts.NeedsRebuild(scale)) return false;
    ImGui::SetCurrentContext(impl.context);
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    impl.bake = std::async(kBakePolicy, [&impl, &atlas, scale] { return impl.fonts.Prepare(atlas, scale); });
    return true;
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
    const bool baked = impl.bake.valid() ? impl.bake.get() : impl.fonts.Prepare(*io.Fonts, impl.frameScale);
    if (baked) {
        if (impl.fontTexture) glDeleteTextures(1, &impl.fontTexture);
        impl.fontTexture = UploadFontAtlas(*io.Fonts);
    }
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
    impl_->renderer.Render(*ImGui::GetDrawData());
}

}  // namespace tf
