#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tf {

// A picture of the content folder. Pixels are decoded by the device backend on first draw;
// the engine only needs its name, its file and its size.
struct Sprite {
    std::string name;
    std::filesystem::path file;
    int width = 0;
    int height = 0;
};

// A sound of the content folder; `length` is its duration in seconds once decoded.
struct AudioClip {
    std::string name;
    std::filesystem::path file;
    float length = 0.0f;
    // False for a clip seldom heard twice (a spoken word): the device decodes it each time it
    // starts and frees its samples when it ends, instead of keeping them for the run.
    bool keepDecoded = true;
    std::uint64_t samples = 0;  // frames times channels, once decoded
};

// The largest picture side the device backend uploads.
inline constexpr int kMaxSpriteSide = 4096;
// Most pixels one picture may decode to: 16 MB of RGBA, 2048 x 2048.
inline constexpr std::int64_t kMaxSpritePixels = std::int64_t{2048} * 2048;

// Fills `width` and `height` from the header of the PNG at `sprite.file`; false, with the
// reason in `error`, when the file cannot be read, is not a PNG or is larger than the backend shows.
bool ReadSpriteHeader(Sprite& sprite, std::string* error);
// Decodes the whole picture, as the device backend will; false, with the reason, when its body
// is damaged (the backend would show it white).
bool CheckSpriteDecodes(const Sprite& sprite, std::string* error);

// Fills `length` from the WAV (PCM or float) or Ogg Vorbis file at `clip.file`; false, with the
// reason in `error`, when the audio decoder would refuse it.
bool ReadAudioClipHeader(AudioClip& clip, std::string* error);

}  // namespace tf
