/*
 * Plays matches against a simulated scene, tap by tap and frame by frame, and checks how the game
 * manager resolves them: first card, pair, miss, turn change, time charge, move limit and the
 * computer's turn. The fixture holds the scene, writes the settings into the global datas before a
 * match is started, and runs the opening to its end. Tests then choose cards by asking the scene
 * for a partner or a non-partner, tap them, and read state back from the manager, the animators,
 * the audio source, the canvas and the world's roots. A tap takes a frame of its own, so the
 * number of steps between taps is part of what is being tested. Timing checks stop one frame short
 * of an event, assert that it has not happened, then advance that last frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/global_datas.h"
#include "hud/card_name_effect_ui.h"
#include "hud/combo_ui_effect.h"
#include "hud/end_game_panel_ui.h"
#include "hud/player_name_panel.h"
#include "match/ai_brain.h"
#include "match/camera_effects.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_effect.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "support/match_scene.h"

namespace tf {
namespace {

using test::MatchScene;

// Reads the highlight from the emission keyword on the card's material, not from the colour, so a
// card whose emission colour is still set but whose keyword is off counts as not glowing.
bool Glows(CardObject& card) { return card.meshRenderer->material().IsKeywordEnabled(Material::kEmissionKeyword); }

// Callers use the position in the result as well as its size: the combo test expects the older
// display at index 0 and the newer one at index 1.
template <class T>
std::vector<T*> UnderCanvas(const MatchScene& scene) {
    return scene.canvas->gameObject().GetComponentsInChildren<T>(true);
}

// Compares whole names and looks at root objects only, so "PairFounded" does not also count
// "PairFoundedCombo" or "PairFoundedLuck". The pointers are borrowed from the world's roots and
// must not be kept once an object may have been removed.
std::vector<GameObject*> RootsNamed(const World& world, const std::string& name) {
    std::vector<GameObject*> found;
    for (const auto& root : world.roots()) {
        if (root->name == name) found.push_back(root.get());
    }
    return found;
}

// A custom game of the numbers pack in play, the opening over.
class GameManagerTurns : public ::testing::Test {
protected:
    // Runs before each test body. A display time of 0 keeps the openings short; the test about
    // taps during the opening sets its own 2 seconds instead.
    void SetUp() override {
        scene.Step();
        datas().cardCollection = scene.numbersPack();
        datas().displayTimeAtBegin = 0.0f;
    }

    // The difficulty has to be in the datas before the start call. Other settings, such as the
    // display mode or the no-error mode, are written by the test before it calls this. The fatal
    // assertion returns from this helper alone, not from the test that called it, and needs the
    // helper to return void.
    void StartCustom(DifficultyName difficulty = Normal_Default) {
        datas().difficulty = difficulty;
        gm().SetCustomGameType();
        gm().StartCustomisableGame();
        ASSERT_TRUE(scene.FinishOpening());
    }

    // Leaves player 0 to move, with a second human as player 1, so no computer turn or veil comes
    // between the moves.
    void StartLocalVersus() {
        gm().SetVersusGameType();
        gm().SetIsVersusLocal(true);
        gm().StartCustomisableGame();
        ASSERT_TRUE(scene.FinishOpening());
    }

    // Two cards of different pairs, turned one frame apart and left for the half-second.
    void Miss(CardObject& a, CardObject& b) {
        // The step between the taps is needed: the first tap leaves the manager Busy for its own
        // frame, and a second tap in the very next frame would be refused. The steps after the
        // second tap use up the wait, so on return the miss has been counted and the cards can be
        // tapped again.
        scene.Tap(a);
        scene.Step();
        scene.Tap(b);
        scene.Step(MatchScene::FramesFor(0.5f));
    }

    // The partner is looked up before the first tap, while both cards are on the board. Nothing is
    // stepped after the second tap, so a caller sees the state in the very frame of the match and
    // can still read the two cards. Use the references before stepping on, because matched cards
    // leave the board and are freed.
    void Pair(CardObject& a) {
        CardObject* partner = scene.PartnerOf(a);
        ASSERT_NE(partner, nullptr);
        scene.Tap(a);
        scene.Step();
        scene.Tap(*partner);
    }

    GlobalDatas& datas() { return *scene.globalDatas; }
    GameManager& gm() { return *scene.gameManager; }

    // GoogleTest builds a new fixture object for each test, so cards, stats and settings do not
    // carry over from one test to the next.
    MatchScene scene;
};

TEST_F(GameManagerTurns, FirstCardTurnsAtTheTapAndPlayResumesOnTheNextFrame) {
    StartCustom();
    CardObject& card = *scene.Board().front();
    scene.Tap(card);
    EXPECT_EQ(gm().firstSelected, &card);
    EXPECT_TRUE(Glows(card));
    EXPECT_EQ(card.meshRenderer->material().GetColor(Material::kEmissionColor), (Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(card.animator->CurrentStateName(), CardObject::kFlipReveal);
    EXPECT_EQ(gm().e_GAME_STATE, Busy) << "not yet";
    scene.Step();
    EXPECT_EQ(gm().e_GAME_STATE, WaitForPlaying) << "now";
}

// The cards shown at the start take no tap: the tapped one shakes and settles back, and the
// opening ends on the frame it would have without the taps.
TEST_F(GameManagerTurns, ATapDuringTheOpeningShakesTheCardAndTakesNothing) {
    // Plays one whole opening and returns its length in frames. It takes the scene as a parameter
    // so that the same steps run on an untouched scene and on a tapped one, and the two lengths
    // can be compared.
    const auto openingFrames = [](MatchScene& match, bool tapping) {
        // SetUp has prepared only the fixture's own scene, so the preparation is repeated here for
        // the second one.
        match.Step();
        match.globalDatas->cardCollection = match.numbersPack();
        match.globalDatas->displayTimeAtBegin = 2.0f;
        match.gameManager->SetCustomGameType();
        match.gameManager->StartCustomisableGame();
        int frames = 0;
        float widest = 0.0f;
        // The cap of 2000 ends the loop if the match does not start, so a stuck opening shows up
        // as a failed check instead of a hang.
        for (; frames < 2000 && !match.gameManager->gameStarted; ++frames) {
            CardObject& card = *match.Board().front();
            // The first tap comes within the 2 seconds of display time, the second 1.4 seconds
            // after it, so two separate moments of the opening are tried.
            const bool tapNow = frames == MatchScene::FramesFor(1.5f) || frames == MatchScene::FramesFor(2.9f);
            if (tapping && tapNow) {
                match.Tap(card);  // a frame of its own
                // Tap has already advanced the scene by a frame. Without counting it here, the
                // tapped run would come out two frames shorter than the quiet one even if both
                // openings lasted equally long.
                ++frames;
                EXPECT_EQ(match.gameManager->firstSelected.Get(), nullptr);
                EXPECT_FALSE(Glows(card));
            }
            // Samples the model's sideways offset before each step and keeps the largest, since
            // the shake swings both ways and is over before the loop ends.
            widest = std::max(widest, std::abs(card.gameObject().Find("Model")->transform().localPosition.x));
            match.Step();
        }
        // Comparing two booleans tests both directions at once: the tapped run must move the model
        // by more than half the shake width, and the quiet run must not.
        EXPECT_EQ(tapping, widest > 0.5f * CardObject::kShakeWidth) << "shaken by the taps only";
        return frames;
    };
    MatchScene untouched;
    const int quietOpening = openingFrames(untouched, false);
    const int tappedOpening = openingFrames(scene, true);
    EXPECT_EQ(tappedOpening, quietOpening);
    CardObject& card = *scene.Board().front();
    // Waits a full shake time, so that even a shake begun by the last tap would have run out
    // before the offset is compared with exactly 0.
    scene.Step(MatchScene::FramesFor(CardObject::kShakeTime));
    EXPECT_FALSE(card.shaking());
    EXPECT_EQ(card.gameObject().Find("Model")->transform().localPosition.x, 0.0f);
    scene.Tap(card);
    EXPECT_EQ(gm().firstSelected, &card) << "the match takes taps once it started";
}

// Two taps with no step between them fall on neighbouring frames. A tap is handled before its
// frame's update, so the second still finds the manager Busy from the first and is dropped; that
// same frame's update then frees the manager. The third tap is therefore accepted and takes the
// board from 12 cards to 10.
TEST_F(GameManagerTurns, SecondTapInTheVeryNextFrameIsRefused) {
    StartCustom();
    CardObject& first = *scene.Board().front();
    CardObject& partner = *scene.PartnerOf(first);
    scene.Tap(first);
    scene.Tap(partner);
    EXPECT_FALSE(gm().secondSelected);
    EXPECT_EQ(scene.Board().size(), 12u);
    scene.Tap(partner);
    EXPECT_EQ(scene.Board().size(), 10u);
}

// The step matters here: it brings the manager back to WaitForPlaying, so the second tap is turned
// down because it hits the selected card and not because the manager is Busy.
TEST_F(GameManagerTurns, TappingTheFirstCardAgainDoesNothing) {
    StartCustom();
    CardObject& card = *scene.Board().front();
    scene.Tap(card);
    scene.Step();
    scene.Tap(card);
    EXPECT_EQ(gm().e_GAME_STATE, WaitForPlaying);
    EXPECT_FALSE(gm().secondSelected);
}

TEST_F(GameManagerTurns, PairLeavesTheBoardInTheFrameOfTheSecondTap) {
    StartCustom();
    CardObject& first = *scene.Board().front();
    CardObject& second = *scene.PartnerOf(first);
    Pair(first);
    EXPECT_EQ(scene.Board().size(), 10u);
    EXPECT_TRUE(first.destroyed);
    EXPECT_TRUE(second.destroyed);
    EXPECT_EQ(first.animator->CurrentStateName(), CardObject::kDestroy);
    EXPECT_EQ(gm().playersStats[0].turnWin, 1);
    EXPECT_EQ(gm().chainValue, 1);
    EXPECT_FALSE(gm().firstSelected);
    EXPECT_FALSE(gm().secondSelected);
    EXPECT_EQ(gm().e_GAME_STATE, WaitForPlaying);
}

TEST_F(GameManagerTurns, MissShowsBothCardsForHalfASecondThenTurnsThemBack) {
    StartCustom();
    CardObject& a = *scene.Board().front();
    CardObject& b = *scene.NonPartnerOf(a);
    CardObject& other = *scene.PartnerOf(a);
    scene.Tap(a);
    scene.Step();
    scene.Tap(b);
    // Stops one frame before the wait ends. The tap below supplies that last frame: it arrives
    // while the manager is still Busy and is refused, then the update of the same frame finishes
    // the miss.
    scene.Step(MatchScene::FramesFor(0.5f) - 1);
    EXPECT_EQ(gm().e_GAME_STATE, Busy) << "not yet";
    EXPECT_EQ(gm().secondSelected, &b);
    EXPECT_EQ(b.animator->CurrentStateName(), CardObject::kFlipReveal);
    scene.Tap(other);
    EXPECT_EQ(gm().e_GAME_STATE, WaitForPlaying) << "now";
    EXPECT_EQ(gm().secondSelected, nullptr) << "the tap during the wait was refused";
    EXPECT_EQ(other.animator->CurrentStateName(), "CardBoxIdle");
    for (CardObject* card : {&a, &b}) {
        EXPECT_EQ(card->animator->CurrentStateName(), CardObject::kFlipHide);
        EXPECT_FALSE(Glows(*card));
        // The flip is counted by the time the miss is resolved. This count is what later separates
        // a normal pair from a lucky one.
        EXPECT_EQ(card->flipCount, 1);
    }
    EXPECT_FALSE(gm().firstSelected);
    EXPECT_EQ(gm().boardTurn, 1);
    EXPECT_EQ(gm().playersStats[0].turnLose, 1);
    EXPECT_EQ(gm().playerTurn, 0);
}

// Only the turning back is left out in this mode. The glow still goes off and the count still
// rises, so a card missed once can no longer make a lucky pair.
TEST_F(GameManagerTurns, VisibleModeLeavesMissedCardsFaceUpButCountsTheirFlip) {
    datas().displayCardMode = Visible;
    StartCustom(Easy);
    CardObject& a = *scene.Board().front();
    CardObject& b = *scene.NonPartnerOf(a);
    Miss(a, b);
    EXPECT_EQ(a.animator->CurrentStateName(), CardObject::kFlipReveal);
    EXPECT_EQ(a.flipCount, 1);
    EXPECT_FALSE(Glows(a));
}

// Pairs in order: a normal one after a miss, a combo, then a lucky one-shot in the run.
TEST_F(GameManagerTurns, PairKindsSetSoundPitchEffectsAndTheComboDisplay) {
    StartCustom();
    CardObject& a = *scene.Board().front();
    CardObject& b = *scene.NonPartnerOf(a);
    Miss(a, b);
    ASSERT_EQ(gm().e_GAME_STATE, WaitForPlaying);

    // Both a and b have been flipped once by the miss, which rules out a lucky pair for either.
    // With the chain at 1 this is the plain case: normal clip, pitch 1.0, one effect per card and
    // no combo display.
    Pair(a);
    EXPECT_EQ(scene.audioSourceSE->clip, &scene.normalClip);
    EXPECT_EQ(scene.audioSourceSE->pitch, 1.0f);
    EXPECT_EQ(RootsNamed(scene.world, "PairFounded").size(), 2u);
    EXPECT_TRUE(UnderCanvas<ComboUIEffect>(scene).empty());
    EXPECT_EQ(gm().playersStats[0].oneShotCount, 0);
    scene.Step();

    // The chain is now 2. Pitch has risen by 0.1 and the camera amount is 0.2 on x and z, with y
    // left at 0.
    Pair(b);
    EXPECT_EQ(scene.audioSourceSE->clip, &scene.comboClip);
    EXPECT_FLOAT_EQ(scene.audioSourceSE->pitch, 1.1f);
    EXPECT_EQ(RootsNamed(scene.world, "PairFoundedCombo").size(), 2u);
    auto combos = UnderCanvas<ComboUIEffect>(scene);
    ASSERT_EQ(combos.size(), 1u);
    EXPECT_EQ(combos[0]->textMeshProText->text, "x2");
    EXPECT_FLOAT_EQ(scene.cameraEffects->Amount.x, 0.2f);
    EXPECT_EQ(scene.cameraEffects->Amount.y, 0.0f);
    EXPECT_FLOAT_EQ(scene.cameraEffects->Amount.z, 0.2f);
    EXPECT_GT(scene.cameraEffects->time, 0.0f);
    scene.Step();

    // A card with no flips gives the lucky case, and at chain 3 it takes precedence over the combo
    // for clip and effect. The combo display still appears, and the steps continue: pitch 1.0,
    // 1.1, 1.2 and camera amount 0.2, then 0.4.
    CardObject& lucky = *scene.Board().front();
    ASSERT_EQ(lucky.flipCount, 0);
    Pair(lucky);
    EXPECT_EQ(scene.audioSourceSE->clip, &scene.luckClip);
    EXPECT_FLOAT_EQ(scene.audioSourceSE->pitch, 1.2f);
    EXPECT_EQ(RootsNamed(scene.world, "PairFoundedLuck").size(), 2u);
    combos = UnderCanvas<ComboUIEffect>(scene);
    // The "x2" display from the previous pair is still under the canvas one frame later, so the
    // new one is second in the list.
    ASSERT_EQ(combos.size(), 2u);
    EXPECT_EQ(combos[1]->textMeshProText->text, "x3");
    EXPECT_FLOAT_EQ(scene.cameraEffects->Amount.x, 0.4f);
    EXPECT_EQ(gm().playersStats[0].oneShotCount, 1);
    EXPECT_EQ(gm().chainValue, 3);
}

TEST_F(GameManagerTurns, AMissBreaksTheComboChain) {
    StartCustom();
    for (int pair = 0; pair < 2; ++pair) {
        // The front card is fetched again on each pass because the previous pair has left the
        // board.
        Pair(*scene.Board().front());
        scene.Step();
    }
    ASSERT_EQ(gm().chainValue, 2);
    CardObject& a = *scene.Board().front();
    Miss(a, *scene.NonPartnerOf(a));
    EXPECT_EQ(gm().chainValue, 0);
    // The count is compared with its value before the pair, not with zero, because the display
    // from the earlier chain of 2 may still be there.
    const std::size_t combosBefore = UnderCanvas<ComboUIEffect>(scene).size();
    Pair(a);
    EXPECT_EQ(scene.audioSourceSE->clip, &scene.normalClip) << "a pair after a miss starts a new run";
    EXPECT_EQ(UnderCanvas<ComboUIEffect>(scene).size(), combosBefore);
    EXPECT_EQ(gm().chainValue, 1);
}

// Not only the opening's cards: every card turned in play, by either player, is remembered.
TEST_F(GameManagerTurns, TheComputerLearnsEveryCardTurnedInPlay) {
    gm().StartOnlineVersusGame();
    scene.Step();
    ASSERT_TRUE(gm().isVersusIA);
    ASSERT_TRUE(scene.FinishOpening());
    ASSERT_EQ(gm().playerTurn, 0);
    // Looks a card up by identity, comparing the address behind each weak reference, so two cards
    // of the same pair are told apart.
    const auto known = [&](const CardObject* card) {
        return std::ranges::any_of(scene.aiBrain->knownedCards, [card](const Weak<CardObject>& k) { return k.Get() == card; });
    };
    // Cards the computer already knows from the opening would prove nothing, so the miss is made
    // with cards it has not seen.
    std::vector<CardObject*> unseen;
    for (CardObject* card : scene.Board()) {
        if (!known(card)) unseen.push_back(card);
    }
    ASSERT_GE(unseen.size(), 3u);
    CardObject& first = *unseen[0];
    // Three unseen cards are enough to find a non-matching second one: if the next card is the
    // partner of the first, the one after it cannot be.
    CardObject& second = scene.PartnerOf(first) == unseen[1] ? *unseen[2] : *unseen[1];
    Miss(first, second);
    EXPECT_TRUE(known(&first));
    EXPECT_TRUE(known(&second));
    ASSERT_EQ(gm().playerTurn, 1);
    // The computer's own picks: each card it turns and leaves on the board is remembered too.
    // Held weakly: a pair the computer finds leaves the board and its cards are freed.
    std::vector<Weak<CardObject>> turnedByComputer;
    // The selection is sampled before each step because the manager clears both slots when a move
    // is resolved. Either slot may be empty, and a card stays selected over several frames, hence
    // the null and duplicate checks. The loop ends when the turn comes back or after 600 frames.
    for (int frame = 0; frame < 600 && gm().playerTurn == 1; ++frame) {
        for (CardObject* picked : {gm().firstSelected.Get(), gm().secondSelected.Get()}) {
            const auto seen = [picked](const Weak<CardObject>& card) { return card.Get() == picked; };
            if (picked && std::ranges::none_of(turnedByComputer, seen)) turnedByComputer.emplace_back(picked);
        }
        scene.Step();
    }
    // Without this the loop below could pass by checking nothing.
    ASSERT_FALSE(turnedByComputer.empty());
    for (const Weak<CardObject>& card : turnedByComputer) {
        // A freed card makes the weak reference empty, and a matched card not yet freed is marked
        // destroyed. Neither is on the board any more, so neither has to be remembered.
        if (card && !card->destroyed) {
            EXPECT_TRUE(known(card.Get())) << card->identification;
        }
    }
}

// The front card has no flips, which makes the pair lucky, while the chain is only 1, which keeps
// the pitch at 1.0 and shows no combo.
TEST_F(GameManagerTurns, FirstPairOfAMatchIsLuckyWithoutAComboDisplay) {
    StartCustom();
    Pair(*scene.Board().front());
    EXPECT_EQ(scene.audioSourceSE->clip, &scene.luckClip);
    EXPECT_EQ(scene.audioSourceSE->pitch, 1.0f);
    EXPECT_TRUE(UnderCanvas<ComboUIEffect>(scene).empty());
    EXPECT_EQ(gm().playersStats[0].oneShotCount, 1);
}

TEST_F(GameManagerTurns, EffectsAppearOneUnitAboveEachCard) {
    StartCustom();
    CardObject& first = *scene.Board().front();
    CardObject& second = *scene.PartnerOf(first);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Positions are taken before the cards are matched. The order follows the taps, first card
    // then partner, and the effects are expected in that same order among the roots.
    const glm::vec3 expected[] = {first.transform().position() + up, second.transform().position() + up};
    Pair(first);
    const auto effects = RootsNamed(scene.world, "PairFoundedLuck");
    ASSERT_EQ(effects.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(glm::distance(effects[i]->transform().position(), expected[i]), 0.0f, 1e-6f);
        EXPECT_TRUE(effects[i]->GetComponent<ParticleEffect>()->isPlaying());
    }
}

TEST_F(GameManagerTurns, ComboDisplaySitsOverTheSecondCard) {
    StartCustom();
    CardObject& a = *scene.Board().front();
    CardObject& b = *scene.NonPartnerOf(a);
    Miss(a, b);
    Pair(a);
    scene.Step();
    // Pair taps its argument first and the partner second, so the partner of b is the card the
    // display must cover. Its screen point is measured while it is still on the board. The miss
    // and the pair of a before it bring the chain to the 2 that a combo needs.
    CardObject& second = *scene.PartnerOf(b);
    const glm::vec2 screen = scene.ScreenPointOf(second);
    Pair(b);
    // Canvas layout has to be brought up to date before the display's position is read, as no
    // frame has passed since it was created.
    Canvas::ForceUpdateCanvases(scene.world);
    const auto combos = UnderCanvas<ComboUIEffect>(scene);
    ASSERT_EQ(combos.size(), 1u);
    const glm::vec3 shown = combos[0]->transform().position();
    EXPECT_NEAR(shown.x, screen.x, 0.5f);
    EXPECT_NEAR(shown.y, screen.y, 0.5f);
}

TEST_F(GameManagerTurns, CardNameShowsTheFirstCardsNameAndReplacesTheLastOne) {
    StartCustom();
    CardObject& first = *scene.Board().front();
    // Copied into a string, not held by reference, because the card is about to leave the board.
    const std::string name = first.localeIdentification;
    ASSERT_FALSE(name.empty());
    Pair(first);
    auto names = UnderCanvas<CardNameEffectUI>(scene);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0]->text->text, name);
    EXPECT_EQ(gm().currentcardNameEffect, names[0]);
    scene.Step();
    Pair(*scene.Board().front());
    scene.Step();
    // Counted one frame after the second pair. A name display left over from the first would make
    // this 2.
    EXPECT_EQ(UnderCanvas<CardNameEffectUI>(scene).size(), 1u);
}

TEST_F(GameManagerTurns, CardNameStaysHiddenWhenSwitchedOff) {
    datas().showCardName = false;
    StartCustom();
    Pair(*scene.Board().front());
    EXPECT_TRUE(UnderCanvas<CardNameEffectUI>(scene).empty());
}

TEST_F(GameManagerTurns, ExtremeModeQuitsAtTheFirstMiss) {
    datas().noErrorMode = true;
    StartCustom();
    CardObject& a = *scene.Board().front();
    CardObject& b = *scene.NonPartnerOf(a);
    scene.Tap(a);
    scene.Step();
    scene.Tap(b);
    scene.Step(MatchScene::FramesFor(0.5f) - 1);
    EXPECT_TRUE(gm().gameStarted) << "not yet";
    scene.Step();
    EXPECT_FALSE(gm().gameStarted) << "now";
    EXPECT_EQ(gm().e_GAME_STATE, Busy);
    EXPECT_EQ(scene.world.Find("CardBoard"), nullptr);
    EXPECT_TRUE(gm().MenuPanel->activeSelf());
    EXPECT_EQ(gm().boardTurn, 0) << "the miss step ended at the quit";
    // Steps well past the quit to show that the end panel does not turn up late: leaving this way
    // is not a finished match.
    scene.Step(120);
    EXPECT_FALSE(scene.endGamePanel->gameObject().activeSelf());
}

// Story level 0 allows five misses beyond the first: the seventh miss ends it.
TEST_F(GameManagerTurns, MoveLimitQuitsAtTheMissAfterLimitPlusOne) {
    gm().StartStoryGame(0);
    ASSERT_TRUE(scene.FinishOpening());
    ASSERT_EQ(gm().moveLimitCurrentlyPlayed, 5);
    CardObject& a = *scene.Board().front();
    CardObject& b = *scene.NonPartnerOf(a);
    for (int miss = 1; miss <= 6; ++miss) {
        Miss(a, b);
        // Fatal on purpose: once the match has quit, the board and its cards are gone, and another
        // pass would tap cards that no longer exist. With a limit of 5, boardTurn reaches 6 here
        // and play goes on; the miss after the loop is the seventh.
        ASSERT_TRUE(gm().gameStarted) << "miss " << miss;
        EXPECT_EQ(gm().boardTurn, miss);
    }
    Miss(a, b);
    EXPECT_FALSE(gm().gameStarted);
    EXPECT_EQ(scene.world.Find("CardBoard"), nullptr);
}

TEST_F(GameManagerTurns, StoryLevelWithinItsLimitCanStillBeWon) {
    gm().StartStoryGame(0);
    ASSERT_TRUE(scene.FinishOpening());
    CardObject& a = *scene.Board().front();
    CardObject& b = *scene.NonPartnerOf(a);
    // Six misses are the most this level allows. The same two cards serve each time because a miss
    // turns them back and leaves them on the board. The two pairs that follow empty the board, so
    // the level has four cards.
    for (int miss = 0; miss < 6; ++miss) Miss(a, b);
    Pair(a);
    scene.Step();
    Pair(b);
    EXPECT_TRUE(gm().cardObjectsInBoard.empty());
    // The panel is looked for only after a wait, not in the frame of the last pair.
    scene.Step(MatchScene::FramesFor(1.5f));
    EXPECT_TRUE(scene.endGamePanel->gameObject().activeSelf());
}

TEST_F(GameManagerTurns, NoMoveLimitNeverQuits) {
    gm().StartStoryGame(1);
    ASSERT_TRUE(scene.FinishOpening());
    CardObject& a = *scene.Board().front();
    CardObject& b = *scene.NonPartnerOf(a);
    // Ten misses go well beyond the seven that end level 0.
    for (int miss = 0; miss < 10; ++miss) Miss(a, b);
    EXPECT_TRUE(gm().gameStarted);
    EXPECT_EQ(gm().boardTurn, 10);
}

TEST_F(GameManagerTurns, TwoPlayersPassTheTurnAfterAMissOnly) {
    StartLocalVersus();
    CardObject& a = *scene.Board().front();
    CardObject& b = *scene.NonPartnerOf(a);
    scene.Tap(a);
    scene.Step();
    scene.Tap(b);
    scene.Step(MatchScene::FramesFor(0.5f) - 1);
    EXPECT_EQ(gm().playerTurn, 0) << "not yet";
    EXPECT_EQ(scene.playerNamePanel->playerText->text, "Player 1");
    scene.Step();
    EXPECT_EQ(gm().playerTurn, 1) << "now";
    EXPECT_EQ(scene.playerNamePanel->playerText->text, "Player 2");
    EXPECT_EQ(scene.playerNamePanel->playerText->color, scene.playerNamePanel->colors[1]);
    EXPECT_EQ(gm().playersStats[0].turnLose, 1);

    // Player 1 finds the pair and keeps the turn, and the win goes to index 1 of the stats.
    Pair(a);
    EXPECT_EQ(gm().playerTurn, 1);
    EXPECT_EQ(gm().playersStats[1].turnWin, 1);
    scene.Step();
    // The non-partner is asked for again because a has just left the board.
    Miss(b, *scene.NonPartnerOf(b));
    EXPECT_EQ(gm().playerTurn, 0);
    EXPECT_EQ(scene.playerNamePanel->playerText->text, "Player 1");
}

// Taps arrive before the frame's update, so a move is charged the match time as the previous
// frame left it.
TEST_F(GameManagerTurns, EachMoveIsChargedTheTimeSinceThePreviousMove) {
    StartLocalVersus();
    scene.Step(60);
    CardObject& a = *scene.Board().front();
    CardObject& b = *scene.NonPartnerOf(a);
    scene.Tap(a);
    scene.Step();
    // Read right before the tap, as the tap's own frame moves the timer on after the move has been
    // charged. The first move is charged from the start of the match, so it equals the timer
    // itself.
    const float beforeSecondTap = gm().gameTimer;
    scene.Tap(b);
    EXPECT_EQ(gm().playersStats[0].time, beforeSecondTap);
    EXPECT_EQ(gm().lastTurnTimer, beforeSecondTap);
    scene.Step(MatchScene::FramesFor(0.5f) + 30);
    scene.Tap(a);
    scene.Step();
    const float beforeNextMove = gm().gameTimer;
    scene.Tap(*scene.NonPartnerOf(a));
    // Player 1 pays for the wait after the miss as well as for thinking. If the moves fell at 1.5
    // and 3.0 seconds, the charge would be 1.5. The tolerance covers rounding in the subtraction.
    EXPECT_NEAR(gm().playersStats[1].time, beforeNextMove - beforeSecondTap, 1e-5f);
    EXPECT_EQ(gm().playersStats[0].time, beforeSecondTap);
    EXPECT_EQ(gm().lastTurnTimer, beforeNextMove);
}

// Against the computer: the human's miss hands over behind the veil, and a tap then is refused.
TEST_F(GameManagerTurns, ComputerTakesItsTurnBehindTheVeil) {
    gm().StartOnlineVersusGame();
    scene.Step();
    ASSERT_TRUE(scene.FinishOpening());
    CardObject& a = *scene.Board().front();
    CardObject& b = *scene.NonPartnerOf(a);
    Miss(a, b);
    EXPECT_EQ(gm().playerTurn, 1);
    EXPECT_EQ(gm().e_GAME_STATE, Busy);
    EXPECT_TRUE(scene.veil->activeSelf());
    EXPECT_TRUE(scene.aiBrain->currentRoutine.IsRunning());
    CardObject* mine = scene.PartnerOf(a);
    scene.Tap(*mine);
    // Checked against this one card instead of null, since the computer may already hold a first
    // card of its own.
    EXPECT_NE(gm().firstSelected, mine);
    int frames = 0;
    while (gm().playerTurn == 1 && !gm().cardObjectsInBoard.empty() && frames++ < 60 * 60) scene.Step();
    // A player who finds a pair keeps the turn, so the computer can empty the board without
    // handing back. The checks below would have no turn to look at in that case.
    if (gm().cardObjectsInBoard.empty()) GTEST_SKIP() << "the computer cleared the board";
    EXPECT_EQ(gm().playerTurn, 0);
    EXPECT_EQ(gm().e_GAME_STATE, WaitForPlaying);
    EXPECT_FALSE(scene.veil->activeSelf());
}

// Found by the soak: a story level started from its list while the computer was thinking kept
// the veil over the new board, and every tap of the player was lost to it.
TEST_F(GameManagerTurns, AMatchStartedDuringTheComputersTurnOpensWithoutTheVeil) {
    gm().StartOnlineVersusGame();
    scene.Step();
    ASSERT_TRUE(scene.FinishOpening());
    CardObject& a = *scene.Board().front();
    Miss(a, *scene.NonPartnerOf(a));
    ASSERT_TRUE(scene.veil->activeSelf());
    ASSERT_TRUE(scene.aiBrain->currentRoutine.IsRunning());

    gm().SetIsVersusIA(false);
    gm().StartStoryGame(0);
    // Checked without a step in between: starting the new match must itself lift the veil and stop
    // the computer's routine, not leave it to a later frame.
    EXPECT_FALSE(scene.veil->activeSelf());
    EXPECT_FALSE(scene.aiBrain->currentRoutine.IsRunning());
    ASSERT_TRUE(scene.FinishOpening());
    // Taken from the new board; the cards of the abandoned match must not be used here.
    CardObject& first = *scene.Board().front();
    scene.Tap(first);
    scene.Step();
    EXPECT_EQ(gm().firstSelected, &first);
}

}  // namespace
}  // namespace tf
