/*
 * Loads picture files into GL textures and keeps them by path, so a file is decoded and uploaded
 * once. A miss goes through header check, decoding to RGBA and upload with a mip chain built on
 * the CPU. A file that fails is logged and stored with the shared white texture, so callers get
 * something to draw and the load isn't repeated. Uploading and destruction need a current GL
 * context.
 */
#include "platform/sdl/texture_cache.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <stb_image.h>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/sdl/gl_api.h"

namespace tf {

// Averages blocks of source pixels, each channel on its own. Rows must be tightly packed and both
// sides at least 1.
std::vector<unsigned char> HalvePixels(const unsigned char* pixels, int width, int height, int channels) {
    const int outWidth = std::max(1, width / 2);
    const int outHeight = std::max(1, height / 2);
    std::vector<unsigned char> out(static_cast<std::size_t>(outWidth) * outHeight * channels);
    // Source columns (rows) [first, last] under an output column (row) of that many.
    const auto span = [](int index, int outSide, int side) {
        const int first = std::min(index * 2, side - 1);
        // The last output column or row also takes the leftover of an odd side. A width of 5
        // becomes 2: column 0 averages 0 to 1 and column 1 averages 2 to 4.
        const int last = index == outSide - 1 ? side - 1 : std::min(first + 1, side - 1);
        return std::pair{first, last};
    };
    for (int y = 0; y < outHeight; ++y) {
        const auto [top, bottom] = span(y, outHeight, height);
        for (int x = 0; x < outWidth; ++x) {
            const auto [left, right] = span(x, outWidth, width);
            const int count = (bottom - top + 1) * (right - left + 1);
            for (int c = 0; c < channels; ++c) {
                int sum = 0;
                for (int sy = top; sy <= bottom; ++sy) {
                    for (int sx = left; sx <= right; ++sx) {
                        sum += pixels[(static_cast<std::size_t>(sy) * width + sx) * channels + c];
                    }
                }
                out[(static_cast<std::size_t>(y) * outWidth + x) * channels + c] =
                    static_cast<unsigned char>((sum + count / 2) / count);
            }
        }
    }
    return out;
}

// The mip chain is built here rather than by glGenerateMipmap: a software GL compiles shaders
// for that on the first picture, which held up the first frame, and its levels cost more to sample.
unsigned int UploadRgbaTexture(const unsigned char* rgba, int width, int height, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    // The texture stays bound and the unpack alignment stays at 1 after the call; the caller owns
    // the returned id.
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (!mipmaps) return id;
    std::vector<unsigned char> level;
    // The mipmap filter needs every level down to 1 x 1, or the texture counts as incomplete. An 8
    // x 2 picture gets 4 x 1, 2 x 1 and 1 x 1.
    for (int index = 1; width > 1 || height > 1; ++index) {
        // HalvePixels returns a new buffer before `level` is replaced, so the previous level can
        // be its source. The sides are halved only afterwards because it needs the source's size.
        level = HalvePixels(index == 1 ? rgba : level.data(), width, height, 4);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
    return id;
}

TextureCache::~TextureCache() {
    for (auto& [file, texture] : byFile_) {
        // Failed files share the white texture's id, which is deleted once, after the loop.
        if (texture.id != white_.id) glDeleteTextures(1, &texture.id);
    }
    if (white_.id) glDeleteTextures(1, &white_.id);
}

const TextureCache::Texture& TextureCache::Get(const Sprite& sprite) { return Get(sprite.file); }

const TextureCache::Texture& TextureCache::Get(const std::filesystem::path& file) {
    const std::string key = file.string();
    if (auto found = byFile_.find(key); found != byFile_.end()) return found->second;
    return byFile_.emplace(key, Load(file)).first->second;
}

const TextureCache::Texture& TextureCache::White() {
    if (white_.id == 0) {
        const unsigned char pixel[4] = {255, 255, 255, 255};
        // A single pixel is already a full mip chain, so no further levels are uploaded.
        white_ = {UploadRgbaTexture(pixel, 1, 1, true), 1, 1};
    }
    return white_;
}

TextureCache::Texture TextureCache::Load(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    // Checked from the header before decoding: a small file can decode to a huge picture.
    if (!stbi_info(file.string().c_str(), &width, &height, &channels) || width > kMaxSpriteSide || height > kMaxSpriteSide ||
        std::int64_t{width} * height > kMaxSpritePixels) {
        Log::Error("picture " + file.string() + " cannot be shown (unreadable or larger than 2048 x 2048 pixels)");
        return White();
    }
    // The 4 asks for RGBA whatever the file holds, as the upload expects; `channels` still reports
    // the file's own count. The deleter frees the pixels once they are uploaded.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(file.string().c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        Log::Error("picture " + file.string() + " cannot be decoded: " + stbi_failure_reason());
        return White();
    }
    return {UploadRgbaTexture(pixels.get(), width, height, true), width, height};
}

}  // namespace tf
