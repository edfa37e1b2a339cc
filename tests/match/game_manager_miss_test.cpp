// A miss shows itself: both cards take a warm tint and a soft sound plays, apart from a pair's.
#include <gtest/gtest.h>

#include "data/content.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "platform/audio_source.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "support/shipped_content.h"
#include "support/shipped_scene.h"

namespace tf {
namespace {

using test::ShippedScene;

// The keyword and the colour are read apart, because a colour can stay set in the material while
// the glow itself is switched off.
bool Glows(const CardObject& card) { return card.meshRenderer->material().IsKeywordEnabled(Material::kEmissionKeyword); }
Color GlowOf(const CardObject& card) { return card.meshRenderer->material().GetColor(Material::kEmissionColor); }

TEST(MissFeedback, BothCardsTakeTheMissTintAndTheMissSoundPlaysWhileTheyShow) {
    ShippedScene s;
    s.Tap("Canvas/MenuPanel/MainMenu/Buttons/CustomGameButton");
    s.Tap("Canvas/MenuPanel/ModeOptions/PlayButton");
    ASSERT_TRUE(s.WaitForTurn());
    GameManager& gm = *s.gameManager;
    CardObject& chosen = *gm.cardObjectsInBoard.front();
    s.TapCard(chosen);
    s.Step();
    // This is a copy taken before the miss, so the colour of a chosen card can still be compared
    // after the material has changed.
    const Color chosenGlow = GlowOf(chosen);
    ASSERT_TRUE(Glows(chosen));
    s.TapCard(chosen);  // a second tap on the same card is refused
    s.Step();
    // StartMiss has to carry on from the card already chosen. The check on first proves that the
    // refused tap neither turned it back nor completed a turn.
    const auto [first, second] = s.StartMiss();
    ASSERT_EQ(first, &chosen);
    ASSERT_NE(second, nullptr);
    for (const CardObject* card : {first, second}) {
        EXPECT_TRUE(Glows(*card));
        EXPECT_NE(GlowOf(*card), chosenGlow) << "a miss does not glow like a card being chosen";
    }
    EXPECT_EQ(gm.audioSourceSE->playingClip(), test::ShippedContent().FindSound("pairMiss"));
    ASSERT_NE(gm.missClip, nullptr);
    EXPECT_NE(gm.missClip, gm.normalClip);
    // The tint lasts no longer than the selection routine: once that ends, within 120 steps,
    // neither card may glow.
    s.StepUntil([&gm] { return !gm.selectCardRoutine; }, 120);
    EXPECT_FALSE(Glows(*first));
    EXPECT_FALSE(Glows(*second));
}

}  // namespace
}  // namespace tf
