/*
 * Drives Animator through a real World and checks what playback writes to transforms, alpha
 * receivers and active flags, and which clip events fire. The fixture owns one object with an
 * empty animator; a test adds states, advances time with world.Step, then reads the object or the
 * journal. Adding the first state already enters it, so poses and events at time zero show before
 * the first Step. Event callbacks append to the shared journal, and Take empties it, so successive
 * checks see just what happened in between. Log counts show that problems are reported once and
 * not on each frame.
 */
#include "platform/animator.h"

#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/quiet_log.h"

#include "platform/log.h"
#include "platform/world.h"
#include "support/recorder.h"

namespace tf {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kTolerance = 1e-4f;

// A colour-bearing component as a picture or label would be.
class FakeTint final : public Component, public AlphaReceiver {
public:
    void SetAlpha(float value) override { alpha = value; }
    // Starts outside the 0 to 1 range of the tested curve, so a receiver that was never driven
    // cannot pass for one that was.
    float alpha = -1.0f;
};

// Scale x from 0 to 1 over `length` seconds, in a straight line.
AnimationClip Grow(float length = 1.0f, bool loop = false) {
    AnimationClip clip(length, loop);
    clip.AddTrack("", AnimatedProperty::ScaleX, AnimationCurve::Linear(0.0f, 0.0f, length, 1.0f));
    return clip;
}

// Holds scale x at one value for half a second, so reading the scale tells which state last wrote
// it. Tests give each pose a distinct number for that reason.
AnimationClip Pose(float scaleX) {
    AnimationClip clip(0.5f, false);
    clip.AddTrack("", AnimatedProperty::ScaleX, AnimationCurve::Constant(0.0f, 0.5f, scaleX));
    return clip;
}

class AnimatorTest : public ::testing::Test {
protected:
    test::QuietLog quietLog_;

    // Adds an event that writes its name to the journal.
    void Note(AnimationClip& clip, float time, std::string name) {
        // The name is copied into the callback, which may run long after this call returns; the
        // journal is reached through the fixture and so must still exist then.
        clip.AddEvent(time, name, [this, name] { journal.push_back(name); });
    }
    // Leaves the journal empty, so the next check starts from nothing.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    float ScaleX() const { return object->transform().localScale.x; }

    std::vector<std::string> journal;  // outlives the world, whose teardown may still write
    World world;
    // Members initialise in declaration order: the world must exist before the object, and the
    // object before its animator.
    GameObject* object = &world.CreateObject("Panel");
    Animator& animator = object->AddComponent<Animator>();
};

TEST_F(AnimatorTest, EntersItsDefaultStateWithTheFirstPoseAtOnce) {
    animator.AddState("Idle", Pose(0.25f)).AddState("Grow", Grow());
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(ScaleX(), 0.25f);

    animator.SetDefaultState("Grow");
    // Changing the default does not by itself switch a running state here; hiding and showing the
    // object enters the new default, whose first pose is 0.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(animator.IsInState("Grow"));
    EXPECT_FALSE(animator.IsInState("Idle"));
    EXPECT_FLOAT_EQ(ScaleX(), 0.0f);
}

TEST_F(AnimatorTest, PlayingTheCurrentStateAgainGoesOnWithoutRestarting) {
    animator.AddState("Idle", Pose(5.0f)).AddState("ChangeEffect", Grow());
    animator.Play("ChangeEffect");
    EXPECT_FLOAT_EQ(ScaleX(), 0.0f);
    world.Step(0.5f);
    EXPECT_NEAR(ScaleX(), 0.5f, kTolerance);

    // Neither the pose nor the clock may go back: the next 0.25 s must carry on from 0.5 to 0.75.
    animator.Play("ChangeEffect");
    EXPECT_NEAR(ScaleX(), 0.5f, kTolerance);
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, kTolerance);
    world.Step(0.25f);
    EXPECT_NEAR(ScaleX(), 0.75f, kTolerance);

