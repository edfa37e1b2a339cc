#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/color.h"

namespace tf {

// The sky behind everything, a vertical gradient from the top of the screen to its bottom.
inline constexpr Color kSkyTopColor{0x7E / 255.0f, 0xC8 / 255.0f, 0xF8 / 255.0f, 1.0f};     // #7EC8F8
inline constexpr Color kSkyBottomColor{0xD9 / 255.0f, 0xF1 / 255.0f, 0xFF / 255.0f, 1.0f};  // #D9F1FF

class ProgramCache;
class TextureCache;
class World;

// Draws the world's 3D objects as the main camera sees them: mesh renderers (boxes, rounded
// boxes, quads) with their materials, sprite renderers, 3D text and particle effects.
class SceneRenderer {
public:
    // GL objects are made on the first Draw, so a renderer without a context can still sign.
    // Pictures named relative to the content folder (interface pictures) are read from `contentDir`;
    // the shader programs come from `programs` when it holds them.
    SceneRenderer(TextureCache& textures, std::filesystem::path contentDir, const ProgramCache* programs = nullptr);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // A signature of what the next Draw would show (camera, visible renderers and their
    // transforms, materials, texts, live particles): equal signatures mean the same picture.
    std::uint64_t Signature(World& world) const;
    // Clears to the background and draws the scene into the current framebuffer.
    void Draw(World& world, int drawableWidth, int drawableHeight);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tf
