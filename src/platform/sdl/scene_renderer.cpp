/*
 * Draws one frame of the world with GL: the sky, then solid bodies, then everything see-through.
 * Draw stores the camera, and the Collect methods turn active meshes, sprites, texts and particle
 * effects into DrawItems, which Push sorts into an opaque and a blended list. The camera must be
 * set before collecting, since Push computes depths and AddTable projects points with it. The sky
 * is drawn only after collecting because it also shades the table, whose place follows from the
 * bodies found. GL objects are created at the first Draw and kept until the renderer is destroyed.
 */
#include "platform/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_effect.h"
#include "platform/sdl/gl_api.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/meshes.h"
#include "platform/sdl/particles.h"
#include "platform/sdl/scene_shaders.h"
#include "platform/sdl/text_textures.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sprite_renderer.h"
#include "platform/text_mesh.h"
#include "platform/world.h"

namespace tf {
namespace {

constexpr glm::vec3 kSkyTop{kSkyTopColor.r, kSkyTopColor.g, kSkyTopColor.b};
constexpr glm::vec3 kSkyBottom{kSkyBottomColor.r, kSkyBottomColor.g, kSkyBottomColor.b};
// Light from above, a little from the lower left of the screen, toward the light.
const glm::vec3 kLightDirection = glm::normalize(glm::vec3(-0.35f, 1.0f, -0.45f));
constexpr float kAmbient = 0.62f;
constexpr float kTableDrop = 0.004f;       // the table lies this far below the lowest body's centre
constexpr float kHaloScale = 1.45f;        // a glow reaches this far past its body
constexpr float kShadowAlpha = 0.30f;
constexpr float kTableAlpha = 0.22f;
constexpr glm::vec3 kTableColor{0.1f, 0.25f, 0.45f};
// Far above ordinary sorting orders, but it counts only between surfaces in the same depth bucket.
constexpr int kTextOrder = 1 << 20;        // text lies over the pictures it is written on
constexpr float kDepthBucket = 1e-3f;      // surfaces closer than this sort by their order
// Relative to the content folder. Particle::picture indexes this array, and CollectParticles
// passes its size to the simulation so the index stays in range.
const char* const kParticlePictures[] = {"ui/particles/sparkle.png", "ui/particles/star.png"};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
};

// The vertex array records the attribute layout and the element buffer, so drawing later needs
// only the vertex array bound. The attribute pointers are byte offsets into the bound vertex
// buffer. The array is unbound at the end so that later buffer binds cannot alter it.
GpuMesh Upload(const MeshData& data) {
    GpuMesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
    mesh.count = static_cast<GLsizei>(data.indices.size());
    return mesh;
}

void Release(GpuMesh& mesh) {
    // A zero vertex array means nothing was uploaded. The reset below makes a second call
    // harmless.
    if (!mesh.vao) return;
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ebo);
    mesh = {};
}

GLuint UploadAlphaTexture(const std::vector<unsigned char>& alpha, int size) {
    // Starts as opaque white and replaces just each fourth byte, so the item's colour alone tints
    // the picture.
    std::vector<unsigned char> rgba(alpha.size() * 4, 255);
    for (std::size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
    return UploadRgbaTexture(rgba.data(), size, size, false);
}

// A soft-edged rounded square filling the middle `inner` part of the picture; the rest fades out.
std::vector<unsigned char> SoftRoundedSquare(int size, float inner, float corner) {
    std::vector<unsigned char> alpha(static_cast<std::size_t>(size) * size);
    // `inner` must stay below 1, because the fade width is a divisor below. With inner = 1 / 1.45,
    // halfInner is about 0.345 and the fade about 0.155 of the picture's width.
    const float halfInner = inner * 0.5f, fade = 0.5f - halfInner;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples the pixel's middle and folds the four quadrants into one, as distances of 0
            // to 0.5 from the centre.
            const glm::vec2 p = glm::abs(glm::vec2(x + 0.5f, y + 0.5f) / static_cast<float>(size) - 0.5f);
            // What is left beyond the centre of the corner's circle. Its length minus `corner` is
            // the distance outside the rounded square, and 0 or less inside it.
            const glm::vec2 q = glm::max(p - (halfInner - corner), glm::vec2(0.0f));
            const float outside = std::max(glm::length(q) - corner, 0.0f) / fade;
            const float t = std::clamp(1.0f - outside, 0.0f, 1.0f);
            // A smoothstep, so the edge starts and ends without a visible crease. Halfway through
            // the fade t is 0.5 and the alpha 127.
            alpha[static_cast<std::size_t>(y) * size + x] = static_cast<unsigned char>(255.0f * t * t * (3.0f - 2.0f * t));
        }
    }
    return alpha;
}

