#include "platform/sdl/audio_voices.h"

#include <algorithm>
#include <cmath>

#include "platform/audio_clip_cache.h"
#include "platform/audio_clip_loader.h"
#include "platform/audio_source.h"
#include "platform/world.h"

namespace tf {
namespace {

// The one-shot of `owner` a voice stands for: the `ordinal`-th of its clip started that frame.
const OneShotVoice* FindOneShot(const AudioSource& owner, const AudioClip* clip, std::uint64_t startFrame,
                                int ordinal) {
    int seen = 0;
    for (const OneShotVoice& shot : owner.oneShots()) {
        if (shot.clip != clip || shot.startFrame != startFrame) continue;
        if (seen++ == ordinal) return &shot;
    }
    return nullptr;
}

bool Wanted(const AudioSource* owner, bool oneShot, std::uint64_t key, const AudioClip* clip, int ordinal) {
    if (!owner || !owner->isActiveAndEnabled()) return false;
    if (oneShot) return FindOneShot(*owner, clip, key, ordinal) != nullptr;
    return owner->isPlaying() && owner->playCount() == key && owner->playingClip() == clip;
}

// A pitch that is not positive and finite holds the sound where it is.
bool Holds(float pitch) { return !(pitch > 0.0f && std::isfinite(pitch)); }

}  // namespace

AudioVoices::~AudioVoices() {
    for (Voice& voice : voices_) Release(voice);
    for (unsigned source : idle_) output_.DeleteSource(source);
    for (const auto& [file, buffer] : buffers_) {
        if (buffer) output_.DeleteBuffer(buffer);
    }
}

void AudioVoices::Sync(World& world, std::span<AudioSource* const> sources) {
    ++syncs_;
    Retire();
    StartNew(world, sources);
    Follow();
}

std::size_t AudioVoices::soundingCount() const {
    return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.source; }));
}

// Voices whose sound the world no longer plays stop; those the device finished give back their
// source but stay on record, so a sound the engine still counts as playing is not started again.
void AudioVoices::Retire() {
    for (Voice& voice : voices_) {
        if (!Wanted(voice.owner.Get(), voice.oneShot, voice.key, voice.clip, voice.ordinal)) {
            Release(voice);
            voice.clip = nullptr;
        } else if (voice.source && !voice.paused && !output_.IsPlaying(voice.source)) {
            Release(voice);
        }
    }
    std::erase_if(voices_, [](const Voice& voice) { return voice.clip == nullptr; });
}

void AudioVoices::StartNew(World& world, std::span<AudioSource* const> sources) {
    for (AudioSource* source : sources) {
        if (!source->isActiveAndEnabled()) continue;
        if (const AudioClip* clip = source->playingClip(); clip && !FindVoice(*source, false, source->playCount(), clip, 0)) {
            Begin(*source, false, source->playCount(), *clip, 0, world);
        }
        const std::vector<OneShotVoice>& shots = source->oneShots();
        for (std::size_t i = 0; i < shots.size(); ++i) {
            int ordinal = 0;
            for (std::size_t j = 0; j < i; ++j) {
                ordinal += shots[j].clip == shots[i].clip && shots[j].startFrame == shots[i].startFrame;
            }
            if (!FindVoice(*source, true, shots[i].startFrame, shots[i].clip, ordinal)) {
                Begin(*source, true, shots[i].startFrame, *shots[i].clip, ordinal, world);
            }
        }
    }
}

void AudioVoices::Follow() {
    for (Voice& voice : voices_) {
        const AudioSource* owner = voice.owner.Get();
        if (!voice.source || !owner) continue;
        float pitch = owner->pitch;
        float gain = owner->EffectiveGain();
        if (voice.oneShot) {
            const OneShotVoice* shot = FindOneShot(*owner, voice.clip, voice.key, voice.ordinal);
            pitch = shot ? shot->pitch : pitch;
            gain *= shot ? shot->volumeScale : 1.0f;
        }
        const bool hold = Holds(pitch);
        output_.Set(voice.source, hold ? 1.0f : pitch, gain, !voice.oneShot && owner->loop);
        // Settings first, so a reused source never starts at the last sound's pitch or loudness.
        if (voice.starting) output_.Start(voice.source, voice.buffer);
        if (hold != voice.paused) output_.SetPaused(voice.source, hold);
        voice.paused = hold;
        voice.starting = false;
    }
}

void AudioVoices::Begin(AudioSource& owner, bool oneShot, std::uint64_t key, const AudioClip& clip, int ordinal,
                        World& world) {
    Voice voice{&owner, oneShot, key, &clip, ordinal};
    voice.ownsBuffer = !clip.keepDecoded;
    voice.buffer = voice.ownsBuffer ? OwnBufferFor(clip, world) : BufferFor(clip, world);
    voice.source = voice.buffer ? Acquire() : 0;
    if (!voice.source && voice.ownsBuffer && voice.buffer) output_.DeleteBuffer(voice.buffer);
    voice.starting = voice.source != 0;
    voice.startedAt = syncs_;
    voices_.push_back(voice);
}

AudioVoices::Voice* AudioVoices::FindVoice(const AudioSource& owner, bool oneShot, std::uint64_t key,
                                           const AudioClip* clip, int ordinal) {
    for (Voice& voice : voices_) {
        if (voice.owner.Get() == &owner && voice.oneShot == oneShot && voice.key == key && voice.clip == clip &&
            voice.ordinal == ordinal) {
            return &voice;
        }
    }
    return nullptr;
}

unsigned AudioVoices::Acquire() {
    if (!idle_.empty()) {
        const unsigned source = idle_.back();
        idle_.pop_back();
        return source;
    }
    if (created_ < kMaxVoices) {
        const unsigned source = output_.CreateSource();
        created_ += source != 0;
        if (source) return source;
    }
    // Every source is busy: the one-shot that has sounded longest makes way.
    Voice* oldest = nullptr;
    for (Voice& voice : voices_) {
        if (voice.oneShot && voice.source && (!oldest || voice.startedAt < oldest->startedAt)) oldest = &voice;
    }
    if (!oldest) return 0;
    Release(*oldest);
    return Acquire();
}

// A voice never restarts once released, so a buffer of its own goes with its source.
void AudioVoices::Release(Voice& voice) {
    if (!voice.source) return;
    output_.Stop(voice.source);
    if (voice.ownsBuffer && voice.buffer) {
        output_.DeleteBuffer(voice.buffer);
        voice.buffer = 0;
    }
    idle_.push_back(voice.source);
    voice.source = 0;
    voice.paused = false;
    voice.starting = false;
}

unsigned AudioVoices::BufferFor(const AudioClip& clip, World& world) {
    const std::string key = clip.file.string();
    if (auto found = buffers_.find(key); found != buffers_.end()) return found->second;
    AudioClipCache& decoded = world.service<AudioClipCache>();
    const DecodedAudio* samples = decoded.Samples(clip);
    const unsigned buffer = samples ? output_.CreateBuffer(*samples) : 0;
    // The device keeps its own copy for as long as it is open.
    if (buffer) decoded.Release(clip);
    buffers_.emplace(key, buffer);
    return buffer;
}

unsigned AudioVoices::OwnBufferFor(const AudioClip& clip, World& world) {
    AudioClipCache& decoded = world.service<AudioClipCache>();
    const DecodedAudio* samples = decoded.Samples(clip);
    const unsigned buffer = samples ? output_.CreateBuffer(*samples) : 0;
    // Only this voice uses the samples; a file that cannot be decoded stays known as such.
    decoded.Release(clip);
    return buffer;
}

}  // namespace tf