    // Leaving for another state and coming back does restart, even with no frame in between.
    animator.Play("Idle");
    animator.Play("ChangeEffect");
    EXPECT_FLOAT_EQ(ScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, AStatePlayedDuringAFrameAdvancesFromTheNextFrame) {
    // The caller is updated before the animator it plays, as a match controller may be.
    auto& caller = world.CreateObject("Controller").AddComponent<test::Recorder>(journal, "caller");
    GameObject& card = world.CreateObject("Card");
    Animator& cardAnimator = card.AddComponent<Animator>();
    cardAnimator.AddState("Idle", Pose(5.0f)).AddState("Grow", Grow());
    caller.onUpdate = [&](test::Recorder& self) {
        cardAnimator.Play("Grow");
        self.onUpdate = nullptr;
    };
    // The animator still has its turn in this same frame, after the caller. If it advanced the new
    // state then, the scale would already be 0.25 and the first pose would never be shown.
    world.Step(0.25f);
    EXPECT_TRUE(cardAnimator.IsInState("Grow"));
    EXPECT_FLOAT_EQ(card.transform().localScale.x, 0.0f);
    world.Step(0.25f);
    EXPECT_NEAR(card.transform().localScale.x, 0.25f, kTolerance);
}

TEST_F(AnimatorTest, EventsFireOnceWhenPlaybackCrossesTheirTime) {
    AnimationClip clip = Grow();
    Note(clip, 0.5f, "half");
    // Events are added out of time order on purpose. The one at time zero fires inside Play,
    // before a Step.
    Note(clip, 0.0f, "start");
    Note(clip, 1.0f, "end");
    animator.AddState("Idle", Pose(1.0f)).AddState("Grow", std::move(clip));
    animator.Play("Grow");
    EXPECT_THAT(Take(), ElementsAre("start"));

    world.Step(0.25f);
    EXPECT_THAT(Take(), IsEmpty());
    world.Step(0.25f);
    EXPECT_THAT(Take(), ElementsAre("half"));
    // The clock goes from 0.5 to 0.9, so neither the event behind it nor the one at 1.0 is
    // crossed.
    world.Step(0.4f);
    EXPECT_THAT(Take(), IsEmpty());
    world.Step(0.4f);  // overshoots the end
    EXPECT_THAT(Take(), ElementsAre("end"));
    world.Step(1.0f);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(AnimatorTest, OneLongFrameFiresEveryCrossedEventInOrder) {
    AnimationClip clip = Grow();
    Note(clip, 0.75f, "c");
    // Events "a" and "b" share a time, so they must fire in the order they were added, and both
    // before "c", which was added first.
    Note(clip, 0.25f, "a");
    Note(clip, 0.25f, "b");
    animator.AddState("Grow", std::move(clip));
    world.Step(5.0f);
    EXPECT_THAT(Take(), ElementsAre("a", "b", "c"));
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
}

TEST_F(AnimatorTest, ALoopingClipFiresItsEventsAgainOnEveryPass) {
    AnimationClip clip = Grow(1.0f, true);
    Note(clip, 0.0f, "start");
    Note(clip, 0.5f, "half");
    animator.AddState("Spin", std::move(clip));
    EXPECT_THAT(Take(), ElementsAre("start"));
    world.Step(0.5f);
    EXPECT_THAT(Take(), ElementsAre("half"));
    // Moves from 0.5 to 1.25: the wrap at 1.0 fires "start" for the second pass, while its "half"
    // lies at 1.5.
    world.Step(0.75f);
    EXPECT_THAT(Take(), ElementsAre("start"));
    EXPECT_NEAR(ScaleX(), 0.25f, kTolerance);
    // Two whole passes in one frame, from 1.25 to 3.25, cross 1.5, 2.0, 2.5 and 3.0. Normalised
    // time keeps counting passes and does not wrap to 0.25.
    world.Step(2.0f);
    EXPECT_THAT(Take(), ElementsAre("half", "start", "half", "start"));
    EXPECT_NEAR(animator.normalizedTime(), 3.25f, kTolerance);
}

TEST_F(AnimatorTest, ANonLoopingClipEndsOnItsLastPoseAndThenLeavesTheTargetAlone) {
    animator.AddState("Grow", Grow());
    world.Step(0.75f);
    // Total time is 1.5 s on a 1 s clip, so time is clamped to the end and the last pose is still
    // written.
    world.Step(0.75f);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.0f);
    EXPECT_TRUE(animator.IsInState("Grow"));

    // Once finished, the state stays current but must stop writing, or it would overwrite values
    // set by other code.
    object->transform().localScale.x = 7.0f;
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(ScaleX(), 7.0f);
}

TEST_F(AnimatorTest, AFinishedStateMovesOnToItsNextState) {
    animator.AddState("Show", Grow(0.5f), 1.0f, "Idle").AddState("Idle", Pose(3.0f));
    world.Step(0.25f);
    EXPECT_TRUE(animator.IsInState("Show"));
    // Reaching exactly 0.5 s counts as finished, and the next state's pose is written in the same
    // frame, so no frame is left on the old one.
    world.Step(0.25f);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_FLOAT_EQ(ScaleX(), 3.0f);
}

TEST_F(AnimatorTest, SpeedAndTimeScaleBothStretchPlayback) {
    animator.AddState("Fast", Grow(), 2.0f);
    // The two factors multiply: 0.25 s * 0.5 * 2 = 0.25 s of clip time.
    world.timeScale = 0.5f;
    world.Step(0.25f);
    EXPECT_NEAR(ScaleX(), 0.25f, kTolerance);
}

TEST_F(AnimatorTest, TracksDriveDescendantsByPath) {
    GameObject& face = world.CreateObject("Face", object);
    GameObject& picture = world.CreateObject("Picture", &face);
    GameObject& badge = world.CreateObject("Badge", object);
    FakeTint& tintA = picture.AddComponent<FakeTint>();
    FakeTint& tintB = picture.AddComponent<FakeTint>();
    AnimationClip clip(1.0f, false);
    // Paths are relative to the animator's object, and the empty path used by Grow means that
    // object itself. The doubled key at 0.5 makes the badge's flag step from 1 to 0 with no values
    // in between.
    clip.AddTrack("Face/Picture", AnimatedProperty::PositionY, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f))
        .AddTrack("Face/Picture", AnimatedProperty::Alpha, AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f))
        .AddTrack("Face", AnimatedProperty::ScaleZ, AnimationCurve::Constant(0.0f, 1.0f, 0.5f))
        .AddTrack("Badge", AnimatedProperty::Active, AnimationCurve{{0.0f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}});
    animator.AddState("Fade", std::move(clip));
    EXPECT_TRUE(badge.activeSelf());
    world.Step(0.75f);
    EXPECT_NEAR(picture.transform().localPosition.y, 1.5f, kTolerance);
    EXPECT_NEAR(tintA.alpha, 0.25f, kTolerance);
    // Both receivers on one object get the alpha, here 1 - 0.75 = 0.25.
    EXPECT_NEAR(tintB.alpha, 0.25f, kTolerance);
    EXPECT_FLOAT_EQ(face.transform().localScale.z, 0.5f);
    // The track aims at "Face", so the animator's own object keeps its scale.
    EXPECT_FLOAT_EQ(object->transform().localScale.z, 1.0f);
    EXPECT_FALSE(badge.activeSelf());
}

