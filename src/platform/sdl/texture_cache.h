#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace tf {

struct Sprite;

// Uploads RGBA pixels as a new linear-filtered, edge-clamped texture (with mipmaps when asked)
// and returns its GL name.
unsigned int UploadRgbaTexture(const unsigned char* rgba, int width, int height, bool mipmaps);

// The next mip level of `channels`-byte pixels: max(1, side / 2) on each side, each pixel the
// rounded mean of the 2×2 block under it (the last row and column of an odd side also take in
// the one left over), as a box filter on the GPU would make it.
std::vector<unsigned char> HalvePixels(const unsigned char* pixels, int width, int height, int channels);

// GL textures of the content's pictures, decoded on first use and kept until the cache goes.
// Needs a current GL context for every call, the destructor included.
class TextureCache {
public:
    struct Texture {
        unsigned int id = 0;  // GL name; 0 never names a picture
        int width = 0;
        int height = 0;
    };

    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The sprite's texture; a picture that cannot be read gives the plain white texture (its
    // fault logged once), so it still draws in its tint colour.
    const Texture& Get(const Sprite& sprite);
    const Texture& Get(const std::filesystem::path& file);
    // A 1×1 white texture, for plain coloured surfaces.
    const Texture& White();

private:
    Texture Load(const std::filesystem::path& file);

    std::unordered_map<std::string, Texture> byFile_;
    Texture white_;
};

}  // namespace tf
