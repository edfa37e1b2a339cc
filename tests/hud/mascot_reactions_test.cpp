// The mascot beside the board reacts to the match: happy at a pair, its combo face for a run,
// sad at a miss, and it celebrates the last pair until the results come.
#include <gtest/gtest.h>

#include "hud/mascotte_behaviour.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "platform/ui/image.h"
#include "support/shipped_scene.h"

namespace tf {
namespace {

using test::ShippedScene;

// The mood's number is the index into the mascot's sprites, so the sprite list has to keep the
// order of the enum.
const Sprite* Face(const ShippedScene& s, E_MASCOTTE_ANIMATION mood) {
    return s.mascot->sprites[static_cast<std::size_t>(mood)];
}

const Sprite* Shown(const ShippedScene& s) { return s.mascot->image->sprite; }

TEST(MascotReactions, FollowsPairsRunsMissesAndTheWin) {
    ShippedScene s;
    s.Tap("Canvas/MenuPanel/MainMenu/Buttons/CustomGameButton");
    s.Tap("Canvas/MenuPanel/ModeOptions/PlayButton");
    ASSERT_TRUE(s.WaitForTurn());
    // A missing sprite would be null here, and an empty image compared with it would then pass the
    // checks below.
    for (const E_MASCOTTE_ANIMATION mood : {E_MASCOTTE_ANIMATION::Idle, E_MASCOTTE_ANIMATION::LuckMove,
                                            E_MASCOTTE_ANIMATION::Combo, E_MASCOTTE_ANIMATION::Fail}) {
        ASSERT_NE(Face(s, mood), nullptr) << "every face is shipped";
    }
    EXPECT_EQ(Shown(s), Face(s, E_MASCOTTE_ANIMATION::Idle));
    s.PlayPair();
    EXPECT_EQ(Shown(s), Face(s, E_MASCOTTE_ANIMATION::LuckMove)) << "a pair cheers";
    s.PlayPair();
    EXPECT_EQ(Shown(s), Face(s, E_MASCOTTE_ANIMATION::Combo)) << "a run";
    // The wait lets the run's face end first; otherwise the check after the miss could pass on a
    // leftover Combo face.
    s.Step(s.FramesFor(1.2f));
    EXPECT_EQ(Shown(s), Face(s, E_MASCOTTE_ANIMATION::Idle)) << "back to its idle face";
    s.PlayMiss();
    // This asks just for some face other than Idle; the exact face of a miss is checked in
    // LooksSadAtAMiss.
    EXPECT_NE(Shown(s), Face(s, E_MASCOTTE_ANIMATION::Idle));
    ASSERT_TRUE(s.ClearBoard());
    EXPECT_EQ(Shown(s), Face(s, E_MASCOTTE_ANIMATION::LuckMove)) << "the win";
    s.Step(s.FramesFor(1.4f));
    EXPECT_EQ(Shown(s), Face(s, E_MASCOTTE_ANIMATION::LuckMove)) << "still celebrating before the results";
}

TEST(MascotReactions, LooksSadAtAMiss) {
    ShippedScene s;
    s.Tap("Canvas/MenuPanel/MainMenu/Buttons/CustomGameButton");
    s.Tap("Canvas/MenuPanel/ModeOptions/PlayButton");
    ASSERT_TRUE(s.WaitForTurn());
    // The face is read straight after StartMiss, with no step in between, so that a return to Idle
    // cannot replace it first.
    ASSERT_TRUE(s.StartMiss().second);
    EXPECT_EQ(Shown(s), Face(s, E_MASCOTTE_ANIMATION::Fail));
}

}  // namespace
}  // namespace tf
