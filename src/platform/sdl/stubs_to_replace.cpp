// Placeholders so the backend links while its pieces are written; each piece's own file
// replaces its part here.
#include "platform/sdl/audio_device.h"

namespace tf {

struct AudioDevice::Impl {};
AudioDevice::AudioDevice() = default;
AudioDevice::~AudioDevice() = default;
bool AudioDevice::available() const { return false; }
void AudioDevice::Sync(World&) {}

}  // namespace tf
