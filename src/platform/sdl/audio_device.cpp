#include "platform/sdl/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/audio_clip_loader.h"
#include "platform/log.h"
#include "platform/sdl/audio_voices.h"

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
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlOutput>(device, context);
}

}  // namespace

struct AudioDevice::Impl {
    std::unique_ptr<OpenAlOutput> output;
    std::unique_ptr<AudioVoices> voices;  // declared last: its sources go before the device
};

AudioDevice::AudioDevice() : impl_(std::make_unique<Impl>()) {
    impl_->output = OpenDefaultDevice();
    if (!impl_->output) {
        Log::Warning("no audio device: the game runs silent");
        return;
    }
    impl_->voices = std::make_unique<AudioVoices>(*impl_->output);
}

AudioDevice::~AudioDevice() { impl_->voices.reset(); }

bool AudioDevice::available() const { return impl_->output != nullptr; }

void AudioDevice::Sync(World& world) {
    if (impl_->voices) impl_->voices->Sync(world);
}

}  // namespace tf
