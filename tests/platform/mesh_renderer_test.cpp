/*
 * Checks how a MeshRenderer moves from a shared material to a copy of its own. SetSharedMaterial
 * stores a pointer, so renderers made from the prefab all draw authored until material() is called
 * on one of them. That first call makes a private copy, later calls return it, and setting a
 * shared material again discards it.
 */
#include "platform/mesh_renderer.h"

#include <gtest/gtest.h>

#include "platform/world.h"

namespace tf {
namespace {

constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

class MeshRendererTest : public ::testing::Test {
protected:
    MeshRenderer* MakeCard() { return world.Instantiate(cardPrefab, nullptr); }

    Material authored{"CardBody"};  // content: outlives the world
    World world;
    // The builder hands out the address of authored, not a copy, so authored must outlive each
    // renderer that still draws it.
    Prefab<MeshRenderer> cardPrefab{"Card", [this](GameObject& root) -> MeshRenderer& {
        auto& renderer = root.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(&authored);
        return renderer;
    }};
};

TEST_F(MeshRendererTest, CopiesDrawTheSharedMaterialUntilOneAsksForItsOwn) {
    MeshRenderer* first = MakeCard();
    MeshRenderer* second = MakeCard();
    EXPECT_EQ(first->renderedMaterial(), &authored);
    EXPECT_EQ(second->renderedMaterial(), &authored);

    // This call makes the copy. From here first draws it, while second still points at authored.
    Material& own = first->material();
    EXPECT_TRUE(first->hasOwnMaterial());
    EXPECT_NE(&own, &authored);
    EXPECT_EQ(own.name, "CardBody");
    EXPECT_EQ(first->renderedMaterial(), &own);
    EXPECT_EQ(second->renderedMaterial(), &authored);
}

TEST_F(MeshRendererTest, LightingOneCardNeverLightsAnother) {
    MeshRenderer* first = MakeCard();
    MeshRenderer* second = MakeCard();
    second->material();  // both have their own copies before the change

    first->material().EnableKeyword(Material::kEmissionKeyword);
    first->material().SetColor(Material::kEmissionColor, kGreen);

    EXPECT_TRUE(first->material().IsKeywordEnabled("_EMISSION")) << "the copy is kept, not made again";
    EXPECT_EQ(first->material().GetColor("_EmissionColor"), kGreen);
    EXPECT_FALSE(second->material().IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(second->material().GetColor("_EmissionColor"), Color::Black());
    EXPECT_FALSE(authored.IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(MakeCard()->material().IsKeywordEnabled("_EMISSION")) << "later copies start from the template";
}

TEST_F(MeshRendererTest, OwnCopyStartsFromTheSharedMaterialAtFirstUse) {
    // Set before the first material() call, so the copy starts black. Turning authored white after
    // that call leaves the copy black.
    authored.SetColor(Color::Black());
    MeshRenderer* card = MakeCard();
    EXPECT_EQ(card->material().color(), Color::Black());
    authored.SetColor(Color::White());
    EXPECT_EQ(card->material().color(), Color::Black()) << "the copy no longer follows the template";
}

TEST_F(MeshRendererTest, NewSharedMaterialReplacesTheOwnCopy) {
    MeshRenderer* card = MakeCard();
    card->material().SetColor(kGreen);
    Material other("Frame");
    card->SetSharedMaterial(&other);
    EXPECT_FALSE(card->hasOwnMaterial());
    EXPECT_EQ(card->renderedMaterial(), &other);
    // Null is accepted and leaves nothing to draw. It also drops the address of other, a local
    // that is destroyed before the world.
    card->SetSharedMaterial(nullptr);
    EXPECT_EQ(card->renderedMaterial(), nullptr);
}

TEST_F(MeshRendererTest, WithoutASharedMaterialTheOwnCopyIsADefaultOne) {
    auto& renderer = world.CreateObject("Plain").AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer.renderedMaterial(), nullptr);
    EXPECT_EQ(renderer.material().color(), Color::White());
    // Nothing was shared, so material() made a default white copy in the line before, and that
    // copy is now what is drawn instead of null.
    EXPECT_EQ(renderer.renderedMaterial(), &renderer.material());
}

}  // namespace
}  // namespace tf