TEST_F(AnimatorTest, RotationTracksTurnPastAQuarterAndKeepTheAnglesTheyDoNotDrive) {
    GameObject& body = world.CreateObject("Body", object);
    // The 15 degrees about z are not driven by a track and must survive while y turns.
    body.transform().SetLocalEulerAngles({0.0f, 0.0f, 15.0f});
    AnimationClip reveal(1.0f, false);
    reveal.AddTrack("Body", AnimatedProperty::RotationY, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 180.0f));
    animator.AddState("CardBoxFlipReveal", std::move(reveal));
    // Each 0.2 s step adds 36 degrees. Samples beyond 90 matter because Euler angles read back
    // from a quaternion may come out as a different, equivalent triple, which would spoil a
    // single-axis write.
    for (float expectedY : {36.0f, 72.0f, 108.0f, 144.0f, 180.0f}) {
        world.Step(0.2f);
        const glm::quat expected(glm::radians(glm::vec3(0.0f, expectedY, 15.0f)));
        const glm::quat actual = body.transform().localRotation;
        // A quaternion and its negative are the same rotation, so the absolute dot product is 1
        // when the orientations match.
        EXPECT_NEAR(std::abs(glm::dot(expected, actual)), 1.0f, kTolerance) << expectedY;
    }
}

TEST_F(AnimatorTest, AnUnknownStateIsIgnoredAndReportedOnce) {
    animator.AddState("Idle", Pose(2.0f));
    animator.Play("Missing");
    animator.Play("Missing");
    EXPECT_TRUE(animator.IsInState("Idle"));
    // The second Play of the same missing name must add nothing.
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_NE(Log::Errors()[0].find("Missing"), std::string::npos);
    EXPECT_FALSE(animator.HasState("Missing"));
}