enum class Blend { Opaque, Alpha, Additive };

// One draw call. The mesh points into the Impl and the texture is a plain GL name, neither of them
// owned. Items are rebuilt each frame.
struct DrawItem {
    const GpuMesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    glm::vec3 emission{0.0f};
    GLuint texture = 0;
    Blend blend = Blend::Opaque;
    bool lit = false;
    float depth = 0.0f;  // along the camera's forward, for sorting
    int order = 0;
};

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// A matrix that flattens space has no inverse, which DrawItems needs for the normals. A body
// scaled to zero is dropped by this test.
bool Degenerate(const glm::mat4& model) { return std::abs(glm::determinant(glm::mat3(model))) < 1e-18f; }

// The quad lying in the object's x-z plane, facing +y.
glm::mat4 FlatOnXZ(glm::vec2 size) {
    // The scale acts first, then the turn takes the quad's y to z and its -z normal to +y; so
    // size.y becomes the extent along z.
    return glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0)) *
           glm::scale(glm::mat4(1.0f), glm::vec3(size, 1.0f));
}

// The seed for an effect's particles. It has to be equal from frame to frame, or the sparkles
// would jump; the position, rounded to thousandths, tells effects of the same name apart.
std::uint64_t IdentityOf(const GameObject& object) {
    std::uint64_t seed = 0xCBF29CE484222325ull;
    for (unsigned char c : object.name) seed = (seed ^ c) * 0x100000001B3ull;
    const glm::ivec3 cell(glm::round(object.transform().position() * 1000.0f));
    for (int v : {cell.x, cell.y, cell.z}) seed = (seed ^ static_cast<std::uint32_t>(v)) * 0x100000001B3ull;
    return seed;
}

}  // namespace

struct SceneRenderer::Impl {
    // Held by reference, so the cache must outlive the renderer.
    TextureCache& textures;
    std::filesystem::path contentDir;
    // Not owned, and read only in Prepare.
    const ProgramCache* programs;
    // Both start false and at most one becomes true, at the first Prepare; neither goes back.
    bool ready = false;
    bool failed = false;
    GlProgram surface;
    GlProgram sky;
    // Has no attributes. The sky needs no vertex data, but a core profile draws nothing without a
    // bound vertex array.
    GLuint emptyVao = 0;
    GpuMesh quad, box;
    // Keyed by size and radius. DrawItems keep pointers to the values, which a std::map leaves in
    // place as others are added.
    std::map<std::tuple<float, float, float, float>, GpuMesh> roundedBoxes;
    GLuint softSquare = 0;
    std::unique_ptr<TextTextures> texts;
    // Emptied at each Draw; keeping the vectors saves allocating them again every frame.
    std::vector<DrawItem> opaque, blended;
    struct Body {
        const MeshRenderer* mesh;
        glm::mat4 objectToWorld;
    };
    std::vector<Body> bodies;
    bool tableShown = false;
    glm::vec2 tableCentre{0.0f}, tableRadius{1.0f};  // normalised device coordinates
    // Scratch space, refilled for each effect.
    std::vector<Particle> particles;

    // This frame's camera.
    glm::mat4 view{1.0f}, viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::quat cameraRotation{1, 0, 0, 0};

