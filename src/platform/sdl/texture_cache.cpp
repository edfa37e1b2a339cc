#include "platform/sdl/texture_cache.h"

#include <memory>

#include <GL/gl.h>
#include <stb_image.h>

#include "platform/assets.h"
#include "platform/log.h"

namespace tf {
namespace {

// Pictures larger than this on a side are refused rather than uploaded.
constexpr int kMaxSide = 4096;

}  // namespace

unsigned int UploadRgbaTexture(const unsigned char* rgba, int width, int height, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

TextureCache::~TextureCache() {
    for (auto& [file, texture] : byFile_) {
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
        white_ = {UploadRgbaTexture(pixel, 1, 1, true), 1, 1};
    }
    return white_;
}

TextureCache::Texture TextureCache::Load(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    if (!stbi_info(file.string().c_str(), &width, &height, &channels) || width > kMaxSide || height > kMaxSide) {
        Log::Error("picture " + file.string() + " cannot be shown (unreadable or larger than 4096 pixels)");
        return White();
    }
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(file.string().c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        Log::Error("picture " + file.string() + " cannot be decoded: " + stbi_failure_reason());
        return White();
    }
    return {UploadRgbaTexture(pixels.get(), width, height, true), width, height};
}

}  // namespace tf
