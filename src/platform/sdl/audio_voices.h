#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/object.h"

namespace tf {

class AudioSource;
class World;
struct AudioClip;
struct DecodedAudio;

// The few OpenAL calls the voices need, so their bookkeeping can be tested with a fake device.
// Names are AL names; 0 names nothing.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual unsigned CreateBuffer(const DecodedAudio& samples) = 0;
    virtual void DeleteBuffer(unsigned buffer) = 0;
    virtual unsigned CreateSource() = 0;
    virtual void DeleteSource(unsigned source) = 0;
    // Binds the buffer and plays it from its start.
    virtual void Start(unsigned source, unsigned buffer) = 0;
    virtual void Stop(unsigned source) = 0;
    virtual void SetPaused(unsigned source, bool paused) = 0;
    virtual void Set(unsigned source, float pitch, float gain, bool loop) = 0;
    // False once a started sound has played to its end (or was stopped).
    virtual bool IsPlaying(unsigned source) = 0;
};

// Keeps one device voice per sounding clip of the world's audio sources: a voice starts when its
// source starts (a new play count, a new one-shot), follows its pitch, loop and gain (the
// source's volume times its mixer group's level), and stops when the source stops, is hidden or
// is removed. Voices come from a pool of at most kMaxVoices device sources; when all are busy
// the oldest one-shot gives way.
class AudioVoices {
public:
    static constexpr std::size_t kMaxVoices = 32;

    explicit AudioVoices(AudioOutput& output) : output_(output) {}
    ~AudioVoices();
    AudioVoices(const AudioVoices&) = delete;
    AudioVoices& operator=(const AudioVoices&) = delete;

    // After a frame, with the world's shown audio sources (as FindObjectsOfType gives them).
    void Sync(World& world, std::span<AudioSource* const> sources);

    // Voices that hold a device source now.
    std::size_t soundingCount() const;

private:
    struct Voice {
        Weak<AudioSource> owner;
        bool oneShot = false;
        std::uint64_t key = 0;         // play count, or the one-shot's start frame
        const AudioClip* clip = nullptr;
        int ordinal = 0;               // among one-shots of one clip started in one frame
        unsigned source = 0;           // 0 once the device is done with it
        unsigned buffer = 0;
        bool ownsBuffer = false;       // a clip not kept decoded: the buffer goes with the voice
        bool paused = false;
        bool starting = false;         // set up this Sync, started once its settings are in
        std::uint64_t startedAt = 0;   // Sync count, for "oldest"
    };

    void Retire();
    void StartNew(World& world, std::span<AudioSource* const> sources);
    void Follow();
    void Begin(AudioSource& owner, bool oneShot, std::uint64_t key, const AudioClip& clip, int ordinal,
               World& world);
    Voice* FindVoice(const AudioSource& owner, bool oneShot, std::uint64_t key, const AudioClip* clip, int ordinal);
    unsigned Acquire();
    void Release(Voice& voice);
    unsigned BufferFor(const AudioClip& clip, World& world);
    unsigned OwnBufferFor(const AudioClip& clip, World& world);

    AudioOutput& output_;
    std::vector<Voice> voices_;
    std::vector<unsigned> idle_;      // device sources free for reuse
    std::size_t created_ = 0;         // device sources made so far
    std::unordered_map<std::string, unsigned> buffers_;  // by clip file; 0: cannot be played
    std::uint64_t syncs_ = 0;
};

}  // namespace tf
