#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"

namespace tf {

class AudioMixerGroup;

// A sound started by PlayOneShot; several can sound at once beside the source's own clip.
struct OneShotVoice {
    const AudioClip* clip = nullptr;
    std::uint64_t startFrame = 0;  // frame count when it was started
    float volumeScale = 1.0f;      // times the source's effective gain
    float pitch = 1.0f;            // the source's pitch when it was started
    double time = 0.0;             // seconds into the clip
};

// A sound source on an object. Without a device it keeps the playback state a device backend
// follows: a clip sounds for its length divided by the pitch, counted in unscaled frame time
// (pausing the game's clock does not stretch sounds), from the frame after the one it started
// in. Hiding the object stops it; showing it again does not resume it (except playOnAwake,
// which plays from the start each time the source is shown).
class AudioSource : public Component {
public:
    static constexpr std::size_t kMaxOneShots = 32;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    // When the clip or a one-shot plays out (a looping clip never does).
    double SecondsUntilDue() const override;

    // Plays `clip` from its start, cutting off what the source was playing. Ignored without a
    // clip or while the source is hidden. A clip assigned later takes effect at the next Play.
    void Play();
    void Stop();  // also ends the one-shots
    // Starts `oneShotClip` beside whatever plays, at the current pitch; the oldest one-shot
    // gives way past kMaxOneShots.
    void PlayOneShot(const AudioClip* oneShotClip, float volumeScale = 1.0f);

    // Whether the clip started by Play is sounding (one-shots are not counted).
    bool isPlaying() const { return playing_; }
    float time() const { return static_cast<float>(time_); }  // seconds into the playing clip
    const AudioClip* playingClip() const { return playing_ ? playingClip_ : nullptr; }
    // Grows at every Play, so a backend sees a restart even when the source never stopped.
    std::uint64_t playCount() const { return playCount_; }
    const std::vector<OneShotVoice>& oneShots() const { return oneShots_; }
    // `volume` (held to 0..1) times the gain of the output group in the world's mixer.
    float EffectiveGain() const;

    const AudioClip* clip = nullptr;
    float pitch = 1.0f;  // playback speed factor; 0, negative, infinite or NaN holds the sound where it is
    bool loop = false;   // switched off while playing, the current pass plays to its end
    float volume = 1.0f;
    const AudioMixerGroup* outputAudioMixerGroup = nullptr;  // null: straight to the master
    bool playOnAwake = false;

private:
    void AdvanceClip(double seconds);
    void AdvanceOneShots(double seconds);

    const AudioClip* playingClip_ = nullptr;
    bool playing_ = false;
    double time_ = 0.0;
    std::uint64_t startFrame_ = 0;
    std::uint64_t playCount_ = 0;
    std::vector<OneShotVoice> oneShots_;
};

}  // namespace tf
