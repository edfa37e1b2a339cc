// What the renderer signs, checked without a GL context (no Draw happens here).
#include "platform/sdl/scene_renderer.h"

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_effect.h"
#include "platform/screen.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sprite_renderer.h"
#include "platform/text_mesh.h"
#include "platform/world.h"

namespace tf {
namespace {

// A small scene with one of each signed kind: a camera, and a card whose word and picture are its
// children. Tests change one thing through the pointers and compare signatures before and after.
class SceneSignatureTest : public ::testing::Test {
public:
    SceneSignatureTest() {
        GameObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.tag = "MainCamera";
        camera = &cameraObject.AddComponent<Camera>();
        GameObject& cardObject = world.CreateObject("Card");
        card = &cardObject.AddComponent<MeshRenderer>();
        card->mesh = MeshKind::RoundedBox;
        GameObject& wordObject = world.CreateObject("Word", &cardObject);
        word = &wordObject.AddComponent<TextMesh>();
        word->text = "cat";
        picture = &world.CreateObject("Picture", &cardObject).AddComponent<SpriteRenderer>();
        // One step before any signature is taken, so that first-step work in the components is not
        // mistaken for a change.
        world.Step(1.0f / 60.0f);
    }

    std::uint64_t Sign() { return renderer.Signature(world); }

    World world{1};
    // Declared before the renderer, which is constructed with it; members are initialised in
    // declaration order.
    TextureCache textures;  // never asked for a texture: signing needs no GL
    SceneRenderer renderer{textures, "content"};
    // These point at components created inside world and are filled in by the constructor body,
    // after all members are initialised.
    Camera* camera = nullptr;
    MeshRenderer* card = nullptr;
    TextMesh* word = nullptr;
    SpriteRenderer* picture = nullptr;
};

TEST_F(SceneSignatureTest, StaysWhileNothingChangesAcrossFrames) {
    const std::uint64_t before = Sign();
    // Time passes here but nothing visible moves, so a signature that took in the clock or a frame
    // count would fail.
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Sign(), before);
}

TEST_F(SceneSignatureTest, ChangesWithWhatIsDrawn) {
    const struct {
        const char* what;
        std::function<void(SceneSignatureTest&)> change;
    } cases[] = {
        {"card moves", [](SceneSignatureTest& t) { t.card->transform().localPosition.x += 0.001f; }},
        {"card turns", [](SceneSignatureTest& t) { t.card->transform().SetLocalEulerAngles({0, 0, 90}); }},
        {"card glows", [](SceneSignatureTest& t) { t.card->material().EnableKeyword(Material::kEmissionKeyword); }},
        {"card colour", [](SceneSignatureTest& t) { t.card->material().SetColor({0.5f, 0, 0, 1}); }},
        {"word text", [](SceneSignatureTest& t) { t.word->text = "dog"; }},
        {"word colour", [](SceneSignatureTest& t) { t.word->color = Color::Black(); }},
        {"picture tint", [](SceneSignatureTest& t) { t.picture->color.a = 0.5f; }},
        {"picture off", [](SceneSignatureTest& t) { t.picture->SetEnabled(false); }},
        {"camera zoom", [](SceneSignatureTest& t) { t.camera->fieldOfView = 45.0f; }},
        {"window size", [](SceneSignatureTest& t) { t.world.service<Screen>().width = 1280; }},
        {"card hidden", [](SceneSignatureTest& t) { t.card->gameObject().SetActive(false); }},
    };
    // In this order: what is switched off is changed no further.
    for (const auto& c : cases) {
        SceneSignatureTest& fixture = *this;
        // Taken afresh for every case, since changes pile up: each is compared with the scene the
        // previous one left. Hiding the card comes last because its word and picture disappear
        // with it.
        const std::uint64_t before = Sign();
        c.change(fixture);
        EXPECT_NE(Sign(), before) << c.what;
    }
}

TEST_F(SceneSignatureTest, PlayingParticlesChangeEveryFrameAndStopWhenDone) {
    ParticleEffect& effect = world.CreateObject("Sparkles").AddComponent<ParticleEffect>();
    // Births for 0.1 s plus lives of 0.1 s end after about 0.2 s, or 12 frames at 60 a second. The
    // 20 frames stepped further down are therefore enough to finish.
    effect.duration = 0.1f;
    effect.startLifetime = 0.1f;
    effect.Play();  // again, with this test's timing
    world.Step(1.0f / 60.0f);
    ASSERT_TRUE(effect.isPlaying());
    const std::uint64_t playing = Sign();
    world.Step(1.0f / 60.0f);
    // Nothing but the effect is in motion, so the difference between these two frames comes from
    // the particles' age.
    EXPECT_NE(Sign(), playing);
    for (int frame = 0; frame < 20; ++frame) world.Step(1.0f / 60.0f);
    ASSERT_FALSE(effect.isPlaying());
    const std::uint64_t done = Sign();
    world.Step(1.0f / 60.0f);
    // Once finished, the effect must stop feeding its time into the signature, or a still scene
    // would never look unchanged.
    EXPECT_EQ(Sign(), done);
}

}  // namespace
}  // namespace tf
