// The soak's rule checker: silent on a sound match, and naming each rule a broken state breaks.
#include "automation/match_invariants.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "data/global_datas.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "support/match_scene.h"

namespace tf {
namespace {

using test::MatchScene;
using ::testing::HasSubstr;

// Starts each test in the opening of a custom match with a short display time. The checker is
// built from the scene, so the scene must stay declared before it.
class MatchInvariantsTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Step();
        scene.globalDatas->cardCollection = scene.numbersPack();
        scene.globalDatas->displayTimeAtBegin = 0.5f;
        scene.gameManager->SetCustomGameType();
        scene.gameManager->StartCustomisableGame();
    }

    GameManager& gm() { return *scene.gameManager; }

    MatchScene scene;
    MatchInvariants invariants{scene};
};

// Checks a sound match at three points: during the opening, after a lost and a won turn, and after
// a quit. A rule that is too strict for any of these phases fails here.
TEST_F(MatchInvariantsTest, HoldThroughTheOpeningPlayAndAQuit) {
    EXPECT_THAT(invariants.Check(), ::testing::IsEmpty());
    ASSERT_TRUE(scene.FinishOpening());
    scene.PlayMiss();
    scene.PlayPair();
    EXPECT_THAT(invariants.Check(), ::testing::IsEmpty());
    scene.TapQuit();
    scene.Step();
    EXPECT_THAT(invariants.Check(), ::testing::IsEmpty());
}

// One way to damage a sound match by hand, and a part of the message the checker must give for it.
// With afterOpening false the damage is done while the opening still runs.
struct BrokenState {
    const char* name;
    bool afterOpening;
    std::function<void(MatchScene&)> breakIt;
    const char* rule;
};

void PrintTo(const BrokenState& c, std::ostream* os) { *os << c.name; }

// Inherits the started match from the plain fixture and adds only the parameter.
class MatchInvariantsBroken : public MatchInvariantsTest, public ::testing::WithParamInterface<BrokenState> {};

TEST_P(MatchInvariantsBroken, AreReported) {
    if (GetParam().afterOpening) {
        ASSERT_TRUE(scene.FinishOpening());
    }
    GetParam().breakIt(scene);
    const std::vector<std::string> broken = invariants.Check();
    // An assertion rather than an expectation, because front() on an empty vector below would be
    // undefined.
    ASSERT_FALSE(broken.empty());
    // Only the first message is compared. A damaged state may break several rules, but the one
    // named by the case has to be reported first.
    EXPECT_THAT(broken.front(), HasSubstr(GetParam().rule));
}

// The match has one player, so the only valid turn index is 0 and one stats record is right; index
// 1 and a second record are the smallest deviations. The card cases set the list, the paired flag
// or the parent against each other, changing one and leaving the others.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchInvariantsBroken,
    ::testing::Values(
        BrokenState{"CardListedTwice", true,
                    [](MatchScene& s) { s.gameManager->cardObjectsInBoard.push_back(s.gameManager->cardObjectsInBoard[0]); },
                    "is listed twice"},
        BrokenState{"UnpairedCardNotListed", true,
                    [](MatchScene& s) { s.gameManager->cardObjectsInBoard.pop_back(); }, "missing from the list"},
        BrokenState{"PairedCardStillListed", true,
                    [](MatchScene& s) { s.Board().front()->destroyed = true; }, "paired card"},
        BrokenState{"CardOutsideTheBoard", true,
                    [](MatchScene& s) { s.Board().front()->gameObject().SetParent(nullptr); },
                    "not under the board parent"},
        BrokenState{"TurnPastThePlayers", true, [](MatchScene& s) { s.gameManager->playerTurn = 1; }, "turn index 1"},
        BrokenState{"RecordsForAnotherCount", true,
                    [](MatchScene& s) { s.gameManager->playersStats.emplace_back("Player 2"); }, "2 stats records"},
        BrokenState{"SelectedDuringTheOpening", false,
                    [](MatchScene& s) { s.gameManager->firstSelected = s.Board().front(); }, "a card is selected"},
        BrokenState{"OpenToTapsAfterAQuit", true,
                    [](MatchScene& s) {
                        // The order matters: the quit comes first, then the state is set back by
                        // hand to one that accepts taps, which is wrong once the match has been
                        // left.
                        s.TapQuit();
                        s.gameManager->e_GAME_STATE = WaitForPlaying;
                    },
                    "taps are open"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf
