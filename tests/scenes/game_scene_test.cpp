// The shipped game scene, built from loaded content and played through the device's taps.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "data/content.h"
#include "data/global_datas.h"
#include "hud/card_name_effect_ui.h"
#include "hud/combo_ui_effect.h"
#include "hud/end_game_panel_ui.h"
#include "hud/player_stat_bloc_item_ui.h"
#include "match/ai_brain.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "menus/confirm_dialog.h"
#include "menus/preview_card_pack.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/story_button_item_ui.h"
#include "progression/story_manager.h"
#include "progression/story_panel_ui.h"
#include "scenes/game_scene.h"
#include "support/match_scene.h"

namespace tf {
namespace {

// Loads the game scene from the fixture content and plays it mostly as a player would: helpers
// queue a tap on the world's input, step a frame so it is handled, then the tests read the match
// state and the panels. StartVeryEasyCustom has to bring the match to WaitForPlaying before
// ClearBoardByTaps can empty the board, and the results follow only after a further wait. Content,
// scene and world are shared by the helpers of a test, and each test gets a new world.
constexpr float kFrame = 1.0f / 60.0f;

class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() {
        world.localization() = content().localization;
        RegisterGameScene(world, GameSceneSetupFrom(content()), scene);
        world.LoadScene(GameScene::kName);
        Step();
    }

    static const Content& content() { return test::MatchScene::FixtureContent(); }
    GameManager& gm() { return *scene.gameManager; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }

    // The condition is checked before each step, so nothing is stepped when it already holds, and
    // once more at the end, so success on the last allowed frame still counts. The default limit
    // of 3000 frames is 50 seconds of game time.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i) Step();
        return done();
    }

    // The difficulty must be set before the start call, which lays out the board. The wait covers
    // the opening, since cards are tapped next. A failed ASSERT leaves only this helper, not the
    // test that called it.
    void StartVeryEasyCustom() {
        gm().SetCustomGameType();
        scene.globalDatas->difficulty = VeryEasy;
        gm().StartCustomisableGame();
        ASSERT_TRUE(StepUntil([this] { return gm().gameStarted && gm().e_GAME_STATE == WaitForPlaying; }));
    }

    // Aims at the point where the camera shows the card instead of calling the card itself, so the
    // projection and the picking of the card are exercised too.
    void TapCard(const CardObject& card) {
        world.input().QueueTap(scene.ScreenPointOf(card));
        Step();
    }

    // Partners share an identification, so the card itself has to be skipped by address or it
    // would match itself. Entries whose card is already gone are passed over, and nullptr means no
    // partner is left.
    CardObject* PartnerOf(const CardObject& card) {
        for (const Weak<CardObject>& other : gm().cardObjectsInBoard) {
            if (other && other.Get() != &card && other->identification == card.identification) return other.Get();
        }
        return nullptr;
    }

    // Every pair in turn, by tapping where the camera shows the cards.
    void ClearBoardByTaps() {
        // Each pass removes one pair, so four cards take two passes. The guard of 20 ends the loop
        // if pairs stop leaving the board.
        for (int guard = 0; guard < 20 && !gm().cardObjectsInBoard.empty(); ++guard) {
            CardObject* first = gm().cardObjectsInBoard.front().Get();
            CardObject* second = PartnerOf(*first);
            ASSERT_NE(second, nullptr);
            TapCard(*first);
            Step();
            TapCard(*second);
            Step();
        }
    }

    void TapButton(Button* button) {
        ASSERT_NE(button, nullptr);
        world.input().QueueTap(button->gameObject());
        Step();
    }

    World world;
    GameScene scene;
};

TEST_F(GameSceneTest, WiresEveryEditorValueOfTheMatchController) {
    ASSERT_NE(scene.gameManager, nullptr);
    const GameManager& m = gm();
    // Pointers to unrelated types fit one list as const void*, and the name beside each tells
    // which one is null when a check fails.
    const std::pair<const char*, const void*> references[] = {
        {"camEffects", m.camEffects}, {"canvas", m.canvas}, {"playerPanelScript", m.playerPanelScript},
        {"endGamePanel", m.endGamePanel}, {"levelIDItem", m.levelIDItem}, {"atBeginPanel", m.atBeginPanel},
        {"atBeginPanelAnim", m.atBeginPanelAnim}, {"audioSourceBGM", m.audioSourceBGM},
        {"audioSourceBGS", m.audioSourceBGS}, {"audioSourceSE", m.audioSourceSE}, {"MenuPanel", m.MenuPanel},
        {"GamePanel", m.GamePanel}, {"QuitButton", m.QuitButton}, {"versusPanel", m.versusPanel},
        {"joinOnlinePanel", m.joinOnlinePanel}, {"particleSystemVictory", m.particleSystemVictory},
        {"aiBrain", m.aiBrain}, {"boardArea", m.boardArea}};
    for (const auto& [name, reference] : references) EXPECT_NE(reference, nullptr) << name;
    // These are tested together by truth value, so a failure here does not tell which one is
    // unset.
    EXPECT_TRUE(m.cardObjectPrefab && m.psEffectPairFounded && m.psEffectPairFoundedLuck && m.psEffectPairFoundedCombo &&
                m.cardNameEffect && m.chainPrefab);
    EXPECT_EQ(m.globalDatas, scene.globalDatas);
    EXPECT_EQ(m.storyManager, scene.storyManager);
    EXPECT_EQ(m.previewCardPack, static_cast<Component*>(scene.previewCardPack));
    EXPECT_EQ(m.currentGameInfosPanel, scene.currentGameInfosPanel);
    EXPECT_EQ(scene.aiBrain->versusVoile, scene.veil);
}

TEST_F(GameSceneTest, TakesPacksAndLevelsFromTheContent) {
    EXPECT_EQ(scene.globalDatas->playableCardCollection, content().playableCardCollection);
    EXPECT_EQ(scene.globalDatas->cardCollection, content().playableCardCollection.front());
    ASSERT_EQ(scene.storyManager->levelList.size(), content().levels.size());
    // Comparing addresses shows that the list points into the content's own levels and not at
    // copies, so the content has to outlive the scene.
    EXPECT_EQ(scene.storyManager->levelList.front(), &content().levels.front());
    EXPECT_EQ(world.activeSceneName(), GameScene::kName);
}

TEST_F(GameSceneTest, AQuickGamePlaysToTheResultsThroughTaps) {
    StartVeryEasyCustom();
    ASSERT_EQ(gm().cardObjectsInBoard.size(), 4u);
    ClearBoardByTaps();
    EXPECT_FALSE(scene.ResultsShown()) << "the victory waits 1.5 s";
    // 200 frames are about 3.3 s, enough for the 1.5 s wait, which is 90 frames.
    ASSERT_TRUE(StepUntil([this] { return scene.ResultsShown(); }, 200));
    // Four cards are two pairs, and tapping partners never misses, so both turns are won.
    EXPECT_EQ(gm().playersStats.front().turnWin, 2);
    EXPECT_GT(gm().playersStats.front().score, 0);
    EXPECT_EQ(scene.endGamePanel->headText->text, "Well done!");
    Step(120);  // the heading wait, then the blocks
    EXPECT_EQ(world.FindObjectsOfType<PlayerStatBlocItemUI>().size(), 1u);
}

// Popups of a long run of matches must not pile up on the canvas.
TEST_F(GameSceneTest, ComboAndCardNamePopupsRemoveThemselves) {
    StartVeryEasyCustom();
    ClearBoardByTaps();  // two pairs in a row: a combo popup and two card-name popups
    EXPECT_EQ(world.FindObjectsOfType<ComboUIEffect>().size(), 1u);
    // Clearing two pairs takes eight frames, far less than a popup's two seconds, so finding one
    // means the first pair's popup did not have to time out to go.
    EXPECT_EQ(world.FindObjectsOfType<CardNameEffectUI>().size(), 1u);
    // 70 frames are about 1.17 s, past the combo's one second but short of the name's two; the 60
    // after them bring the total to about 2.17 s.
    Step(70);
    EXPECT_TRUE(world.FindObjectsOfType<ComboUIEffect>().empty()) << "its animation ends in a second";
    EXPECT_EQ(world.FindObjectsOfType<CardNameEffectUI>().size(), 1u);
    Step(60);
    EXPECT_TRUE(world.FindObjectsOfType<CardNameEffectUI>().empty()) << "gone two seconds after it showed";
}

