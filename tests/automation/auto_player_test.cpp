// The automatic player: it waits for its turn, pauses like a person, and plays from what a person
// would see and keep in mind.
#include <gtest/gtest.h>

#include <vector>

#include "data/global_datas.h"
#include "match/game_manager.h"
#include "menus/confirm_dialog.h"
#include "platform/ui/button.h"
#include "platform/world.h"
#include "automation/auto_player.h"
#include "scenes/game_scene.h"
#include "support/match_scene.h"

namespace tf {
namespace {

// Both the player and the world advance by this step, so limits counted in frames convert to game
// time: 60 * 600 frames are ten minutes, however fast the test runs.
constexpr float kFrame = 1.0f / 60.0f;

// The match as it stood just before the player was asked to act in a frame.
struct TapMoment {
    std::uint64_t frame;
    int playerTurn;
    E_GAME_STATE state;
};

// A versus match against the computer, already started when a test body begins. Record 0 belongs
// to the side the automatic player taps for.
class AutoPlayerVersus : public ::testing::Test {
protected:
    // The scene is registered before it is loaded by name, and a step runs before its game manager
    // is used. Game type and computer opponent are chosen before the match starts.
    AutoPlayerVersus() {
        world.localization() = test::MatchScene::FixtureContent().localization;
        RegisterGameScene(world, GameSceneSetupFrom(test::MatchScene::FixtureContent()), scene);
        world.LoadScene(GameScene::kName);
        world.Step(kFrame);
        scene.gameManager->SetVersusGameType();
        scene.gameManager->SetIsVersusIA(true);
        scene.gameManager->StartOnlineVersusGame();
    }

    // Plays until the results, noting the state each tap was queued in.
    std::vector<TapMoment> PlayToResults(AutoPlayer& player) {
        std::vector<TapMoment> taps;
        // The frame limit keeps a match that never reaches its results from hanging the test.
        for (int frame = 0; frame < 60 * 600 && !scene.ResultsShown(); ++frame) {
            const int before = player.taps();
            // Copied before BeforeFrame and Step, because the step handles the tap and may already
            // move the turn or the state on. The copy is kept only if the tap count rose.
            const TapMoment moment{world.frameCount(), scene.gameManager->playerTurn, scene.gameManager->e_GAME_STATE};
            player.BeforeFrame(kFrame);
            if (player.taps() != before) taps.push_back(moment);
            world.Step(kFrame);
        }
        return taps;
    }

    // Declared before the scene, so it is built first and destroyed last. The fixed seed keeps the
    // world's random choices the same from run to run.
    World world{5};
    GameScene scene;
};

TEST_F(AutoPlayerVersus, TapsOnlyOnItsOwnOpenTurnAndPausesBetweenTaps) {
    AutoPlayer player(world, scene, 5);
    const std::vector<TapMoment> taps = PlayToResults(player);
    ASSERT_TRUE(scene.ResultsShown());
    ASSERT_GE(taps.size(), 2u);
    for (std::size_t i = 0; i < taps.size(); ++i) {
        EXPECT_EQ(taps[i].playerTurn, 0) << "tap " << i;
        EXPECT_EQ(taps[i].state, WaitForPlaying) << "tap " << i;
        if (i > 0) {
            // 0.4 s at 60 frames a second is 24 frames: taps queued at frames 100 and 124 pass,
            // 100 and 123 fail.
            EXPECT_GE(taps[i].frame - taps[i - 1].frame, 24u) << "at least 0.4 s after tap " << i - 1;
        }
    }
    EXPECT_GT(scene.gameManager->playersStats[0].turnWin, 0);
}

TEST_F(AutoPlayerVersus, EveryTapTurnsACard) {
    AutoPlayer player(world, scene, 8);
    PlayToResults(player);
    const PlayerStats& human = scene.gameManager->playersStats[0];
    // A turn is two cards, so 7 played turns must come from exactly 14 taps. A tap that hit
    // nothing, or a card already up, would push the tap count higher.
    EXPECT_EQ(player.taps(), 2 * human.turnPlayed()) << "no tap was lost or refused";
}

// A one-player custom match on the fixture packs, with the opening and face of the board chosen.
class AutoPlayerBoard : public ::testing::Test {
protected:
    AutoPlayerBoard() {
        world.localization() = test::MatchScene::FixtureContent().localization;
        RegisterGameScene(world, GameSceneSetupFrom(test::MatchScene::FixtureContent()), scene);
        world.LoadScene(GameScene::kName);
        world.Step(kFrame);
    }

    // Writes the whole setup into the shared settings before starting the match. It may be called
    // again in one test, once the previous match has been left.
    void Start(DifficultyName difficulty, DisplayCard display, float seconds, PairMode pairs = ImageToImage_Default) {
        GlobalDatas& datas = *scene.globalDatas;
        datas.difficulty = difficulty;
        datas.displayCardMode = display;
        datas.displayTimeAtBegin = seconds;
        datas.pairMode = pairs;
        datas.SetPlayerNumber(1);
        datas.SetCurrentCardCollection(0);
        scene.gameManager->SetCustomGameType();
        scene.gameManager->StartCustomisableGame();
    }

    // Steps with the player looking on until the first frame in which a tap would be taken.
    void ToFirstOpenTurn(AutoPlayer& player) {
        // BeforeFrame has to run during the opening too, since that is when the player studies the
        // cards. CanTap is tested ahead of it, so the loop stops before the call that could queue
        // the first tap.
        for (int frame = 0; frame < 60 * 30 && !player.CanTap(); ++frame) {
            player.BeforeFrame(kFrame);
            world.Step(kFrame);
        }
        // A failed ASSERT in a helper returns from the helper only; the calling test records the
        // failure and goes on.
        ASSERT_TRUE(player.CanTap());
    }