    Impl(TextureCache& t, std::filesystem::path dir, const ProgramCache* p)
        : textures(t), contentDir(std::move(dir)), programs(p) {}
    ~Impl();
    bool Prepare();
    const GpuMesh& RoundedBox(glm::vec3 size, float radius);
    GLuint TextureOf(const Sprite* sprite);
    float DepthOf(const glm::mat4& model) const;
    void Push(DrawItem item);
    void CollectMeshes(World& world);
    void AddHalo(const MeshRenderer& mesh, const glm::mat4& objectToWorld, glm::vec3 emission);
    void AddShadow(const MeshRenderer& mesh, const glm::mat4& objectToWorld, float table, float rest);
    void AddTable(glm::vec3 low, glm::vec3 high, float table);
    void CollectSprites(World& world);
    void CollectTexts(World& world);
    void PushTextLine(const TextMesh& text, const TextTextures::Texture& baked, float size, float y);
    void CollectParticles(World& world);
    void DrawSky();
    void DrawItems(std::vector<DrawItem>& items);
};

// Prepare uploads only after both programs are built, so without `ready` there is nothing to
// delete here. The GL context must still be current.
SceneRenderer::Impl::~Impl() {
    if (!ready) return;
    Release(quad);
    Release(box);
    for (auto& [key, mesh] : roundedBoxes) Release(mesh);
    glDeleteTextures(1, &softSquare);
    glDeleteVertexArrays(1, &emptyVao);
}

bool SceneRenderer::Impl::Prepare() {
    // A failure is remembered, so a broken shader is built and logged once and not at every frame.
    if (ready || failed) return ready;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // A GLES context starts its version string this way; any other string, or none, is taken as
    // desktop GL.
    const bool gles = version && std::string_view(version).starts_with("OpenGL ES");
    std::string error;
    if (!surface.Build(shaders::kSurfaceVertex, shaders::kSurfaceFragment, gles, &error, programs) ||
        !sky.Build(shaders::kSkyVertex, shaders::kSkyFragment, gles, &error, programs)) {
        Log::Error("the 3D scene cannot be drawn: " + error);
        failed = true;
        return false;
    }
    glGenVertexArrays(1, &emptyVao);
    quad = Upload(meshes::Quad());
    box = Upload(meshes::Box(glm::vec3(1.0f)));
    // The solid middle is 1 / kHaloScale of the picture, so on a quad enlarged by kHaloScale it
    // covers exactly the body's own size and the fade lies around it.
    softSquare = UploadAlphaTexture(SoftRoundedSquare(128, 1.0f / kHaloScale, 0.08f), 128);
    texts = std::make_unique<TextTextures>(contentDir / "fonts" / "Comfortaa-Bold.ttf");
    ready = true;
    return true;
}

// Each size and radius gets its own mesh, since stretching a shared one would turn round corners
// into ellipses. Floats are compared exactly, and a mesh once uploaded stays until the Impl is
// destroyed.
const GpuMesh& SceneRenderer::Impl::RoundedBox(glm::vec3 size, float radius) {
    const auto key = std::make_tuple(size.x, size.y, size.z, radius);
    auto found = roundedBoxes.find(key);
    if (found != roundedBoxes.end()) return found->second;
    return roundedBoxes.emplace(key, Upload(meshes::RoundedBox(size, radius))).first->second;
}

GLuint SceneRenderer::Impl::TextureOf(const Sprite* sprite) {
    // With white as the texture, the item's colour shows unchanged.
    if (!sprite) return textures.White().id;
    // Interface pictures are named from the content folder; pack pictures carry full paths.
    if (sprite->file.is_relative()) return textures.Get(contentDir / sprite->file).id;
    return textures.Get(*sprite).id;
}

// Column 3 is the item's origin, so a large surface is sorted by that one point. Larger values lie
// farther from the camera.
float SceneRenderer::Impl::DepthOf(const glm::mat4& model) const { return (view * model[3]).z; }

// The single way into the two lists: it drops flattened items, fills in the depth and picks the
// list by blend mode.
void SceneRenderer::Impl::Push(DrawItem item) {
    if (Degenerate(item.model)) return;
    item.depth = DepthOf(item.model);
    (item.blend == Blend::Opaque ? opaque : blended).push_back(item);
}