TEST_F(GameSceneTest, ResultsButtonsCloseThePanelAndReplayOrLeave) {
    StartVeryEasyCustom();
    ClearBoardByTaps();
    ASSERT_TRUE(StepUntil([this] { return scene.ResultsShown(); }, 200));
    TapButton(scene.replayButton);
    EXPECT_FALSE(scene.ResultsShown());
    EXPECT_EQ(gm().cardObjectsInBoard.size(), 4u) << "a new board of the same options";

    // The replayed board has its own opening, so taps must wait for the open turn again.
    ASSERT_TRUE(StepUntil([this] { return gm().e_GAME_STATE == WaitForPlaying; }));
    ClearBoardByTaps();
    ASSERT_TRUE(StepUntil([this] { return scene.ResultsShown(); }, 200));
    TapButton(scene.menuButton);
    EXPECT_FALSE(scene.ResultsShown());
    EXPECT_FALSE(gm().gameStarted);
    EXPECT_TRUE(gm().MenuPanel->activeSelf());
}

TEST_F(GameSceneTest, TheQuitButtonEndsAMatchInProgress) {
    StartVeryEasyCustom();
    world.input().QueueTap(*scene.quitButton);
    Step();
    EXPECT_TRUE(gm().gameStarted) << "leaving a match is asked first";
    // The secondary button confirms leaving; the primary one, used in the clock test, keeps the
    // match going.
    TapButton(scene.confirmDialog->secondaryButton);
    EXPECT_FALSE(gm().gameStarted);
    EXPECT_TRUE(gm().cardObjectsInBoard.empty());
    EXPECT_FALSE(scene.quitButton->activeInHierarchy());
}

// Time spent on the leave question costs no points: the clock stops until "Keep playing".
TEST_F(GameSceneTest, TheMatchClockStopsWhileTheLeaveQuestionIsAsked) {
    StartVeryEasyCustom();
    Step(60);
    const float before = gm().gameTimer;
    world.input().QueueTap(*scene.quitButton);
    Step(600);
    ASSERT_TRUE(scene.confirmDialog->IsOpen());
    // Two frames of slack allow for the clock moving until the question is up. A clock that kept
    // running would be ten seconds ahead.
    EXPECT_NEAR(gm().gameTimer, before, 2.0f * kFrame) << "ten seconds of asking";
    TapButton(scene.confirmDialog->primaryButton);
    EXPECT_TRUE(gm().gameStarted);
    Step(60);
    EXPECT_NEAR(gm().gameTimer, before + 1.0f, 3.0f * kFrame) << "the clock goes on";
}

// The story panel lists the content's levels; a tap on the first unlocked one starts it.
TEST_F(GameSceneTest, StoryLevelButtonsStartTheirLevel) {
    scene.storyPanel->gameObject().SetActive(true);
    Step();
    const std::vector<StoryButtonItemUI*> buttons = world.FindObjectsOfType<StoryButtonItemUI>();
    // Stops the test before the indexing below if the list is short. The checks rely on the
    // buttons being found in level order.
    ASSERT_EQ(buttons.size(), content().levels.size());
    EXPECT_TRUE(buttons[1]->isLocked()) << "level 2 is locked on a first run";
    world.input().QueueTap(buttons[0]->gameObject());
    Step();
    EXPECT_EQ(gm().e_GAME_TYPE, StoryGame);
    EXPECT_EQ(gm().moveLimitCurrentlyPlayed, content().levels[0].moveLimit);
    EXPECT_FALSE(scene.storyPanel->gameObject().activeSelf());
}

TEST_F(GameSceneTest, AWonStoryLevelOffersTheNextOne) {
    gm().SetStoryGameType();
    // Level indexes start at 0, so winning index 0 moves the progress to 1, and the next-level
    // button must then start index 1.
    gm().StartStoryGame(0);
    ASSERT_TRUE(StepUntil([this] { return gm().gameStarted && gm().e_GAME_STATE == WaitForPlaying; }));
    ClearBoardByTaps();
    ASSERT_TRUE(StepUntil([this] { return scene.ResultsShown(); }, 200));
    EXPECT_EQ(scene.storyManager->currentLevelID, 1);
    ASSERT_TRUE(scene.nextLevelButton->gameObject().activeSelf());
    TapButton(scene.nextLevelButton);
    EXPECT_FALSE(scene.ResultsShown());
    EXPECT_EQ(gm().levelIDCurrentlyPlayed, 1);
}

}  // namespace
}  // namespace tf