    void PlayToEnd(AutoPlayer& player) {
        for (int frame = 0; frame < 60 * 600 && !scene.ResultsShown(); ++frame) {
            player.BeforeFrame(kFrame);
            world.Step(kFrame);
        }
        ASSERT_TRUE(scene.ResultsShown());
    }

    // Looked up again on each call, so it reads the current match's record after a restart.
    const PlayerStats& stats() const { return scene.gameManager->playersStats[0]; }

    World world{3};
    GameScene scene;
};

struct BoardCase {
    const char* label;
    DisplayCard display;
    float seconds;
    PairMode pairs;
};

void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.label; }

// Takes the parameter through WithParamInterface because AutoPlayerBoard already derives from
// Test; TestWithParam would bring in a second Test base.
class AutoPlayerBoards : public AutoPlayerBoard, public ::testing::WithParamInterface<BoardCase> {};

// Slips and mix-ups aim beside the card meant, never at the card already up.
TEST_P(AutoPlayerBoards, EveryTapTurnsACard) {
    const BoardCase& c = GetParam();
    Start(Hard, c.display, c.seconds, c.pairs);
    AutoPlayer player(world, scene, 12);
    PlayToEnd(player);
    EXPECT_EQ(player.taps(), 2 * stats().turnPlayed());
    // With one player, all pairs of the board must end up in this record, so a smaller number
    // means the match ended early.
    EXPECT_EQ(stats().turnWin, PairsForDifficulty(Hard));
}

// The three boards differ in what the player can know: nothing at first, pictures and words shown
// for a while, or cards that stay face up.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoPlayerBoards,
    ::testing::Values(BoardCase{"HiddenNoOpening", Hide_Default, 0.0f, ImageToImage_Default},
                      BoardCase{"HiddenWords", Hide_Default, 3.0f, ImageToText},
                      BoardCase{"FaceUp", Visible, 1.0f, ImageToImage_Default}),
    [](const ::testing::TestParamInfo<BoardCase>& info) { return std::string(info.param.label); });

// A person sees a face-up board whole: pairs are found at sight, and misses are slips.
TEST_F(AutoPlayerBoard, PlaysAFaceUpBoardFromWhatItSees) {
    // Slips depend on the player's seed, so the limit of three lost turns is checked for several
    // seeds.
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        Start(Hard, Visible, 1.0f);
        AutoPlayer player(world, scene, seed);
        PlayToEnd(player);
        EXPECT_LE(stats().turnLose, 3) << "seed " << seed;
        // Leaves the results before the next seed starts a match. The tap is only queued, so the
        // step after it is what lets the button act.
        world.input().QueueTap(scene.menuButton->gameObject());
        world.Step(kFrame);
    }
}

TEST_F(AutoPlayerBoard, WithoutAnOpeningItStartsKnowingNothing) {
    Start(Hard, Hide_Default, 0.0f);
    AutoPlayer player(world, scene, 4);
    ToFirstOpenTurn(player);
    EXPECT_EQ(player.remembered(), 0);
}

// The opening lasts 0.5 + 0.05 n + T + 0.03 n seconds; studying takes time per card, words longer.
TEST_F(AutoPlayerBoard, TheOpeningTeachesItSomeCardsAsTimeAllows) {
    Start(Hard, Hide_Default, 3.0f);
    AutoPlayer pictures(world, scene, 4);
    ToFirstOpenTurn(pictures);
    // By the formula above, T = 3 gives 3.5 + 0.08 n seconds, which is 4.94 s for 18 cards, so 5 s
    // is a rounded-up figure for a board of that size. Divided by the study time per card, it caps
    // what can be learned.
    const int shownSeconds = 5;
    EXPECT_GE(pictures.remembered(), 3);
    EXPECT_LE(pictures.remembered(), static_cast<int>(shownSeconds / AutoPlayer::kStudySeconds));

    // Leaves the first match through the quit button and its dialog, with a step after each tap so
    // that it is handled before the next one. The second player gets the same seed, 4.
    world.input().QueueTap(*scene.quitButton);
    world.Step(kFrame);
    world.input().QueueTap(scene.confirmDialog->secondaryButton->gameObject());
    world.Step(kFrame);
    Start(Hard, Hide_Default, 3.0f, ImageToText);
    AutoPlayer words(world, scene, 4);
    ToFirstOpenTurn(words);
    EXPECT_GE(words.remembered(), 1);
    EXPECT_LT(words.remembered(), pictures.remembered()) << "a word takes longer to take in";
}

// Held cards fade: after a minute away from the board it has forgotten what it studied.
TEST_F(AutoPlayerBoard, WhatItHoldsFadesWithTime) {
    Start(Hard, Hide_Default, 3.0f);
    AutoPlayer player(world, scene, 6);
    ToFirstOpenTurn(player);
    const int studied = player.remembered();
    ASSERT_GT(studied, 0);
    GameManager& gm = *scene.gameManager;
    // Closes the board by hand so the player cannot tap. The world is not stepped below, so the
    // 3600 frames age only the player's memory, by one minute.
    gm.e_GAME_STATE = Busy;
    for (int frame = 0; frame < 60 * 60; ++frame) player.BeforeFrame(kFrame);
    EXPECT_EQ(player.remembered(), studied) << "not yet: it only finds out when it tries to recall";
    gm.e_GAME_STATE = WaitForPlaying;
    // Choosing the next tap makes the player try to recall its cards, and that is when the faded
    // ones are dropped. The loop ends as soon as this tap is queued.
    const int taps = player.taps();
    while (player.taps() == taps) player.BeforeFrame(kFrame);
    EXPECT_LE(player.remembered(), 1) << "now: a minute holding " << studied << " cards";
}

}  // namespace
}  // namespace tf
