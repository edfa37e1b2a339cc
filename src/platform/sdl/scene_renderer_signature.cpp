/*
 * Folds the state behind the next picture into one 64-bit number, so that a change in the scene
 * can be noticed without drawing it. One Hasher passes from the screen size and main camera
 * through the meshes, sprites, texts and particles, each helper adding its active objects. The
 * result depends on the order of the values as well as on the values themselves. No GL call is
 * made here.
 */
#include <cstring>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_effect.h"
#include "platform/screen.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sprite_renderer.h"
#include "platform/text_mesh.h"
#include "platform/world.h"

namespace tf {
namespace {

// FNV-1a over the bytes of what is drawn.
class Hasher {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001B3ull;
    }
    // Hashes the object's own bytes, so a pointer counts by its address and padding would count
    // too. Types that own memory or have padding need their own overload.
    template <class T>
    void Add(const T& value) {
        Bytes(&value, sizeof value);
    }
    // The length goes in first to keep neighbouring strings apart: without it "ab", "c" and "a",
    // "bc" would feed in the same bytes.
    void Add(const std::string& text) {
        Add(text.size());
        Bytes(text.data(), text.size());
    }
    void Add(const Color& c) { Add(glm::vec4(c.r, c.g, c.b, c.a)); }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xCBF29CE484222325ull;
};

void AddMaterial(Hasher& h, const Material* material) {
    // The flag goes in even for null, so gaining or losing a material changes the value.
    h.Add(material != nullptr);
    if (!material) return;
    h.Add(material->mainTexture);
    for (const auto& [name, color] : material->colors()) {
        h.Add(name);
        h.Add(color);
    }
    for (const std::string& keyword : material->keywords()) h.Add(keyword);
}

void AddMeshes(Hasher& h, World& world) {
    for (MeshRenderer* mesh : world.FindObjectsOfType<MeshRenderer>()) {
        // Changes to a disabled object leave the signature alone until it is enabled.
        if (!mesh->isActiveAndEnabled()) continue;
        h.Add(mesh->transform().localToWorldMatrix());
        h.Add(mesh->mesh);
        h.Add(mesh->size);
        h.Add(mesh->cornerRadius);
        AddMaterial(h, mesh->renderedMaterial());
    }
}

void AddSprites(Hasher& h, World& world) {
    for (SpriteRenderer* sprite : world.FindObjectsOfType<SpriteRenderer>()) {
        if (!sprite->isActiveAndEnabled()) continue;
        h.Add(sprite->transform().localToWorldMatrix());
        h.Add(sprite->sprite);
        h.Add(sprite->color);
        h.Add(sprite->size);
        h.Add(sprite->sortingOrder);
    }
}

void AddTexts(Hasher& h, World& world) {
    for (TextMesh* text : world.FindObjectsOfType<TextMesh>()) {
        if (!text->isActiveAndEnabled()) continue;
        h.Add(text->transform().localToWorldMatrix());
        h.Add(text->text);
        h.Add(text->color);
        h.Add(text->fontSize);
        h.Add(text->font);
        h.Add(text->alignment);
        h.Add(text->boxSize);
        h.Add(text->maxLines);
        h.Add(text->minFontSize);
    }
}

void AddParticles(Hasher& h, World& world) {
    for (ParticleEffect* effect : world.FindObjectsOfType<ParticleEffect>()) {
        if (!effect->isActiveAndEnabled() || !effect->isPlaying()) continue;
        h.Add(effect->transform().localToWorldMatrix());
        // A playing effect changes the signature whenever its time moves on; a stopped one adds
        // nothing.
        h.Add(effect->time());
        h.Add(effect->startColor);
    }
}

}  // namespace

std::uint64_t SceneRenderer::Signature(World& world) const {
    Hasher h;
    const Screen& screen = world.service<Screen>();
    h.Add(screen.width);
    h.Add(screen.height);
    // Without a main camera only the screen size and the objects count.
    if (Camera* camera = Camera::main(world)) {
        h.Add(camera->transform().localToWorldMatrix());
        h.Add(camera->fieldOfView);
        h.Add(camera->nearClipPlane);
        h.Add(camera->farClipPlane);
        h.Add(camera->lensShift);
    }
    AddMeshes(h, world);
    AddSprites(h, world);
    AddTexts(h, world);
    AddParticles(h, world);
    return h.value();
}

}  // namespace tf
