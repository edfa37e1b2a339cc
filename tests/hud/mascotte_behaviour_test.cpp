/*
 * Checks which picture the mascot shows over time: Idle on each showing, a requested picture for
 * its duration, then Idle again. The fixture builds a hidden mascot with four named pictures, and
 * the tests show it, change its animation and step the world by hand. The picture's name and the
 * state of setAnimationRoutine tell whether a return to Idle is still pending.
 */
#include "hud/mascotte_behaviour.h"

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/assets.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/image.h"
#include "platform/world.h"

namespace tf {
namespace {

Sprite Named(const char* name) {
    Sprite sprite;
    sprite.name = name;
    return sprite;
}

using Anim = E_MASCOTTE_ANIMATION;

class MascotteBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Echo is off during the test because the missing-picture case logs on purpose; TearDown
        // turns it on again for the tests that follow.
        Log::SetEcho(false);
        Log::Clear();
        GameObject& root = world.CreateObject("Mascotte");
        mascot = &root.AddComponent<MascotteBehaviour>();
        mascot->image = &root.AddComponent<Image>();
        // The mascot keeps addresses of these elements, so pictures must not be resized, and it is
        // declared before world in order to outlive the mascot.
        for (const Sprite& sprite : pictures) mascot->sprites.push_back(&sprite);
        // Hidden at the start, so that the test itself decides when the first showing begins.
        mascot->gameObject().SetActive(false);
    }
    void TearDown() override {
        Log::Clear();
        Log::SetEcho(true);
    }

    std::string Shown() const { return mascot->image->sprite ? mascot->image->sprite->name : "none"; }

    const std::vector<Sprite> pictures = {Named("Idle"), Named("LuckMove"), Named("Combo"), Named("Fail")};
    World world;
    MascotteBehaviour* mascot = nullptr;
};

TEST_F(MascotteBehaviourTest, EachShowingStartsOverWithTheIdlePictureForOneSecond) {
    for (int showing = 0; showing < 2; ++showing) {
        mascot->gameObject().SetActive(true);
        EXPECT_EQ(Shown(), "Idle");
        world.Step(0.9f);
        EXPECT_TRUE(mascot->setAnimationRoutine.IsRunning()) << showing;
        world.Step(0.1f);
        EXPECT_FALSE(mascot->setAnimationRoutine.IsRunning()) << showing;
        // Leaves a two-second Combo pending when the mascot is hidden, so the second pass proves
        // that a new showing starts from Idle and not from where the last one stopped.
        mascot->ChangeAnimation(Anim::Combo, 2.0f);
        mascot->gameObject().SetActive(false);
    }
}

TEST_F(MascotteBehaviourTest, HidingEndsTheSequenceWithoutReturningToIdle) {
    mascot->gameObject().SetActive(true);
    mascot->ChangeAnimation(Anim::Fail, 2.0f);
    mascot->gameObject().SetActive(false);
    EXPECT_FALSE(mascot->setAnimationRoutine.IsRunning());
    world.Step(3.0f);
    EXPECT_EQ(Shown(), "Fail");
}

TEST_F(MascotteBehaviourTest, ALaterChangeCancelsThePendingReturnToIdle) {
    mascot->gameObject().SetActive(true);
    world.Step(0.5f);
    mascot->ChangeAnimation(Anim::Combo, 2.0f);  // at 0.5 s
    // Picture after each later half-second frame; Fail arrives at 1.5 s.
    const std::vector<std::string> timeline = {"Combo", "Combo", "Fail", "Fail", "Fail", "Idle", "Idle"};
    for (std::size_t frame = 0; frame < timeline.size(); ++frame) {
        world.Step(0.5f);
        EXPECT_EQ(Shown(), timeline[frame]) << "at " << 1.0f + 0.5f * frame << " s";
        if (frame == 1) mascot->ChangeAnimation(Anim::Fail, 2.0f);
    }
    EXPECT_FALSE(mascot->setAnimationRoutine.IsRunning());
}

TEST_F(MascotteBehaviourTest, AMissingPictureLeavesTheCurrentOneAndSaysWhichIsMissing) {
    // Two pictures remain, Idle and LuckMove, so Fail at index 3 lies past the end of the list.
    mascot->sprites.resize(2);
    mascot->gameObject().SetActive(true);
    mascot->ChangeAnimation(Anim::Fail, 1.0f);
    EXPECT_EQ(Shown(), "Idle");
    ASSERT_FALSE(Log::Entries().empty());
    world.Step(1.0f);
    EXPECT_EQ(Shown(), "Idle");
}

}  // namespace
}  // namespace tf
