#include <gtest/gtest.h>

#include "data/global_datas.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "support/match_scene.h"

namespace tf {
namespace {

TEST(GameManagerStartUp, IsBusyWithTheMatchPanelsHidden) {
    test::MatchScene scene;
    scene.Step();
    EXPECT_EQ(scene.gameManager->e_GAME_STATE, Busy);
    EXPECT_FALSE(scene.gameManager->atBeginPanel->activeSelf());
}

}  // namespace
}  // namespace tf