// Works in two passes: the first queues the meshes and notes the free-standing bodies, the second
// adds shadows and table, which need the lowest centre of all those bodies.
void SceneRenderer::Impl::CollectMeshes(World& world) {
    bodies.clear();
    for (MeshRenderer* mesh : world.FindObjectsOfType<MeshRenderer>()) {
        if (!mesh->isActiveAndEnabled()) continue;
        const glm::mat4 objectToWorld = mesh->transform().localToWorldMatrix();
        const Material* material = mesh->renderedMaterial();
        DrawItem item;
        item.lit = true;
        item.color = material ? ToVec(material->color()) : glm::vec4(1.0f);
        item.texture = TextureOf(material ? material->mainTexture : nullptr);
        if (material && material->IsKeywordEnabled(Material::kEmissionKeyword)) {
            item.emission = glm::vec3(ToVec(material->GetColor(Material::kEmissionColor)));
        }
        switch (mesh->mesh) {
            case MeshKind::Box:
                // The shared box is 1 x 1 x 1, so the size goes into the model matrix. A rounded
                // box below is built at its real size and takes no scale.
                item.mesh = &box;
                item.model = objectToWorld * glm::scale(glm::mat4(1.0f), mesh->size);
                break;
            case MeshKind::RoundedBox:
                item.mesh = &RoundedBox(mesh->size, mesh->cornerRadius);
                item.model = objectToWorld;
                break;
            case MeshKind::Quad:
                item.mesh = &quad;
                item.model = objectToWorld * glm::scale(glm::mat4(1.0f), glm::vec3(mesh->size.x, mesh->size.y, 1.0f));
                break;
        }
        // An alpha a rounding error below 1 still counts as solid. Anything lower joins the
        // blended list, which is sorted back to front and writes no depth.
        item.blend = item.color.a < 0.999f ? Blend::Alpha : Blend::Opaque;
        Push(item);
        // Flat pictures get neither halo nor shadow and do not help to place the table.
        if (mesh->mesh == MeshKind::Quad) continue;
        if (item.emission != glm::vec3(0.0f)) AddHalo(*mesh, objectToWorld, item.emission);
        // Bodies standing on their own (not parts of another body) rest on the table.
        const GameObject* parent = mesh->gameObject().parent();
        if (!parent || !parent->GetComponent<MeshRenderer>()) bodies.push_back({mesh, objectToWorld});
    }
    // Leaves tableShown false, as Draw set it, so the sky is drawn without a table.
    if (bodies.empty()) return;
    float rest = 1e9f;
    glm::vec3 low(1e9f), high(-1e9f);
    for (const Body& body : bodies) {
        const glm::vec3 centre(body.objectToWorld[3]);
        rest = std::min(rest, centre.y);
        low = glm::min(low, centre);
        high = glm::max(high, centre);
    }
    // For centres at heights 0 and 0.05 the table lies at -0.004.
    const float table = rest - kTableDrop;
    for (const Body& body : bodies) AddShadow(*body.mesh, body.objectToWorld, table, rest);
    AddTable(low, high, table);
}

// Lays a quad through the body's centre in its own x-z plane, so it turns and moves with the body.
// A solid body is drawn earlier and hides the middle, leaving the glow around its edge. A 0.1 by
// 0.2 body gets a quad of 0.145 by 0.29.
void SceneRenderer::Impl::AddHalo(const MeshRenderer& mesh, const glm::mat4& objectToWorld, glm::vec3 emission) {
    DrawItem halo;
    halo.mesh = &quad;
    halo.model = objectToWorld * FlatOnXZ(glm::vec2(mesh.size.x, mesh.size.z) * kHaloScale);
    halo.color = glm::vec4(emission, 1.0f);
    halo.texture = softSquare;
    halo.blend = Blend::Alpha;  // additive light would wash out on the pale sky
    Push(halo);
}

// The shadow follows the body's extent on the table; a lifted body casts a wider, paler one,
// away from the light.
void SceneRenderer::Impl::AddShadow(const MeshRenderer& mesh, const glm::mat4& objectToWorld, float table, float rest) {
    const glm::vec3 centre(objectToWorld[3]);
    glm::vec2 extent(0.0f);
    // Turns the four corners of the body's footprint into world axes and keeps the largest reach
    // along x and z. A square of 0.1 turned by 45 degrees about y reaches about 0.071 each way.
    for (int corner = 0; corner < 4; ++corner) {
        const glm::vec3 local(((corner & 1) ? 0.5f : -0.5f) * mesh.size.x, 0.0f,
                              ((corner & 2) ? 0.5f : -0.5f) * mesh.size.z);
        const glm::vec3 offset = glm::mat3(objectToWorld) * local;
        extent = glm::max(extent, glm::abs(glm::vec2(offset.x, offset.z)));
    }
    // At least kTableDrop, reached by the lowest body. There the width factor is 1.25 + 0.04 =
    // 1.29 and the alpha 0.30 / 1.24, about 0.24; a body 0.05 higher gets 1.79 and about 0.07.
    const float lift = std::max(centre.y - rest, 0.0f) + kTableDrop;
    DrawItem shadow;
    shadow.mesh = &quad;
    const glm::vec3 at(centre.x + lift * 0.25f, table, centre.z + lift * 0.3f);
    shadow.model = glm::translate(glm::mat4(1.0f), at) * FlatOnXZ(extent * 2.0f * (1.25f + lift * 10.0f));
    shadow.color = glm::vec4(0.05f, 0.1f, 0.25f, kShadowAlpha / (1.0f + lift * 60.0f));
    shadow.texture = softSquare;
    shadow.blend = Blend::Alpha;
    // Within one depth bucket the shadow is drawn before items of order 0, such as halos.
    shadow.order = -2;
    Push(shadow);
}

// The table is shaded in the sky's pass as an ellipse around the board's projection, so its
// soft shadow costs no pixels of its own (a software renderer pays for every blended one).
void SceneRenderer::Impl::AddTable(glm::vec3 low, glm::vec3 high, float table) {
    const glm::vec3 centre((low.x + high.x) * 0.5f, table, (low.z + high.z) * 0.5f);
    // `low` and `high` are centres, so a single body has no spread; the added 0.06 still gives it
    // a half size of 0.039. A spread of 0.4 gives 0.299.
    const glm::vec2 half = (glm::vec2(high.x - low.x, high.z - low.z) + 0.06f) * 0.65f;
    const auto ndc = [&](glm::vec3 p) {
        const glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
        // The perspective divide; the lower bound prevents dividing by zero or by the negative w
        // of a point behind the camera.
        return glm::vec2(clip) / std::max(clip.w, 1e-6f);
    };
    const glm::vec2 at = ndc(centre);
    tableCentre = at;
    // Adds up how far both table axes reach on the screen, so the ellipse stays wide enough when
    // the camera is turned. The minimum keeps a table seen edge-on from getting a radius of zero.
    tableRadius = glm::max(glm::abs(ndc(centre + glm::vec3(half.x, 0, 0)) - at) +
                               glm::abs(ndc(centre + glm::vec3(0, 0, half.y)) - at),
                           glm::vec2(1e-4f));
    tableShown = true;
}

void SceneRenderer::Impl::CollectSprites(World& world) {
    for (SpriteRenderer* sprite : world.FindObjectsOfType<SpriteRenderer>()) {
        if (!sprite->isActiveAndEnabled()) continue;
        DrawItem item;
        item.mesh = &quad;
        item.model = sprite->transform().localToWorldMatrix() *
                     glm::scale(glm::mat4(1.0f), glm::vec3(sprite->size, 1.0f));
        item.color = ToVec(sprite->color);
        item.texture = TextureOf(sprite->sprite);
        // Blended even with a solid colour, because the picture itself may have transparent parts.
        item.blend = Blend::Alpha;
        item.order = sprite->sortingOrder;
        Push(item);
    }
}

void SceneRenderer::Impl::CollectTexts(World& world) {
    for (TextMesh* text : world.FindObjectsOfType<TextMesh>()) {
        if (!text->isActiveAndEnabled() || text->text.empty()) continue;
        std::filesystem::path font = text->font ? text->font->file : std::filesystem::path();
        if (!font.empty() && font.is_relative()) font = contentDir / font;
        const TextMeshLines& lines = texts->Lines(font, *text);
        const float count = static_cast<float>(lines.lines.size());
        for (std::size_t i = 0; i < lines.lines.size(); ++i) {
            const TextTextures::Texture& baked = texts->Get(font, lines.lines[i]);
            // The height comes from the line's index, so a line without a texture still keeps its
            // space.
            if (!baked.id) continue;
            // Centres the block on the object: three lines of size 0.1 lie at 0.1, 0 and -0.1.
            const float y = ((count - 1.0f) * 0.5f - static_cast<float>(i)) * lines.size;  // first line on top
            PushTextLine(*text, baked, lines.size, y);
        }
    }
}

