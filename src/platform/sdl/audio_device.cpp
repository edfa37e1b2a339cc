#include "platform/sdl/audio_device.h"

#include <algorithm>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>
// A browser's OpenAL has neither the extension nor the effects header.
#if !defined(__EMSCRIPTEN__)
#include <AL/alext.h>
#include <AL/efx.h>
#endif

#include "platform/audio_clip_loader.h"
#include "platform/audio_source.h"
#include "platform/component.h"
#include "platform/log.h"
#include "platform/sdl/audio_voices.h"
#include "platform/world.h"

namespace tf {
namespace {

// OpenAL Soft on the default device; every call runs on the main thread with its context current.
class OpenAlOutput final : public AudioOutput {
public:
    OpenAlOutput(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    ~OpenAlOutput() override {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    unsigned CreateBuffer(const DecodedAudio& samples) override {
        if (samples.samples.empty() || samples.sampleRate <= 0) return 0;
        const ALenum format = samples.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        ALuint buffer = 0;
        alGetError();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, format, samples.samples.data(),
                     static_cast<ALsizei>(samples.samples.size() * sizeof(std::int16_t)), samples.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            if (buffer) alDeleteBuffers(1, &buffer);
            return 0;
        }
        return buffer;
    }

    void DeleteBuffer(unsigned buffer) override {
        const ALuint name = buffer;
        alDeleteBuffers(1, &name);
    }

    unsigned CreateSource() override {
        ALuint source = 0;
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return 0;
        // The game's sounds are not placed in space: every source plays at the listener.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        return source;
    }

    void DeleteSource(unsigned source) override {
        const ALuint name = source;
        alDeleteSources(1, &name);
    }

    void Start(unsigned source, unsigned buffer) override {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcePlay(source);
    }

    void Stop(unsigned source) override {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
    }

    void SetPaused(unsigned source, bool paused) override {
        if (paused) alSourcePause(source);
        else alSourcePlay(source);
    }

    void Set(unsigned source, float pitch, float gain, bool loop) override {
        alSourcef(source, AL_PITCH, pitch);
        alSourcef(source, AL_GAIN, gain);
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }

    bool IsPlaying(unsigned source) override {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || state == AL_PAUSED;
    }

private:
    ALCdevice* device_;
    ALCcontext* context_;
};

std::unique_ptr<OpenAlOutput> OpenDefaultDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    // The game plays at most kMaxVoices flat sounds: no more sources, no effect sends, no HRTF
    // and no output limiter, which the library would otherwise set up and run for every mixed
    // sample (the game's own mix, music at 0.3 and ambience at 0.1, leaves the headroom).
#if defined(__EMSCRIPTEN__)
    // A browser's OpenAL (on Web Audio) has none of those and refuses a context that names them.
    const ALCint attributes[] = {ALC_MONO_SOURCES, static_cast<ALCint>(AudioVoices::kMaxVoices),
                                 ALC_STEREO_SOURCES, static_cast<ALCint>(AudioVoices::kMaxVoices),
                                 ALC_FREQUENCY, 44100, 0};
#else
    const ALCint attributes[] = {ALC_MONO_SOURCES, static_cast<ALCint>(AudioVoices::kMaxVoices),
                                 ALC_STEREO_SOURCES, static_cast<ALCint>(AudioVoices::kMaxVoices),
                                 ALC_MAX_AUXILIARY_SENDS, 0,
                                 ALC_HRTF_SOFT, ALC_FALSE,
                                 ALC_FREQUENCY, 44100, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
                                 0};
#endif
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlOutput>(device, context);
}

}  // namespace

bool AnythingAudible(std::span<AudioSource* const> sources) {
    for (const AudioSource* source : sources) {
        const float gain = source->EffectiveGain();
        if (!(gain > 0.0f)) continue;
        if (source->isPlaying()) return true;
        for (const OneShotVoice& shot : source->oneShots()) {
            if (shot.volumeScale > 0.0f) return true;
        }
    }
    return false;
}

bool AudioDeviceUse::Update(bool audible, double seconds) {
    if (audible) {
        open_ = true;
        silentFor_ = 0.0;
    } else if (open_) {
        silentFor_ += seconds;
        if (silentFor_ >= kReleaseAfter) open_ = false;
    }
    return open_;
}

double AudioDeviceUse::SecondsUntilRelease() const {
    return open_ ? std::max(0.0, kReleaseAfter - silentFor_) : kNothingDue;
}

struct AudioDevice::Impl {
    std::unique_ptr<OpenAlOutput> output;
    std::unique_ptr<AudioVoices> voices;  // declared last: its sources go before the device
    AudioDeviceUse use;
    bool failed = false;  // the device could not be opened: the game runs silent

    void Open() {
        output = OpenDefaultDevice();
        if (!output) {
            failed = true;
            Log::Warning("no audio device: the game runs silent");
            return;
        }
        voices = std::make_unique<AudioVoices>(*output);
    }
    void Close() {
        voices.reset();
        output.reset();
    }
};

AudioDevice::AudioDevice() : impl_(std::make_unique<Impl>()) {}

AudioDevice::~AudioDevice() { impl_->Close(); }

bool AudioDevice::available() const { return !impl_->failed; }

void AudioDevice::Sync(World& world) {
    Impl& impl = *impl_;
    if (impl.failed) return;
    // One walk of the world a frame: both the device's use and its voices read the same sources.
    const std::vector<AudioSource*> sources = world.FindObjectsOfType<AudioSource>();
    const bool wanted = impl.use.Update(AnythingAudible(sources), world.unscaledDeltaTime());
    if (wanted && !impl.output) impl.Open();
    if (!wanted && impl.output) impl.Close();
    if (impl.voices) impl.voices->Sync(world, sources);
}

double AudioDevice::SecondsUntilDue() const {
    return impl_->failed ? kNothingDue : impl_->use.SecondsUntilRelease();
}

}  // namespace tf
