#include "services/sound_manager.h"

#include "data/preference_keys.h"
#include "platform/audio_mixer.h"
#include "platform/audio_source.h"
#include "platform/preference_store.h"
#include "platform/ui/slider.h"
#include "platform/world.h"

namespace tf {

// The effects slider is restored before PlaySE listens, so restoring it cannot reach PlaySE;
// the test sound SetSEVolume starts on the way is silenced last.
void SoundManager::Start() {
    RestoreSlider(sliderBGMSound, prefs::kBGM, prefs::kDefaultBGM);
    RestoreSlider(sliderBGSSound, prefs::kBGS, prefs::kDefaultBGS);
    RestoreSlider(sliderSESound, prefs::kSE, prefs::kDefaultSE);
    if (sliderSESound) {
        listenedSlider_ = sliderSESound;
        playSEListener_ = sliderSESound->onValueChanged.AddListener(
            [self = Weak<SoundManager>(this)](float value) {
                if (self) self->PlaySE(value);
            });
    }
    if (SESource) SESource->Stop();
}

void SoundManager::OnDestroy() {
    if (Slider* slider = listenedSlider_.Get()) slider->onValueChanged.RemoveListener(playSEListener_);
}

void SoundManager::SetBGMVolume(float sliderValue) { SetVolume(prefs::kBGM, sliderValue); }

void SoundManager::SetBGSVolume(float sliderValue) { SetVolume(prefs::kBGS, sliderValue); }

void SoundManager::SetSEVolume(float sliderValue) {
    SetVolume(prefs::kSE, sliderValue);
    PlaySE(sliderValue);
}

void SoundManager::PlaySE(float /*sliderValue*/) {
    if (!SESource || SESource->isPlaying()) return;
    SESource->clip = SEClip;
    SESource->Play();
}

// The preference key is the name of the mixer parameter it feeds.
void SoundManager::SetVolume(std::string_view key, float sliderValue) {
    ApplyToMixer(key, sliderValue);
    world().prefs().SetFloat(key, sliderValue);
}

void SoundManager::ApplyToMixer(std::string_view key, float sliderValue) {
    Mixer().SetFloat(key, LinearToDecibels(sliderValue));
}

// Moving the slider reaches the mixer through its bound handler; a slider already at the stored
// value raises no event, so the mixer is brought to that level here instead.
void SoundManager::RestoreSlider(Slider* slider, std::string_view key, float defaultValue) {
    const float stored = world().prefs().GetFloat(key, defaultValue);
    if (!slider) {
        ApplyToMixer(key, stored);
        return;
    }
    const float before = slider->value();
    slider->SetValue(stored);
    if (slider->value() == before) ApplyToMixer(key, slider->value());
}

AudioMixer& SoundManager::Mixer() { return mixer ? *mixer : world().service<AudioMixer>(); }

}  // namespace tf