void SceneRenderer::Impl::PushTextLine(const TextMesh& text, const TextTextures::Texture& baked, float size, float y) {
    // Converts the baked picture's pixels to local units, kLineHeight pixels being one line of
    // `size`.
    const glm::vec2 extent = glm::vec2(baked.width, baked.height) * (size / TextTextures::kLineHeight);
    // Centred unless told otherwise. In a box 1.0 wide, a left-aligned line of width 0.4 gets x =
    // -0.3 and so spans -0.5 to -0.1.
    float x = 0.0f;
    if (text.alignment == TextAlignment::Left) x = (extent.x - text.boxSize.x) * 0.5f;
    if (text.alignment == TextAlignment::Right) x = (text.boxSize.x - extent.x) * 0.5f;
    DrawItem item;
    item.mesh = &quad;
    item.model = text.transform().localToWorldMatrix() * glm::translate(glm::mat4(1.0f), glm::vec3(x, y, 0.0f)) *
                 glm::scale(glm::mat4(1.0f), glm::vec3(extent, 1.0f));
    item.color = ToVec(text.color);
    item.texture = baked.id;
    item.blend = Blend::Alpha;
    item.order = kTextOrder;
    Push(item);
}

void SceneRenderer::Impl::CollectParticles(World& world) {
    const int pictures = static_cast<int>(std::size(kParticlePictures));
    for (ParticleEffect* effect : world.FindObjectsOfType<ParticleEffect>()) {
        if (!effect->isActiveAndEnabled() || !effect->isPlaying()) continue;
        // Computed afresh from the effect's time, so nothing about single particles has to be kept
        // between frames.
        SimulateParticles(ParticleSettings::Of(*effect), effect->time(), IdentityOf(effect->gameObject()), pictures,
                          particles);
        const glm::mat4 objectToWorld = effect->transform().localToWorldMatrix();
        // The length of the x axis stands for the whole scale, as a particle is square and turned
        // to the camera instead of following the object's axes.
        const float scale = glm::length(glm::vec3(objectToWorld[0]));
        for (const Particle& p : particles) {
            DrawItem item;
            item.mesh = &quad;
            const glm::vec3 at(objectToWorld * glm::vec4(p.position, 1.0f));
            // Facing the camera, turned in the screen plane.
            item.model = glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(cameraRotation) *
                         glm::rotate(glm::mat4(1.0f), p.rotation, glm::vec3(0, 0, 1)) *
                         glm::scale(glm::mat4(1.0f), glm::vec3(p.size * scale));
            // The particle fades through alpha alone; its colour stays the effect's.
            item.color = ToVec(effect->startColor) * glm::vec4(1, 1, 1, p.alpha);
            item.texture = textures.Get(contentDir / kParticlePictures[p.picture]).id;
            item.blend = Blend::Alpha;  // keeps the sparkles' colour on the pale sky
            Push(item);
        }
    }
}

// Fills the screen with one triangle that has no vertex data. With the depth test off nothing is
// written to the depth buffer either, so all later items pass in front.
void SceneRenderer::Impl::DrawSky() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    sky.Use();
    glUniform3fv(sky.Uniform("uTop"), 1, &kSkyTop.x);
    glUniform3fv(sky.Uniform("uBottom"), 1, &kSkyBottom.x);
    // Zero alpha hides the table when no body was found; centre and radius may then still be those
    // of an earlier frame.
    const glm::vec4 table(kTableColor, tableShown ? kTableAlpha : 0.0f);
    glUniform4fv(sky.Uniform("uTable"), 1, &table.x);
    glUniform2fv(sky.Uniform("uTableCentre"), 1, &tableCentre.x);
    glUniform2fv(sky.Uniform("uTableRadius"), 1, &tableRadius.x);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Sets the frame's uniforms once, then draws in list order. Depth state is left to Draw, which
