#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tf {

// A slider position (a linear volume, 1 = full) in decibels: 20 × log10, in single precision and
// without a floor, so 1 gives 0 dB and 0 gives minus infinity. A negative or NaN position is
// not a volume and also gives minus infinity (silence).
float LinearToDecibels(float linear);

// A level in decibels as a linear factor. At or below kSilenceDecibels (minus infinity
// included) and for NaN it is 0; above kMaxDecibels it is held at that boost.
float DecibelsToLinear(float decibels);

inline constexpr float kSilenceDecibels = -80.0f;
inline constexpr float kMaxDecibels = 20.0f;

// One output of the mixer. Groups are owned by their mixer and live as long as it does.
class AudioMixerGroup {
public:
    const std::string& name() const { return name_; }
    const AudioMixerGroup* parent() const { return parent_; }  // null for the master

private:
    friend class AudioMixer;

    std::string name_;
    const AudioMixerGroup* parent_ = nullptr;
    float decibels_ = 0.0f;
    bool exposed_ = false;  // its level is an exposed parameter of the same name
};

// The game's mixer: "BGM" (music), "BGS" (ambience) and "SE" (effects) feed "Master". Each of
// the three exposes its attenuation in decibels as a parameter named like the group; the
// master has none and stays at 0 dB. A world service: world.service<AudioMixer>().
class AudioMixer {
public:
    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // False, changing nothing, for a name that is not an exposed parameter. NaN is stored as
    // minus infinity.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;

    // The group of that exact name, or null.
    const AudioMixerGroup* FindGroup(std::string_view name) const;
    const AudioMixerGroup& master() const { return groups_[0]; }

    // The factor a sound routed to `group` is played at: the group's own level times that of
    // every group above it. A null group is routed straight to the master.
    float LinearGain(const AudioMixerGroup* group) const;

private:
    int ParameterIndex(std::string_view name) const;  // -1 when not exposed

    std::array<AudioMixerGroup, 4> groups_;
};

}  // namespace tf
