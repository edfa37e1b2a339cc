/*
 * Tracks how far a main clip and its one-shots have played, without producing sound itself. Play
 * and PlayOneShot record the starting frame, and Update then moves each position on by unscaled
 * time multiplied by pitch. One-shots keep their own clip and pitch, while the main clip follows
 * the source's current pitch and loop setting.
 */
#include "platform/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio_mixer.h"
#include "platform/world.h"

namespace tf {
namespace {

// Seconds of clip covered by `seconds` of frame time; none unless the pitch is positive and finite.
double ClipSeconds(double seconds, float pitch) {
    return pitch > 0.0f && std::isfinite(pitch) ? seconds * pitch : 0.0;
}

}  // namespace

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    const double seconds = world().unscaledDeltaTime();
    AdvanceOneShots(seconds);
    if (playing_ && startFrame_ != world().frameCount()) AdvanceClip(ClipSeconds(seconds, pitch));
}

double AudioSource::SecondsUntilDue() const {
    const auto left = [](double length, double at, float voicePitch) {
        const double speed = ClipSeconds(1.0, voicePitch);
        return speed > 0.0 ? std::max(0.0, length - at) / speed : kNothingDue;
    };
    // A 3 second clip at 1 second with pitch 2 is due in (3 - 1) / 2 = 1 second.
    double due = playing_ && !loop ? left(playingClip_->length, time_, pitch) : kNothingDue;
    for (const OneShotVoice& voice : oneShots_) due = std::min(due, left(voice.clip->length, voice.time, voice.pitch));
    return due;
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    if (clip == nullptr || !isActiveAndEnabled()) return;
    // Kept apart from `clip`, so assigning another clip during playback does not change the length
    // being measured.
    playingClip_ = clip;
    playing_ = true;
    time_ = 0.0;
    startFrame_ = world().frameCount();
    ++playCount_;
}

void AudioSource::Stop() {
    playing_ = false;
    time_ = 0.0;
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const AudioClip* oneShotClip, float volumeScale) {
    if (oneShotClip == nullptr || !isActiveAndEnabled()) return;
    // New voices are appended and removals keep the order, so the front is the oldest.
    if (oneShots_.size() >= kMaxOneShots) oneShots_.erase(oneShots_.begin());
    oneShots_.push_back({oneShotClip, world().frameCount(), std::max(volumeScale, 0.0f), pitch, 0.0});
}

float AudioSource::EffectiveGain() const {
    // NaN is handled first because clamp would let it through.
    const float held = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    return held * world().service<AudioMixer>().LinearGain(outputAudioMixerGroup);
}

// Past the end a looping clip wraps around; any other ends and rewinds.
void AudioSource::AdvanceClip(double seconds) {
    time_ += seconds;
    const double length = playingClip_->length;
    if (time_ < length) return;
    if (!loop) {
        playing_ = false;
        time_ = 0.0;
    } else {
        // The overshoot is kept so loops stay in time: 5.5 seconds into a 2 second clip becomes
        // 1.5. A zero length would make fmod return NaN.
        time_ = length > 0.0 ? std::fmod(time_, length) : 0.0;
    }
}

void AudioSource::AdvanceOneShots(double seconds) {
    const std::uint64_t frame = world().frameCount();
    for (OneShotVoice& voice : oneShots_)
        if (voice.startFrame != frame) voice.time += ClipSeconds(seconds, voice.pitch);
    std::erase_if(oneShots_, [](const OneShotVoice& voice) { return voice.time >= voice.clip->length; });
}

}  // namespace tf
