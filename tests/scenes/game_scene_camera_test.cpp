// The game scene's camera during a long run of pairs: the shake must not throw the board away.
#include <gtest/gtest.h>

#include "data/global_datas.h"
#include "match/camera_effects.h"
#include "match/game_manager.h"
#include "platform/camera.h"
#include "support/match_scene.h"

namespace tf {
namespace {

TEST(GameSceneCameraTest, ARunOfPairsShakesTheBoardByMillimetresNotOffTheScreen) {
    test::MatchScene scene;
    scene.Step();  // the components find each other before their first frame
    scene.globalDatas->difficulty = Hard;
    scene.gameManager->SetCustomGameType();
    scene.gameManager->StartCustomisableGame();
    ASSERT_TRUE(scene.FinishOpening());
    const glm::vec3 rest = scene.camera->transform().position();
    float farthest = 0.0f;
    for (int pair = 0; pair < 6; ++pair) {
        scene.PlayPair();
        for (int frame = 0; frame < 20; ++frame) {
            scene.Step();
            farthest = std::max(farthest, glm::distance(scene.camera->transform().position(), rest));
            const glm::vec3 centre = scene.camera->WorldToViewportPoint(glm::vec3(0.0f));
            EXPECT_NEAR(centre.x, 0.5f, 0.1f) << "pair " << pair;
        }
    }
    EXPECT_GT(scene.gameManager->chainValue, 4);
    EXPECT_GT(farthest, 0.0f) << "it does shake";
    EXPECT_LT(farthest, 0.02f);
}

}  // namespace
}  // namespace tf
