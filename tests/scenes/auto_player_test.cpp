// The automatic player against the computer: it waits for its turn and pauses like a person.
#include <gtest/gtest.h>

#include <vector>

#include "match/game_manager.h"
#include "platform/world.h"
#include "scenes/auto_player.h"
#include "scenes/game_scene.h"
#include "support/match_scene.h"

namespace tf {
namespace {

// Builds the game scene in a World seeded with 5, starts a match against the computer, and lets an
// AutoPlayer act once before every world step until the results show. PlayToResults turns the run
// into a list of tap moments, from which one test checks turn, state and spacing; the other
// compares the tap count with the turns played.
constexpr float kFrame = 1.0f / 60.0f;

struct TapMoment {
    std::uint64_t frame;
    int playerTurn;
    E_GAME_STATE state;
};

class AutoPlayerVersus : public ::testing::Test {
protected:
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
        // The cap is 60 * 600 = 36000 frames, ten minutes of game time, so a match that gets stuck
        // ends the loop with no results shown.
        for (int frame = 0; frame < 60 * 600 && !scene.ResultsShown(); ++frame) {
            const int before = player.taps();
            // Taken before the player acts and the world steps, because the step that handles the
            // tap can already change the turn and the state.
            const TapMoment moment{world.frameCount(), scene.gameManager->playerTurn, scene.gameManager->e_GAME_STATE};
            player.BeforeFrame(kFrame);
            if (player.taps() != before) taps.push_back(moment);
            world.Step(kFrame);
        }
        return taps;
    }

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
            // 24 frames at 60 per second make 0.4 s.
            EXPECT_GE(taps[i].frame - taps[i - 1].frame, 24u) << "at least 0.4 s after tap " << i - 1;
        }
    }
    EXPECT_GT(scene.gameManager->playersStats[0].turnWin, 0);
}

TEST_F(AutoPlayerVersus, EveryTapTurnsACard) {
    AutoPlayer player(world, scene, 8);
    PlayToResults(player);
    const PlayerStats& human = scene.gameManager->playersStats[0];
    // A turn takes two cards, so five turns need exactly ten taps; a tap that turned nothing would
    // push the count above that.
    EXPECT_EQ(player.taps(), 2 * human.turnPlayed()) << "no tap was lost or refused";
}

}  // namespace
}  // namespace tf
