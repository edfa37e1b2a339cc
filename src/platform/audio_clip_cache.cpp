/*
 * Decodes a sound file on first request and hands out a pointer that stays valid until Release or
 * Clear drops the entry.
 */
#include "platform/audio_clip_cache.h"

#include <fmt/format.h>

#include "platform/log.h"

namespace tf {

const DecodedAudio* AudioClipCache::Samples(const AudioClip& clip) {
    // The null entry goes in before decoding, so a failed file stays marked and is neither decoded
    // nor reported again.
    const auto [it, isNew] = byFile_.try_emplace(clip.file.string());
    if (!isNew) return it->second.get();
    std::string why;
    if (std::optional<DecodedAudio> audio = DecodeAudioFile(clip.file, &why)) {
        it->second = std::make_unique<DecodedAudio>(std::move(*audio));
    } else {
        Log::Error(fmt::format("Sound '{}' cannot be played: {}", clip.name, why));
    }
    return it->second.get();
}

void AudioClipCache::Release(const AudioClip& clip) {
    const auto found = byFile_.find(clip.file.string());
    if (found != byFile_.end() && found->second) byFile_.erase(found);
}

}  // namespace tf
