// The card template's looks: which side faces the camera above the board as the card turns.
#include <gtest/gtest.h>

#include "match/card_object.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "scenes/game_scene_parts.h"

namespace tf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class CardTemplateTest : public ::testing::Test {
public:
    CardTemplateTest() {
        prefab = scene_parts::CardTemplate(GameSceneSounds{});
        card = Weak<CardObject>(world.Instantiate(prefab, glm::vec3(0.0f, 0.03f, 0.0f), glm::quat(1, 0, 0, 0)));
        Step(1);
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }

    // World up component of a picture's front (pictures face their local -z).
    float Facing(const char* path) {
        GameObject* object = world.Find(std::string("CardObject/Model/") + path);
        EXPECT_NE(object, nullptr) << path;
        if (!object) return 0.0f;
        return (object->transform().rotation() * glm::vec3(0.0f, 0.0f, -1.0f)).y;
    }

    // The turning part of the card, or a failure when the card is gone sooner than expected.
    Transform* Model() {
        GameObject* model = world.Find("CardObject/Model");
        EXPECT_NE(model, nullptr) << "the card is gone";
        return model ? &model->transform() : nullptr;
    }
    float ModelScale() { return Model() ? Model()->localScale.x : 0.0f; }
    float ModelHeight() { return Model() ? Model()->localPosition.y : 0.0f; }

    World world{1};
    Prefab<CardObject> prefab;
    Weak<CardObject> card;
};

TEST_F(CardTemplateTest, LiesFaceDownThenTurnsFaceUpInAQuarterSecond) {
    EXPECT_NEAR(Facing("Back"), 1.0f, 1e-4f);
    EXPECT_NEAR(Facing("Picture"), -1.0f, 1e-4f);
    ASSERT_TRUE(card);
    card->FlipAnimation(true);
    Step(10);
    EXPECT_LT(Facing("Picture"), 0.9f) << "not yet";
    EXPECT_GT(ModelHeight(), 0.0f) << "lifted mid-flip";
    Step(7);
    EXPECT_NEAR(Facing("Picture"), 1.0f, 1e-4f);
    EXPECT_NEAR(Facing("Word"), 1.0f, 1e-4f);
    EXPECT_NEAR(ModelHeight(), 0.0f, 1e-6f) << "back on the table";
}

TEST_F(CardTemplateTest, APairedCardPopsFaceUpThenShrinksAway) {
    ASSERT_TRUE(card);
    card->DestroyCard();
    Step(1);
    EXPECT_NEAR(Facing("Picture"), 1.0f, 1e-4f);
    Step(8);
    EXPECT_GT(ModelScale(), 1.1f) << "popped";
    Step(30);
    EXPECT_LT(ModelScale(), 0.05f);
}

TEST_F(CardTemplateTest, TheBodyIsTheRoundedVioletBoxThatGlows) {
    ASSERT_TRUE(card);
    ASSERT_NE(card->meshRenderer, nullptr);
    EXPECT_EQ(card->meshRenderer->mesh, MeshKind::RoundedBox);
    const Color body = card->meshRenderer->renderedMaterial()->color();
    EXPECT_GT(body.b, body.g);
    EXPECT_GT(body.r, body.g);
    card->SetRendererEmissionColor({0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_TRUE(card->meshRenderer->material().IsKeywordEnabled(Material::kEmissionKeyword));
    // The picture fills most of the face's width.
    EXPECT_GT(card->spriteRenderer->size.x, card->meshRenderer->size.x * 0.7f);
}

}  // namespace
}  // namespace tf
