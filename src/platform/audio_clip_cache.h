#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/assets.h"
#include "platform/audio_clip_loader.h"

namespace tf {

// The samples of the content's clips for the device backend: each file is decoded on its first
// request and kept until the backend has its own copy. A file that cannot be decoded is reported
// once in the log and stays silent. A world service: world.service<AudioClipCache>().
class AudioClipCache {
public:
    // The decoded samples of `clip`, or null when its file cannot be decoded.
    const DecodedAudio* Samples(const AudioClip& clip);
    // Drops the samples of a clip the device now holds a copy of; if the device is opened again
    // later, the file is decoded again. A file that could not be decoded stays known as such.
    void Release(const AudioClip& clip);
    // Forgets every decoded file (after the content changed on disk).
    void Clear() { byFile_.clear(); }
    std::size_t size() const { return byFile_.size(); }

private:
    std::unordered_map<std::string, std::unique_ptr<DecodedAudio>> byFile_;  // null: failed
};

}  // namespace tf
