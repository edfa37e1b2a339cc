#pragma once

#include <memory>
#include <span>

namespace tf {

class AudioSource;
class World;

// True while any of the world's shown audio sources plays a clip or a one-shot that can be
// heard (a gain above 0).
bool AnythingAudible(std::span<AudioSource* const> sources);

// When the game needs its sound device: open from the first frame anything can be heard, and
// released after kReleaseAfter seconds in which nothing could, so a silent game holds neither
// the device's memory nor its mixing thread. Sounds only ever begin on an open device and it
// closes only after silence, so neither edge cuts a sound off mid-wave.
class AudioDeviceUse {
public:
    static constexpr double kReleaseAfter = 60.0;

    // After a frame of `seconds`: whether the device should be open now.
    bool Update(bool audible, double seconds);
    // Seconds until an open, silent device is due for release; kNothingDue otherwise.
    double SecondsUntilRelease() const;

private:
    bool open_ = false;
    double silentFor_ = 0.0;
};

// Plays the world's audio sources through OpenAL: one AL source per playing sound, the mixer's
// group volumes as gains. The device is opened and released as AudioDeviceUse says; when it
// cannot be opened every call does nothing (one log line).
class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool available() const;
    // Starts, stops and updates AL sources so they follow the world's sources after a frame.
    void Sync(World& world);
    // Seconds until the device is next due for something without input (its release).
    double SecondsUntilDue() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tf
