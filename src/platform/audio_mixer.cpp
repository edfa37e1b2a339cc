/*
 * Keeps a level in decibels for four groups and turns it into the linear gain a sound is played
 * at. The constructor links the later groups to the first, so LinearGain can walk parent pointers
 * up to it. Levels are stored as given and limited only when converted.
 */
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tf {

float LinearToDecibels(float linear) {
    // Written as a negated test so that NaN, which fails every comparison, takes this branch too.
    if (!(linear > 0.0f)) return -std::numeric_limits<float>::infinity();
    return 20.0f * std::log10(linear);
}

float DecibelsToLinear(float decibels) {
    if (!(decibels > kSilenceDecibels)) return 0.0f;
    // For example, -20 dB gives 0.1, and 20 dB or more gives 10.
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

AudioMixer::AudioMixer() {
    const char* names[] = {"Master", "BGM", "BGS", "SE"};
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        groups_[i].name_ = names[i];
        // These pointers lead into this mixer's own array, so a copied mixer would point at the
        // old one's groups.
        groups_[i].parent_ = i == 0 ? nullptr : &groups_[0];
        groups_[i].exposed_ = i != 0;
    }
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const int index = ParameterIndex(name);
    if (index < 0) return false;
    const float silence = -std::numeric_limits<float>::infinity();
    groups_[static_cast<std::size_t>(index)].decibels_ = std::isnan(decibels) ? silence : decibels;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const int index = ParameterIndex(name);
    if (index < 0) return false;
    decibels = groups_[static_cast<std::size_t>(index)].decibels_;
    return true;
}

const AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const AudioMixerGroup& group : groups_)
        if (group.name_ == name) return &group;
    return nullptr;
}

float AudioMixer::LinearGain(const AudioMixerGroup* group) const {
    float gain = 1.0f;
    for (const AudioMixerGroup* at = group ? group : &master(); at != nullptr; at = at->parent_)
        gain *= DecibelsToLinear(at->decibels_);
    return gain;
}

int AudioMixer::ParameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].exposed_ && groups_[i].name_ == name) return static_cast<int>(i);
    return -1;
}

}  // namespace tf
