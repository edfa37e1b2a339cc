#pragma once

#include <memory>

namespace tf {

class World;

// Plays the world's audio sources through OpenAL: one AL source per playing sound, the mixer's
// group volumes as gains. Without a device every call does nothing (one log line at opening).
class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool available() const;
    // Starts, stops and updates AL sources so they follow the world's sources after a frame.
    void Sync(World& world);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tf
