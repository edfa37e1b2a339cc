/*
 * Exercises a single card: taking on a picture or a word, glowing, flipping, being destroyed and
 * answering taps. The earlier tests inflate or animate loose copies of the template with no board
 * around them. The last three start a match on the numbers pack, because a tap is judged by what
 * the game manager then holds as selected. Delayed effects are reached by stepping the scene, so
 * the order of call, step and check matters.
 */
#include <gtest/gtest.h>

#include "data/global_datas.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/sprite_renderer.h"
#include "platform/text_mesh.h"
#include "support/match_scene.h"

namespace tf {
namespace {

using test::MatchScene;

// Copies of the scene's card template, outside any match.
class CardObjectTest : public ::testing::Test {
protected:
    void SetUp() override { scene.Step(); }

    CardObject& NewCard() { return *scene.world.Instantiate(scene.gameManager->cardObjectPrefab, nullptr); }
    const CardData& Data(int index) const { return *scene.numbers.pack.cardDatas[index]; }

    MatchScene scene;
};

TEST_F(CardObjectTest, ImageCardShowsItsPictureAndLearnsItsNameInTheWordLanguage) {
    CardObject& card = NewCard();
    card.Inflate(&Data(3), scene.numbersPack(), false, French);
    EXPECT_FALSE(card.wordRoot->activeSelf());
    EXPECT_TRUE(card.spriteRenderer->enabled());
    EXPECT_EQ(card.spriteRenderer->sprite, Data(3).sprite);
    EXPECT_EQ(card.identification, "n3");
    EXPECT_EQ(card.collection, scene.numbersPack());
    EXPECT_EQ(card.localeIdentification, "Carte 3");
    // Data(3) is one record in the pack, so an override written there by a French card would reach
    // other cards that show it.
    EXPECT_FALSE(Data(3).localIdentification.localeOverride) << "the shared record is left alone";
}

TEST_F(CardObjectTest, WordCardShowsOnlyItsWordOnItsColour) {
    CardObject& card = NewCard();
    card.Inflate(&Data(2), scene.numbersPack(), true, Spanish);
    EXPECT_TRUE(card.wordRoot->activeSelf());
    EXPECT_FALSE(card.spriteRenderer->enabled());
    EXPECT_EQ(card.bgColorWord->color, Data(2).wordColorBg);
    EXPECT_EQ(card.textWord->color, WordTextColor(Data(2)));
    EXPECT_EQ(card.textWord->text, "Carta 2");
    EXPECT_EQ(card.localeIdentification, card.textWord->text);
}

TEST_F(CardObjectTest, NameWaitsForTheLocalizationService) {
    // Made unready before Inflate, so the name is left pending. Three frames show that it waits,
    // and one frame after readiness the name and the word arrive together.
    scene.world.localization().SetReady(false);
    CardObject& card = NewCard();
    card.Inflate(&Data(1), scene.numbersPack(), true, English);
    scene.Step(3);
    EXPECT_EQ(card.localeIdentification, "") << "not yet";
    EXPECT_EQ(card.textWord->text, "?") << "the template's text stays";
    scene.world.localization().SetReady(true);
    scene.Step();
    EXPECT_EQ(card.localeIdentification, "Card 1") << "now";
    EXPECT_EQ(card.textWord->text, "Card 1");
}

TEST_F(CardObjectTest, EmissionFollowsTheColourWithBlackMeaningOff) {
    struct Case {
        Color color;
        bool glows;
    };
    const Case cases[] = {
        {{0.0f, 1.0f, 0.0f, 1.0f}, true},
        {{0.0f, 0.0f, 0.0f, 1.0f}, false},
        {{0.0f, 0.0f, 0.0f, 0.0f}, true},  // transparent black is not opaque black
        {{5e-6f, 0.0f, 0.0f, 1.0f}, false},  // within 1e-5 of black
        {{2e-5f, 0.0f, 0.0f, 1.0f}, true},
    };
    // A fresh card per case keeps a keyword switched on by one colour from deciding the next.
    for (const Case& c : cases) {
        CardObject& card = NewCard();
        card.SetRendererEmissionColor(c.color);
        const Material& material = card.meshRenderer->material();
        EXPECT_EQ(material.IsKeywordEnabled(Material::kEmissionKeyword), c.glows) << c.color.r << " " << c.color.a;
        if (c.glows) {
            EXPECT_EQ(material.GetColor(Material::kEmissionColor), c.color);
        }
    }
}

TEST_F(CardObjectTest, GlowingOneCardLeavesTheOthersDark) {
    CardObject& lit = NewCard();
    CardObject& other = NewCard();
    lit.SetRendererEmissionColor({0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_FALSE(other.meshRenderer->material().IsKeywordEnabled(Material::kEmissionKeyword));
    // Black on a card that already glows must switch the keyword off again, which the fresh cards
    // of the table test do not show.
    lit.SetRendererEmissionColor(Color::Black());
    EXPECT_FALSE(lit.meshRenderer->material().IsKeywordEnabled(Material::kEmissionKeyword));
}

TEST_F(CardObjectTest, EveryFlipRestartsItsSoundAtANewPitch) {
    CardObject& card = NewCard();
    // A copy of the world's generator, taken before the flip, draws the same numbers as the card.
    // An extra draw during the first flip would shift the sequence and fail the second pitch
    // check.
    Random replay = scene.world.random();
    card.FlipAnimation(true);
    EXPECT_EQ(card.audioSource->clip, &scene.revealClip);
    EXPECT_EQ(card.audioSource->pitch, replay.Range(0.9f, 1.1f));
    EXPECT_EQ(card.animator->CurrentStateName(), CardObject::kFlipReveal);
    const std::uint64_t plays = card.audioSource->playCount();
    card.FlipAnimation(false);
    EXPECT_EQ(card.audioSource->playCount(), plays + 1);
    EXPECT_EQ(card.audioSource->clip, &scene.hideClip);
    EXPECT_EQ(card.audioSource->pitch, replay.Range(0.9f, 1.1f));
    EXPECT_EQ(card.animator->CurrentStateName(), CardObject::kFlipHide);
}

TEST_F(CardObjectTest, DestroyedCardPlaysItsPackSoundAndGoesOneSecondLater) {
    CardObject& card = NewCard();
    card.Inflate(&Data(0), scene.numbersPack(), false, English);
    Random replay = scene.world.random();
    card.DestroyCard();
    EXPECT_EQ(scene.audioSourceSE->clip, &scene.numbers.destroyClip);
    EXPECT_EQ(scene.audioSourceSE->pitch, replay.Range(0.9f, 1.1f));
    EXPECT_EQ(card.animator->CurrentStateName(), CardObject::kDestroy);
    EXPECT_TRUE(card.destroyed);
    Weak<CardObject> handle(&card);
    // Stops one frame short of a second, then takes the last frame alone to pin the removal to it.
    // The check goes through the weak handle because the reference dangles once the card is gone.
    scene.Step(MatchScene::FramesFor(1.0f) - 1);
    EXPECT_TRUE(handle) << "not yet";
    scene.Step();
    EXPECT_FALSE(handle) << "now";
}

TEST_F(CardObjectTest, TapOnABoardCardSelectsIt) {
    scene.globalDatas->cardCollection = scene.numbersPack();
    // With no display time at the start, the board takes a tap straight away, without stepping
    // through an opening.
    scene.globalDatas->displayTimeAtBegin = 0.0f;
    scene.gameManager->StartCustomisableGame();
    CardObject& card = *scene.Board().back();
    scene.Tap(card);
    EXPECT_EQ(scene.gameManager->firstSelected, &card);
}

TEST_F(CardObjectTest, TapOnAVanishingCardHasNoEffect) {
    scene.globalDatas->cardCollection = scene.numbersPack();
    scene.globalDatas->displayTimeAtBegin = 0.0f;
    scene.gameManager->StartCustomisableGame();
    scene.PlayPair();
    scene.Step();
    std::vector<CardObject*> vanishing;
    // A found pair has left the board but its objects exist until they finish vanishing, so they
    // are looked up in the world by their flag.
    for (CardObject* card : scene.world.FindObjectsOfType<CardObject>()) {
        if (card->destroyed) vanishing.push_back(card);
    }
    ASSERT_EQ(vanishing.size(), 2u);
    scene.world.input().QueueTap(vanishing[0]->gameObject());
    scene.Step();
    EXPECT_FALSE(scene.gameManager->firstSelected);
    // The manager was open to taps, so the tap was refused because of the card and not because of
    // the match state.
    EXPECT_EQ(scene.gameManager->e_GAME_STATE, WaitForPlaying);
}

TEST_F(CardObjectTest, CardMarkedDestroyedIgnoresTapsEvenOnTheBoard) {
    scene.globalDatas->cardCollection = scene.numbersPack();
    scene.globalDatas->displayTimeAtBegin = 0.0f;
    scene.gameManager->StartCustomisableGame();
    CardObject& card = *scene.Board().front();
    // Set by hand on a card the board still holds, which separates the flag from removal. Clearing
    // it and tapping again shows that the same tap otherwise works.
    card.destroyed = true;
    scene.Tap(card);
    EXPECT_FALSE(scene.gameManager->firstSelected);
    card.destroyed = false;
    scene.Tap(card);
    EXPECT_EQ(scene.gameManager->firstSelected, &card);
}

}  // namespace
}  // namespace tf