TEST_F(AnimatorTest, ATargetRemovedDuringPlayIsSkipped) {
    GameObject& picture = world.CreateObject("Picture", object);
    AnimationClip clip = Grow();
    clip.AddTrack("Picture", AnimatedProperty::PositionX, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    animator.AddState("Grow", std::move(clip));
    world.Step(0.25f);
    world.DestroyImmediate(&picture);
    world.Step(0.25f);
    // A further frame without the target shows that the loss is logged once, while the track on
    // the animator's own object goes on to 0.75.
    world.Step(0.25f);
    EXPECT_NEAR(ScaleX(), 0.75f, kTolerance);
    EXPECT_EQ(Log::Entries().size(), 1u);
}

TEST_F(AnimatorTest, HidingPausesAndShowingStartsTheDefaultStateOver) {
    animator.AddState("Idle", Grow()).AddState("AlphaOff", Pose(9.0f));
    world.Step(0.5f);
    object->SetActive(false);
    // Time that passes while hidden is not played, so the scale stays at 0.5.
    world.Step(0.25f);
    EXPECT_NEAR(ScaleX(), 0.5f, kTolerance);
    object->SetActive(true);
    EXPECT_FLOAT_EQ(ScaleX(), 0.0f);

    object->SetActive(false);
    // Playing while hidden changes the current state at once, but its pose waits until the object
    // is shown. That state is then entered in place of the default.
    animator.Play("AlphaOff");
    EXPECT_TRUE(animator.IsInState("AlphaOff"));
    EXPECT_FLOAT_EQ(ScaleX(), 0.0f);
    object->SetActive(true);
    EXPECT_FLOAT_EQ(ScaleX(), 9.0f);
}

TEST_F(AnimatorTest, AStatePlayedBeforeTheAnimatorWakesIsTheOneItEnters) {
    Prefab<Animator> panel("PlayerNamePanel", [&](GameObject& root) -> Animator& {
        auto& label = root.AddComponent<test::Recorder>(journal, "label");
        Animator& built = root.AddComponent<Animator>();
        built.AddState("Idle", Pose(1.0f)).AddState("ChangeEffect", Grow());
        // The label is added before the animator, so its awake callback can call Play on an
        // animator that has not yet entered a state. The request must win over "Idle", the first
        // state added.
        label.onAwake = [&built](test::Recorder&) { built.Play("ChangeEffect"); };
        return built;
    });
    Animator* built = world.Instantiate(panel, nullptr);
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->IsInState("ChangeEffect"));
    EXPECT_FLOAT_EQ(built->transform().localScale.x, 0.0f);
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsTheFirstOnesEvents) {
    AnimationClip destroy = Grow();
    destroy.AddEvent(0.5f, "switch", [this] { animator.Play("Gone"); });
    Note(destroy, 0.5f, "late");
    Note(destroy, 1.0f, "end");
    AnimationClip gone = Pose(4.0f);
    Note(gone, 0.0f, "gone");
    animator.AddState("Idle", Pose(1.0f)).AddState("Destroy", std::move(destroy)).AddState("Gone", std::move(gone));
    animator.Play("Destroy");
    // This one frame covers the whole first clip, yet "late", at the same time as the switch, and
    // "end" must both be dropped once the state changes.
    world.Step(2.0f);
    EXPECT_THAT(Take(), ElementsAre("gone"));
    EXPECT_TRUE(animator.IsInState("Gone"));
    EXPECT_FLOAT_EQ(ScaleX(), 4.0f);
}

TEST_F(AnimatorTest, AnEventMayRemoveTheAnimatedObject) {
    for (bool immediately : {false, true}) {
        GameObject& popup = world.CreateObject("Combo");
        AnimationClip clip = Grow(0.5f);
        clip.AddEvent(0.5f, "DestroyItem", [this, immediately](GameObject& animated) {
            // Destroy defers removal, so the later event at the same time still fires;
            // DestroyImmediate removes the object during the callback, and playback must stop
            // without touching it again.
            immediately ? world.DestroyImmediate(&animated) : world.Destroy(&animated);
        });
        Note(clip, 0.5f, "after");
        popup.AddComponent<Animator>().AddState("Pop", std::move(clip));
        Weak<GameObject> alive(&popup);
        world.Step(1.0f);
        EXPECT_FALSE(alive) << immediately;
        EXPECT_EQ(Take().size(), immediately ? 0u : 1u);
    }
}

TEST_F(AnimatorTest, OneSharedClipServesEveryCopyOfATemplate) {
    // Both animators hold the same clip, so playback position must live in the animator. The
    // callback is given the animated object, which lets one handler tell the copies apart.
    auto clip = std::make_shared<AnimationClip>(Grow());
    std::vector<std::string> visited;
    clip->AddEvent(1.0f, "done", [&visited](GameObject& animated) { visited.push_back(animated.name); });
    for (const char* name : {"CardA", "CardB"}) {
        world.CreateObject(name).AddComponent<Animator>().AddState("CardBoxDestroy", clip);
    }
    world.Step(1.0f);
    EXPECT_THAT(visited, ElementsAre("CardA", "CardB"));
    EXPECT_FLOAT_EQ(world.Find("CardB")->transform().localScale.x, 1.0f);
}

// Each entry event fires inside Play and plays the other state, so without a limit the calls would
// nest until the stack ran out. The chain has to end with one error, and the animator must still
// survive a later Step.
TEST_F(AnimatorTest, StatesThatPlayEachOtherOnEntryStopInsteadOfRecursing) {
    AnimationClip ping = Pose(1.0f);
    ping.AddEvent(0.0f, "ping", [this] { animator.Play("Pong"); });
    AnimationClip pong = Pose(2.0f);
    pong.AddEvent(0.0f, "pong", [this] { animator.Play("Ping"); });
    animator.AddState("Idle", Pose(0.0f)).AddState("Ping", std::move(ping)).AddState("Pong", std::move(pong));
    animator.Play("Ping");
    EXPECT_FALSE(animator.IsInState("Idle"));
    EXPECT_EQ(Log::Errors().size(), 1u);
    world.Step(0.1f);
}

}  // namespace
}  // namespace tf
