#pragma once

#include <string_view>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/event.h"

namespace tf {

class AudioMixer;
class AudioSource;
class Slider;
struct AudioClip;

// Ties the three volume sliders of the options screen to the mixer and the saved preferences,
// and plays a test sound while the effects slider moves. The set-volume operations are the
// sliders' value-change handlers, bound with the options screen.
class SoundManager : public Component {
public:
    // Editor references to the scene's mixer and widgets, which live as long as the scene.
    AudioMixer* mixer = nullptr;  // exposes "BGM", "BGS" and "SE" in decibels
    Slider* sliderBGMSound = nullptr;
    Slider* sliderBGSSound = nullptr;
    Slider* sliderSESound = nullptr;  // linear volumes, 1 = full
    AudioSource* SESource = nullptr;
    const AudioClip* SEClip = nullptr;

    void Start() override;
    void OnDestroy() override;

    void SetBGMVolume(float sliderValue);
    void SetBGSVolume(float sliderValue);
    void SetSEVolume(float sliderValue);
    // The value is not used: any move of the effects slider lets the test sound be heard.
    void PlaySE(float sliderValue);

private:
    void SetVolume(std::string_view key, float sliderValue);
    void ApplyToMixer(std::string_view key, float sliderValue);
    void RestoreSlider(Slider* slider, std::string_view key, float defaultValue);
    AudioMixer& Mixer();

    // The slider may go first when the scene is torn down.
    Weak<Slider> listenedSlider_;
    ListenerId playSEListener_;
};

}  // namespace tf