// sorts the lists beforehand.
void SceneRenderer::Impl::DrawItems(std::vector<DrawItem>& items) {
    surface.Use();
    glUniformMatrix4fv(surface.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(surface.Uniform("uLightDirection"), 1, &kLightDirection.x);
    glUniform3fv(surface.Uniform("uCameraPosition"), 1, &cameraPosition.x);
    glUniform1f(surface.Uniform("uAmbient"), kAmbient);
    glUniform1i(surface.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    for (const DrawItem& item : items) {
        if (item.blend == Blend::Opaque) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            // Alpha is blended with its own factors so the frame stays opaque: 0.3 drawn over 1
            // gives 0.3 + 0.7 = 1, where the colour's factors would give 0.79.
            glBlendFuncSeparate(GL_SRC_ALPHA, item.blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        }
        // Keeps normals at right angles to their surface under unequal scaling. Push has already
        // dropped the matrices that have no inverse.
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
        glUniformMatrix4fv(surface.Uniform("uModel"), 1, GL_FALSE, &item.model[0][0]);
        glUniformMatrix3fv(surface.Uniform("uNormalMatrix"), 1, GL_FALSE, &normalMatrix[0][0]);
        glUniform4fv(surface.Uniform("uColor"), 1, &item.color.x);
        glUniform3fv(surface.Uniform("uEmission"), 1, &item.emission.x);
        glUniform1f(surface.Uniform("uLit"), item.lit ? 1.0f : 0.0f);
        glBindTexture(GL_TEXTURE_2D, item.texture);
        glBindVertexArray(item.mesh->vao);
        // The index type must match MeshData's 16-bit indices; the null pointer means offset 0 in
        // the mesh's own element buffer.
        glDrawElements(GL_TRIANGLES, item.mesh->count, GL_UNSIGNED_SHORT, nullptr);
    }
    glBindVertexArray(0);
}

SceneRenderer::SceneRenderer(TextureCache& textures, std::filesystem::path contentDir, const ProgramCache* programs)
    : impl_(std::make_unique<Impl>(textures, std::move(contentDir), programs)) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(World& world, int drawableWidth, int drawableHeight) {
    Impl& r = *impl_;
    glViewport(0, 0, drawableWidth, drawableHeight);
    // The clear colour is what remains on the screen if the shaders cannot be built.
    glClearColor(kSkyBottom.r, kSkyBottom.g, kSkyBottom.b, 1.0f);
    glClearDepthf(1.0f);
    // glClear leaves the depth buffer alone while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!r.Prepare()) return;
    // Only AddTable sets this, so without the reset a table would outlast its bodies.
    r.tableShown = false;
    Camera* camera = Camera::main(world);
    if (!camera) {
        r.DrawSky();
        return;
    }
    r.view = camera->worldToCameraMatrix();
    r.viewProjection = camera->projectionMatrix() * r.view;
    r.cameraPosition = camera->transform().position();
    r.cameraRotation = camera->transform().rotation();
    r.opaque.clear();
    r.blended.clear();
    r.CollectMeshes(world);
    r.CollectSprites(world);
    r.CollectTexts(world);
    r.CollectParticles(world);
    r.DrawSky();
    // Opaque bodies front to back; everything blended back to front, coinciding surfaces by order.
    std::sort(r.opaque.begin(), r.opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    // Comparing whole buckets instead of testing how close two depths are keeps the ordering
    // consistent, as std::stable_sort requires. Depths 0.5004 and 0.5009 share bucket 500 and go
    // by order; full ties stay as collected.
    std::stable_sort(r.blended.begin(), r.blended.end(), [](const DrawItem& a, const DrawItem& b) {
        const auto bucketA = std::floor(a.depth / kDepthBucket), bucketB = std::floor(b.depth / kDepthBucket);
        if (bucketA != bucketB) return bucketA > bucketB;
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    glEnable(GL_DEPTH_TEST);
    // Lets a surface at exactly the depth already stored still be drawn.
    glDepthFunc(GL_LEQUAL);
    // Quads may be seen from behind, and the caps of a rounded box wind in opposite ways.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    r.DrawItems(r.opaque);
    // Blended surfaces are still hidden by solid bodies, but do not write depth and so cannot cut
    // holes into one another.
    glDepthMask(GL_FALSE);
    r.DrawItems(r.blended);
    // Leaves depth writes on and blending and depth test off for whatever draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace tf
