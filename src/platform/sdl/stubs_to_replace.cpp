// Placeholders so the backend links while its pieces are written; each piece's own file
// replaces its part here.
#include "platform/sdl/audio_device.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/widget_painter.h"
#include "platform/sdl/window_app.h"

namespace tf {

struct AudioDevice::Impl {};
AudioDevice::AudioDevice() = default;
AudioDevice::~AudioDevice() = default;
bool AudioDevice::available() const { return false; }
void AudioDevice::Sync(World&) {}

struct SceneRenderer::Impl {};
SceneRenderer::SceneRenderer(TextureCache&) {}
SceneRenderer::~SceneRenderer() = default;
std::uint64_t SceneRenderer::Signature(World&) const { return 0; }
void SceneRenderer::Draw(World&, int, int) {}

struct WidgetPainter::Impl {};
WidgetPainter::WidgetPainter(SDL_Window*, TextureCache&, const std::filesystem::path&) {}
WidgetPainter::~WidgetPainter() = default;
std::uint64_t WidgetPainter::Build(World&, int, int) { return 0; }
void WidgetPainter::Render() {}

struct WindowApp::Impl {};
WindowApp::WindowApp(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
WindowApp::~WindowApp() = default;
std::unique_ptr<WindowApp> WindowApp::Open(const WindowOptions&, std::string* error) {
    if (error) *error = "the window backend is not built yet";
    return nullptr;
}
int WindowApp::Run(World&, const FrameHook&) { return 1; }
void WindowApp::RequestScreenshot(std::filesystem::path) {}
const std::string& WindowApp::screenshotError() const {
    static const std::string none;
    return none;
}

}  // namespace tf
