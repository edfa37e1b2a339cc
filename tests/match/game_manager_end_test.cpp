/*
 * Plays matches to their end: by finding the last pair, by quitting at various moments, by
 * reloading and by moving to the next story level, with a few sound checks at the close. Tests
 * drive a whole scene through taps and frame steps, then read the manager, the panels and the
 * stored preferences. The wait before the results is counted in frames from the last tap, so the
 * helpers do not step after it. The parameterised quit test reuses the fixture and varies how far
 * the match has got.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/global_datas.h"
#include "data/preference_keys.h"
#include "data/int_array_record.h"
#include "hud/end_game_panel_ui.h"
#include "hud/level_id_item_ui.h"
#include "hud/player_stat_bloc_item_ui.h"
#include "match/ai_brain.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "menus/preview_card_pack.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "progression/main_menu_high_score.h"
#include "progression/story_button_item_ui.h"
#include "progression/story_manager.h"
#include "progression/story_panel_ui.h"
#include "support/match_scene.h"

namespace tf {
namespace {

using test::MatchScene;

class GameManagerEnd : public ::testing::Test {
protected:
    // This pack and difficulty give four cards, so two pairs win the match. The one-second display
    // time means a test calls FinishOpening before it taps.
    void SetUp() override {
        scene.Step();
        datas().cardCollection = scene.numbersPack();
        datas().difficulty = VeryEasy;
        datas().displayTimeAtBegin = 1.0f;
    }

    // The type is set first because StartCustomisableGame starts two-player matches as well.
    void StartCustom() {
        gm().SetCustomGameType();
        gm().StartCustomisableGame();
    }

    // Returns right after the second tap without a step of its own, so the caller decides what the
    // next frame is. A failed ASSERT leaves this helper but not the test that called it.
    void Pair(CardObject& a) {
        CardObject* partner = scene.PartnerOf(a);
        ASSERT_NE(partner, nullptr);
        scene.Tap(a);
        scene.Step();
        scene.Tap(*partner);
    }

    // Finds every pair in turn; the last one starts the victory wait.
    void ClearBoard() {
        // The cap of 100 moves ends the loop if pairs are refused, so a stuck board fails a later
        // check instead of hanging the run.
        for (int moves = 0; moves < 100 && !scene.Board().empty(); ++moves) {
            Pair(*scene.Board().front());
            // No step after the final pair: the 1.5 second wait starts there and callers count its
            // frames.
            if (!scene.Board().empty()) scene.Step();
        }
    }

    // Does not step, so it sees the state the quit itself left behind, before a later frame could
    // tidy up.
    void ExpectBoardGoneAndIdle() {
        EXPECT_EQ(scene.world.Find("CardBoard"), nullptr);
        EXPECT_TRUE(scene.world.FindObjectsOfType<CardObject>(true).empty());
        EXPECT_TRUE(gm().cardObjectsInBoard.empty());
        EXPECT_FALSE(gm().firstSelected);
        EXPECT_FALSE(gm().secondSelected);
        EXPECT_EQ(gm().e_GAME_STATE, Busy);
        EXPECT_FALSE(gm().gameStarted);
        EXPECT_EQ(scene.camera->fieldOfView, 55.0f);
        EXPECT_TRUE(gm().MenuPanel->activeSelf());
        EXPECT_FALSE(gm().GamePanel->activeSelf());
        EXPECT_FALSE(scene.levelIDItem->gameObject().activeSelf());
        EXPECT_FALSE(scene.veil->activeSelf());
    }

    GlobalDatas& datas() { return *scene.globalDatas; }
    GameManager& gm() { return *scene.gameManager; }

    MatchScene scene;
};

TEST_F(GameManagerEnd, VictoryWaitsOneAndAHalfSecondsThenScoresAndShowsResults) {
    StartCustom();
    ASSERT_TRUE(scene.FinishOpening());
    // Lets the timer run before the first pair, so the score is computed from a time well above
    // zero.
    scene.Step(120);
    ClearBoard();
    EXPECT_EQ(gm().e_GAME_STATE, WaitForPlaying);
    scene.Step(MatchScene::FramesFor(1.5f) - 1);
    EXPECT_FALSE(gm().particleSystemVictory->activeSelf()) << "not yet";
    EXPECT_FALSE(scene.endGamePanel->gameObject().activeSelf());
    EXPECT_EQ(gm().playersStats[0].score, 0);
    // The scoring frame advances the timer before it uses it, so the expected time is the current
    // one plus one frame.
    const float timerAtScoring = gm().gameTimer + MatchScene::kFrame;
    scene.Step();
    EXPECT_TRUE(gm().particleSystemVictory->activeSelf()) << "now";
    EXPECT_TRUE(scene.endGamePanel->gameObject().activeSelf());
    EXPECT_TRUE(scene.endGamePanel->routineRef.IsRunning());
    const PlayerStats& stats = gm().playersStats[0];
    EXPECT_EQ(stats.turnWin, 2);
    EXPECT_EQ(stats.score, ComputeScore(stats, 1, timerAtScoring));
    // Two zero scores would also satisfy the equality above.
    EXPECT_GT(stats.score, 0);
    EXPECT_TRUE(gm().gameStarted) << "the timer keeps running in the results";
}

TEST_F(GameManagerEnd, TwoPlayersAreScoredOnTheirOwnShareOfTheTime) {
    gm().SetVersusGameType();
    gm().SetIsVersusLocal(true);
    gm().StartCustomisableGame();
    ASSERT_TRUE(scene.FinishOpening());
    CardObject& a = *scene.Board().front();
    CardObject& b = *scene.NonPartnerOf(a);
    scene.Tap(a);
    scene.Step();
    scene.Tap(b);
    // The first player misses on purpose and the turn passes after half a second. The 60 extra
    // frames give the second player time of their own before that player finds both pairs.
    scene.Step(MatchScene::FramesFor(0.5f) + 60);
    ClearBoard();
    scene.Step(MatchScene::FramesFor(1.5f));
    for (int i = 0; i < 2; ++i) {
        const PlayerStats& stats = gm().playersStats[i];
        // The last step ended on the scoring frame, so gameTimer still holds the time the scores
        // were computed from.
        EXPECT_EQ(stats.score, ComputeScore(stats, 2, gm().gameTimer)) << i;
    }
    EXPECT_EQ(gm().playersStats[1].turnWin, 2);
}

// The level is won with its last pair, so quitting in the wait before the results keeps it.
TEST_F(GameManagerEnd, StoryLevelWonFirstTimeOpensTheNextWithThreeStarsAtItsLastPair) {
    gm().StartStoryGame(0);
    ASSERT_TRUE(scene.FinishOpening());
    // Stops at two cards, so the progress can be read just before and just after the deciding
    // pair.
    while (scene.Board().size() > 2) {
        Pair(*scene.Board().front());
        scene.Step();
    }
    EXPECT_EQ(scene.storyManager->currentLevelID, 0) << "not yet";
    Pair(*scene.Board().front());
    EXPECT_EQ(scene.storyManager->currentLevelID, 1) << "now";
    EXPECT_EQ(scene.prefs->GetInt(prefs::kLevelID), 1);
    EXPECT_EQ(scene.storyManager->GetStars(0), 3);
    EXPECT_EQ(GetIntArray(*scene.prefs, prefs::kLevelStars, 0, 1000)[0], 3);
    EXPECT_TRUE(scene.levelIDItem->gameObject().activeSelf()) << "the level stays named until the results";
    scene.Step(MatchScene::FramesFor(1.5f));
    EXPECT_FALSE(scene.levelIDItem->gameObject().activeSelf());
    EXPECT_TRUE(scene.endGamePanel->gameObject().activeSelf());
}

TEST_F(GameManagerEnd, QuittingInTheWaitBeforeTheResultsKeepsTheStoryWin) {
    gm().StartStoryGame(0);
    ASSERT_TRUE(scene.FinishOpening());
    ClearBoard();
    scene.Step(MatchScene::FramesFor(1.0f));
    scene.TapQuit();
    // One second before the quit and one after it make 2 seconds against a wait of 1.5, so a wait
    // that survived the quit would have opened the results by now.
    scene.Step(MatchScene::FramesFor(1.0f));
    EXPECT_FALSE(scene.endGamePanel->gameObject().activeSelf());
    EXPECT_EQ(scene.prefs->GetInt(prefs::kLevelID), 1);
    EXPECT_EQ(GetIntArray(*scene.prefs, prefs::kLevelStars, 0, 1000)[0], 3);
}

// A new best is kept when the match ends, not when the results have counted it up: leaving them
// at once keeps it, the count still celebrates it, and the main menu shows it at once.
TEST_F(GameManagerEnd, ANewBestIsKeptWhenTheMatchEnds) {
    struct Case {
        const char* name;
        Button* leave;  // null: wait for the count to end
    };
    const Case cases[] = {{"play again", scene.replayButton}, {"menu", scene.menuButton}, {"count ends", nullptr}};
    MainMenuHighScore* menuBest = scene.world.FindObjectOfType<MainMenuHighScore>(true);
    ASSERT_NE(menuBest, nullptr);
    for (const Case& c : cases) {
        // Written again for each case, since the previous one left its own score as the best and
        // an equal score would not beat it.
        scene.prefs->SetInt(prefs::PersonalHighScoreKey(0), 1);
        gm().QuitGame();
        StartCustom();
        ASSERT_TRUE(scene.FinishOpening()) << c.name;
        ClearBoard();
        scene.Step(MatchScene::FramesFor(1.5f));
        ASSERT_TRUE(scene.endGamePanel->gameObject().activeSelf()) << c.name;
        // Copied by value, because leaving through play again starts a match that resets the
        // players' stats.
        const int score = gm().playersStats[0].score;
        ASSERT_GT(score, 1);
        EXPECT_EQ(scene.prefs->GetInt(prefs::PersonalHighScoreKey(0)), score) << c.name;
        if (c.leave) {
            scene.Step(MatchScene::FramesFor(1.2f));
            scene.world.input().QueueTap(c.leave->gameObject());
            scene.Step();
        } else {
            // Time for the count to finish. The block must still mark a new best although the
            // stored best already equals the score by then.
            scene.Step(MatchScene::FramesFor(4.0f));
            auto* block = scene.world.FindObjectOfType<PlayerStatBlocItemUI>();
            ASSERT_NE(block, nullptr);
            EXPECT_TRUE(block->isHigh) << "the count-up celebrates the best it beat";
            EXPECT_EQ(block->highScore->text, std::to_string(score));
        }
        EXPECT_EQ(scene.prefs->GetInt(prefs::PersonalHighScoreKey(0)), score) << c.name;
        if (c.leave == scene.menuButton) {
            EXPECT_EQ(menuBest->scoreText->text, std::to_string(score)) << c.name;
        }
    }
}

// Winning a level again raises whatever stars it holds to three; each round after the first
// starts the level again from the story menu the results go back to.
TEST_F(GameManagerEnd, EarlierStoryLevelWonAgainKeepsTheFurthestLevelAndEndsWithThreeStars) {
    // With level 2 already reached, winning level 0 must not pull the progress back to 1.
    scene.storyManager->SetCurrentLevelID(2);
    gm().StartStoryGame(0);
    for (const int starsBefore : {1, 2, 3}) {
        // The round is already running here, started before the loop or by the tap that ended the
        // previous pass, so the win has to replace the stars held at that moment.
        scene.storyManager->SetStarToLevelID(0, starsBefore);
        ASSERT_TRUE(scene.FinishOpening()) << starsBefore;
        ClearBoard();
        scene.Step(MatchScene::FramesFor(1.5f));
        EXPECT_EQ(scene.storyManager->currentLevelID, 2) << starsBefore;
        EXPECT_EQ(scene.storyManager->GetStars(0), 3) << starsBefore;
        EXPECT_EQ(GetIntArray(*scene.prefs, prefs::kLevelStars, 0, 1000)[0], 3) << starsBefore;

        scene.Step(MatchScene::FramesFor(1.2f));
        scene.world.input().QueueTap(scene.menuButton->gameObject());
        scene.Step();
        ASSERT_TRUE(scene.storyPanel->gameObject().activeInHierarchy()) << starsBefore;
        StoryButtonItemUI* first = nullptr;
        for (StoryButtonItemUI* item : scene.storyPanel->gameObject().GetComponentsInChildren<StoryButtonItemUI>()) {
            if (item->linkedLevelID == 0) first = item;
        }
        ASSERT_NE(first, nullptr);
        scene.world.input().QueueTap(first->gameObject());
        scene.Step();
        ASSERT_EQ(gm().levelIDCurrentlyPlayed, 0);
    }
}

// Quitting from any moment of a match takes the board away in the same frame and leaves the
// controller idle: nothing selected, nothing scored afterwards.
struct QuitCase {
    const char* name;
    // Takes the base fixture because GameManagerQuit needs QuitCase complete and is declared after
    // it. The lambdas below cast back, which is valid because the test passes itself.
    std::function<void(GameManagerEnd&)> reach;
};

class GameManagerQuit : public GameManagerEnd, public ::testing::WithParamInterface<QuitCase> {
public:
    void ReachOpening() { StartCustom(); scene.Step(40); }
    void ReachFirstSelected() {
        StartCustom();
        ASSERT_TRUE(scene.FinishOpening());
        scene.Tap(*scene.Board().front());
        scene.Step();
    }
    void ReachMissWait() {
        StartCustom();
        ASSERT_TRUE(scene.FinishOpening());
        CardObject& a = *scene.Board().front();
        scene.Tap(a);
        scene.Step();
        scene.Tap(*scene.NonPartnerOf(a));
        scene.Step(10);
    }
    // Thirty frames after the last pair the results are still closed. ReachResults adds the full
    // wait on top, so it lands 30 frames past their opening.
    void ReachVictoryWait() {
        StartCustom();
        ASSERT_TRUE(scene.FinishOpening());
        ClearBoard();
        scene.Step(30);
    }
    void ReachResults() {
        ReachVictoryWait();
        scene.Step(MatchScene::FramesFor(1.5f));
    }
};

TEST_P(GameManagerQuit, RemovesTheBoardInTheSameFrame) {
    GetParam().reach(*this);
    // Taken before the quit because it differs by case: true for Results, false for the others.
    // The quit must leave the panel as it was.
    const bool resultsShown = scene.endGamePanel->gameObject().activeSelf();
    const int starsBefore = scene.storyManager->GetStars(0);
    scene.TapQuit();
    ExpectBoardGoneAndIdle();
    // Two seconds outlast the 1.5 second victory wait, so a routine left running would show in the
    // checks below.
    scene.Step(MatchScene::FramesFor(2.0f));
    EXPECT_EQ(scene.endGamePanel->gameObject().activeSelf(), resultsShown) << "no results open after a quit";
    EXPECT_EQ(scene.storyManager->GetStars(0), starsBefore);
    EXPECT_FALSE(gm().gameStarted);
    EXPECT_EQ(gm().e_GAME_STATE, Busy);
}

// The names are single words because they become part of the test names, where googletest accepts
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    States, GameManagerQuit,
    ::testing::Values(QuitCase{"Opening", [](GameManagerEnd& t) { static_cast<GameManagerQuit&>(t).ReachOpening(); }},
                      QuitCase{"FirstSelected", [](GameManagerEnd& t) { static_cast<GameManagerQuit&>(t).ReachFirstSelected(); }},
                      QuitCase{"MissWait", [](GameManagerEnd& t) { static_cast<GameManagerQuit&>(t).ReachMissWait(); }},
                      QuitCase{"VictoryWait", [](GameManagerEnd& t) { static_cast<GameManagerQuit&>(t).ReachVictoryWait(); }},
                      QuitCase{"Results", [](GameManagerEnd& t) { static_cast<GameManagerQuit&>(t).ReachResults(); }}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

TEST_F(GameManagerEnd, QuitPlaysTheVanishingStateOnEveryCardStillThere) {
    StartCustom();
    ASSERT_TRUE(scene.FinishOpening());
    Pair(*scene.Board().front());
    // Weak handles, because the cards are gone after the next step and are checked once more then.
    std::vector<Weak<CardObject>> cards;
    for (CardObject* card : scene.world.FindObjectsOfType<CardObject>(true)) cards.emplace_back(card);
    ASSERT_EQ(cards.size(), 4u) << "the paired cards are still vanishing";
    bool allVanishing = true;
    gm().QuitGame();
    // Read before stepping, while the cards still exist. The pair that was already vanishing must
    // switch to this state too, along with the two left on the board.
    for (const auto& card : cards) allVanishing = allVanishing && card->animator->CurrentStateName() == CardObject::kDesappear;
    EXPECT_TRUE(allVanishing);
    scene.Step();
    for (const auto& card : cards) EXPECT_FALSE(card);
}

TEST_F(GameManagerEnd, QuitReturnsToTheMenuOfEachMatchType) {
    struct Case {
        const char* name;
        std::function<void()> start;
        bool storyShown;
        bool previewShown;
    };
    // The cases share one scene and run in this order, so settings carry over: the computer case
    // turns local versus off because the case before it turned it on.
    const std::vector<Case> cases = {
        {"custom", [&] { StartCustom(); }, false, true},
        {"story", [&] { gm().StartStoryGame(2); }, true, false},
        {"short", [&] { gm().StartShortGame(); }, false, false},
        {"local versus", [&] { gm().SetVersusGameType(); gm().SetIsVersusLocal(true); gm().StartCustomisableGame(); }, false, true},
        {"computer", [&] { gm().SetIsVersusLocal(false); gm().StartOnlineVersusGame(); scene.Step(); }, false, false},
    };
    for (const Case& c : cases) {
        // Hidden first, so a panel showing after the quit was opened by it and not left over from
        // an earlier case.
        scene.storyPanel->gameObject().SetActive(false);
        scene.previewCardPack->gameObject().SetActive(false);
        c.start();
        scene.Step(5);
        scene.TapQuit();
        EXPECT_EQ(scene.storyPanel->gameObject().activeSelf(), c.storyShown) << c.name;
        EXPECT_EQ(scene.previewCardPack->gameObject().activeSelf(), c.previewShown) << c.name;
        ExpectBoardGoneAndIdle();
    }
}

TEST_F(GameManagerEnd, QuittingAStoryLevelClearsItsLevelAndLimit) {
    gm().StartStoryGame(2);
    scene.Step();
    scene.TapQuit();
    EXPECT_EQ(gm().levelIDCurrentlyPlayed, 0);
    EXPECT_EQ(gm().moveLimitCurrentlyPlayed, 0);
    // The type outlives the quit although the level and the limit go back to 0.
    EXPECT_EQ(gm().e_GAME_TYPE, StoryGame);
}

TEST_F(GameManagerEnd, QuitStoryLevelListOffersTheUnlockedLevels) {
    gm().StartStoryGame(0);
    ASSERT_TRUE(scene.FinishOpening());
    ClearBoard();
    scene.Step(MatchScene::FramesFor(1.5f));
    scene.TapQuit();
    GameObject* levels = scene.storyPanel->itemUIPrefabRoot;
    // One entry for each story level. Winning level 0 opened level 1, the entry at index 1, whose
    // board has eight cards.
    ASSERT_EQ(levels->childCount(), 3u);
    scene.world.input().QueueTap(*levels->GetChild(1));
    scene.Step();
    EXPECT_EQ(gm().e_GAME_TYPE, StoryGame);
    EXPECT_EQ(gm().levelIDCurrentlyPlayed, 1);
    EXPECT_EQ(scene.Board().size(), 8u);
}

TEST_F(GameManagerEnd, QuitWhileTheComputerThinksStopsItsPicksForGood) {
    gm().StartOnlineVersusGame();
    scene.Step();
    ASSERT_TRUE(scene.FinishOpening());
    CardObject& a = *scene.Board().front();
    scene.Tap(a);
    scene.Step();
    scene.Tap(*scene.NonPartnerOf(a));
    scene.Step(MatchScene::FramesFor(0.5f));
    ASSERT_TRUE(scene.aiBrain->currentRoutine.IsRunning());
    scene.TapQuit();
    EXPECT_FALSE(scene.aiBrain->currentRoutine.IsRunning());
    // With the computer off and no opening, nothing picks a card in the new match. A selection
    // within the five seconds could come only from the routine of the match that was quit.
    gm().SetIsVersusIA(false);
    datas().displayTimeAtBegin = 0.0f;
    StartCustom();
    scene.Step(MatchScene::FramesFor(5.0f));
    EXPECT_FALSE(gm().firstSelected);
    EXPECT_EQ(gm().e_GAME_STATE, WaitForPlaying);
}

TEST_F(GameManagerEnd, ReloadBuildsTheSameKindOfMatchAgain) {
    gm().StartStoryGame(0);
    ASSERT_TRUE(scene.FinishOpening());
    ClearBoard();
    scene.Step(MatchScene::FramesFor(1.5f));
    // Kept just to compare addresses; the next step removes the old board, after which this
    // pointer must not be followed.
    GameObject* previousBoard = gm().CardBoardParent.Get();
    gm().ReloadGame();
    EXPECT_EQ(gm().e_GAME_TYPE, StoryGame);
    EXPECT_EQ(gm().levelIDCurrentlyPlayed, 0);
    EXPECT_EQ(gm().moveLimitCurrentlyPlayed, 5);
    EXPECT_EQ(scene.Board().size(), 4u);
    EXPECT_EQ(gm().playersStats[0].turnWin, 0);
    EXPECT_NE(gm().CardBoardParent.Get(), previousBoard);
    // The new board is complete before this step, but the old cards leave the world with it, so
    // the count over the whole world has to wait.
    scene.Step();
    EXPECT_EQ(scene.world.FindObjectsOfType<CardObject>(true).size(), 4u) << "the old board went";
    ASSERT_TRUE(scene.FinishOpening());
}

TEST_F(GameManagerEnd, NextStoryLevelStartsTheFollowingLevelUnlessItIsTheLast) {
    gm().StartStoryGame(0);
    gm().PlayNextStoryLevel();
    EXPECT_EQ(gm().levelIDCurrentlyPlayed, 1);
    // Level ids start at 0 and the label at 1, so id 1 reads "Level 2".
    EXPECT_EQ(scene.levelIDItem->textLevelID->text, "Level 2");
    gm().StartStoryGame(2);
    GameObject* board = gm().CardBoardParent.Get();
    gm().PlayNextStoryLevel();
    EXPECT_EQ(gm().levelIDCurrentlyPlayed, 2);
    // Level 2 is the last, so the call must leave the match alone; the same board pointer shows
    // that nothing was rebuilt.
    EXPECT_EQ(gm().CardBoardParent.Get(), board);
}

// --- Sound ----------------------------------------------------------------------------------

TEST_F(GameManagerEnd, ButtonClickPlaysWithinItsPitchRange) {
    // The pitch is random, so one click proves little. ASSERT ends the test at the first value
    // outside the range instead of reporting up to 200 of them.
    for (int i = 0; i < 200; ++i) {
        const std::uint64_t plays = scene.audioSourceSE->playCount();
        gm().PlayButtonClic();
        EXPECT_EQ(scene.audioSourceSE->playCount(), plays + 1);
        EXPECT_EQ(scene.audioSourceSE->clip, &scene.btnClip);
        ASSERT_GE(scene.audioSourceSE->pitch, 0.9f);
        ASSERT_LE(scene.audioSourceSE->pitch, 1.1f);
    }
}

TEST_F(GameManagerEnd, EffectSourcePlaysOnlyTheLastEffectOfAFrame) {
    gm().PlaySE(&scene.comboClip, 1.3f);
    // Both effects share one source, so this call replaces the clip and the pitch before a frame
    // passes, and the 1.3 is lost with its clip.
    gm().PlaySE(&scene.normalClip, 0.8f);
    scene.Step();
    EXPECT_EQ(scene.audioSourceSE->playingClip(), &scene.normalClip);
    EXPECT_EQ(scene.audioSourceSE->pitch, 0.8f);
}

TEST_F(GameManagerEnd, MusicAndAmbiencePlayFromTheirStart) {
    gm().PlayBGM(&scene.begin1);
    gm().PlayBGS(&scene.luckClip);
    // Music and ambience have a source each, so starting the second does not cut off the first. No
    // step has run, which is why the time is still 0.
    EXPECT_EQ(gm().audioSourceBGM->playingClip(), &scene.begin1);
    EXPECT_EQ(gm().audioSourceBGS->playingClip(), &scene.luckClip);
    EXPECT_EQ(gm().audioSourceBGM->time(), 0.0f);
}

}  // namespace
}  // namespace tf
