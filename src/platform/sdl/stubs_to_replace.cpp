// Placeholders so the backend links while its pieces are written; each piece's own file
// replaces its part here.
#include "platform/sdl/audio_device.h"
#include "platform/sdl/widget_painter.h"

namespace tf {

struct AudioDevice::Impl {};
AudioDevice::AudioDevice() = default;
AudioDevice::~AudioDevice() = default;
bool AudioDevice::available() const { return false; }
void AudioDevice::Sync(World&) {}

struct WidgetPainter::Impl {};
WidgetPainter::WidgetPainter(SDL_Window*, TextureCache&, const std::filesystem::path&) {}
WidgetPainter::~WidgetPainter() = default;
std::uint64_t WidgetPainter::Build(World&, int, int) { return 0; }
void WidgetPainter::Render() {}

}  // namespace tf
