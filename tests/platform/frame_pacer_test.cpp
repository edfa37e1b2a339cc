// When an idle window's next frame is due: the world's answer from its routines, removals and
// moving components, and the pacer that sleeps until then on a stepped clock.
#include "platform/frame_pacer.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/particle_effect.h"
#include "platform/world.h"

namespace tf {
namespace {

using ::testing::ElementsAre;

constexpr float kDt = 0.25f;  // adds up exactly in binary

struct Host : Component {};

Routine Forever() {
    for (;;) co_await NextFrame();
}

Routine WaitThenNote(std::vector<std::string>& journal, float seconds) {
    journal.push_back("begin");
    co_await WaitForSeconds(seconds);
    journal.push_back("step");
}

AnimationClip Grow(bool loop) {
    AnimationClip clip(1.0f, loop);
    clip.AddTrack("", AnimatedProperty::ScaleX, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    return clip;
}

struct DueCase {
    const char* name;
    // Sets the world up after one frame; the due time is read after `frames` more of kDt.
    std::function<void(World&, Host&)> setUp;
    int frames;
    double expected;
};

void PrintTo(const DueCase& c, std::ostream* os) { *os << c.name; }

class SecondsUntilDueTest : public ::testing::TestWithParam<DueCase> {
protected:
    World world;
    GameObject& object = world.CreateObject("Host");
    Host& host = object.AddComponent<Host>();
};

TEST_P(SecondsUntilDueTest, IsTheNearestThingTheGameDoesByItself) {
    world.Step(kDt);
    GetParam().setUp(world, host);
    for (int i = 0; i < GetParam().frames; ++i) world.Step(kDt);
    const double due = world.SecondsUntilDue();
    if (GetParam().expected == kNothingDue) {
        EXPECT_EQ(due, kNothingDue);
    } else {
        EXPECT_NEAR(due, GetParam().expected, 1e-6);
    }
}

std::vector<std::string> ignoredJournal;

INSTANTIATE_TEST_SUITE_P(
    Sources, SecondsUntilDueTest,
    ::testing::Values(
        DueCase{"NothingRunning", [](World&, Host&) {}, 1, kNothingDue},
        DueCase{"ARoutineWaitingAFrame", [](World&, Host& h) { h.StartRoutine(Forever()); }, 1, 0.0},
        DueCase{"ARoutineWaitingSeconds", [](World&, Host& h) { h.StartRoutine(WaitThenNote(ignoredJournal, 2.0f)); }, 2,
                1.5},
        DueCase{"SecondsAtHalfSpeedTakeTwiceAsLong",
                [](World& w, Host& h) {
                    w.timeScale = 0.5f;
                    h.StartRoutine(WaitThenNote(ignoredJournal, 2.0f));
                },
                2, 3.5},
        DueCase{"SecondsOfAStoppedClockNeverCome",
                [](World& w, Host& h) {
                    w.timeScale = 0.0f;
                    h.StartRoutine(WaitThenNote(ignoredJournal, 2.0f));
                },
                2, kNothingDue},
        DueCase{"AConditionIsCheckedEveryFrame",
                [](World&, Host& h) {
                    h.StartRoutine([]() -> Routine { co_await WaitUntil([] { return false; }); }());
                },
                1, 0.0},
        DueCase{"AConditionOnlyInputTurnsSleepsUntilInput",
                [](World&, Host& h) {
                    h.StartRoutine([]() -> Routine {
                        co_await WaitUntil([] { return false; }, WaitUntil::Checked::OnInput);
                    }());
                },
                1, kNothingDue},
        DueCase{"ATimedRemoval", [](World& w, Host&) { w.Destroy(&w.CreateObject("Doomed"), 3.0f); }, 2, 2.5},
        DueCase{"AComponentNotYetStarted", [](World& w, Host&) { w.CreateObject("New").AddComponent<Host>(); }, 0,
                0.0},
        DueCase{"ALoopingAnimation",
                [](World& w, Host&) { w.CreateObject("Spinner").AddComponent<Animator>().AddState("Spin", Grow(true)); },
                8, 0.0},
        DueCase{"AnAnimationPlayedOut",
                [](World& w, Host&) { w.CreateObject("Grower").AddComponent<Animator>().AddState("Grow", Grow(false)); },
                8, kNothingDue},
        DueCase{"ASoundUntilItEnds",
                [](World& w, Host&) {
                    static const AudioClip second{"second", "second.wav", 1.0f};
                    auto& source = w.CreateObject("Speaker").AddComponent<AudioSource>();
                    source.clip = &second;
                    source.Play();
                },
                2, 0.5},
        DueCase{"ALoopingSoundNeverEnds",
                [](World& w, Host&) {
                    static const AudioClip second{"second", "second.wav", 1.0f};
                    auto& source = w.CreateObject("Speaker").AddComponent<AudioSource>();
                    source.clip = &second;
                    source.loop = true;
                    source.Play();
                },
                2, kNothingDue},
        DueCase{"ParticlesWhileTheyPlay",
                [](World& w, Host&) { w.CreateObject("Sparks").AddComponent<ParticleEffect>().loop = true; }, 2,
                0.0}),
    [](const ::testing::TestParamInfo<DueCase>& info) { return std::string(info.param.name); });

// A routine held until the player answers sleeps with the window, and is due again as soon as
// the answer came, so it resumes in the frame after it.
TEST(InputConditionTest, IsDueOnlyOnceTheAnswerCame) {
    World world;
    Host& host = world.CreateObject("Host").AddComponent<Host>();
    bool answered = false;
    bool resumed = false;
    world.Step(kDt);
    host.StartRoutine([](const bool& answer, bool& done) -> Routine {
        co_await WaitUntil([&answer] { return answer; }, WaitUntil::Checked::OnInput);
        done = true;
    }(answered, resumed));
    world.Step(kDt);
    EXPECT_EQ(world.SecondsUntilDue(), kNothingDue);
    answered = true;
    EXPECT_EQ(world.SecondsUntilDue(), 0.0);
    world.Step(kDt);
    EXPECT_TRUE(resumed);
}

class FramePacerTest : public ::testing::Test {
protected:
    // One frame of the loop at `now` on the stepped clock; when the next one is due.
    double Frame(double now, bool input = false) {
        world.Step(pacer.BeginFrame(now));
        return pacer.EndFrame(world, input, false);
    }

    World world;
    Host& host = world.CreateObject("Host").AddComponent<Host>();
    FramePacer pacer;
    std::vector<std::string> journal;
};

TEST_F(FramePacerTest, ASequencesNextStepComesOnTimeAfterASleep) {
    Frame(10.0);
    Frame(10.5);
    host.StartRoutine(WaitThenNote(journal, 2.0f));  // between frames: from the time of the last
    const double due = Frame(10.75);
    EXPECT_NEAR(due, 12.5, 1e-6);
    // Woken early by input: not yet, and the same step is still due.
    EXPECT_NEAR(Frame(due - 0.5, true), due - 0.5 + FramePacer::kFrameInterval, 1e-9);
    EXPECT_NEAR(Frame(due - 0.5 + FramePacer::kFrameInterval), due, 1e-5);
    EXPECT_THAT(journal, ElementsAre("begin"));
    // Woken at the due time: now, in that frame, and nothing is due after it.
    EXPECT_EQ(Frame(due), kNothingDue);
    EXPECT_THAT(journal, ElementsAre("begin", "step"));
}

TEST_F(FramePacerTest, MovingThingsGetFramesAtThePaceAndAWaitForInputHandsInTheTimeThatPassed) {
    Frame(0.0);
    EXPECT_EQ(Frame(1.0), kNothingDue);
    // Input after a long sleep: the game is handed the whole time that passed, as a sleepless
    // loop would have handed it in frames, and the next frame follows at the pace.
    EXPECT_FLOAT_EQ(pacer.BeginFrame(31.0), 30.0f);
    EXPECT_DOUBLE_EQ(pacer.EndFrame(world, true, false), 31.0 + FramePacer::kFrameInterval);
    EXPECT_FLOAT_EQ(pacer.BeginFrame(100.0), FramePacer::kFrameInterval + FramePacer::kMaxStall)
        << "a stall beyond the planned wait is cut short";
    EXPECT_DOUBLE_EQ(pacer.EndFrame(world, false, true), 100.0 + FramePacer::kFrameInterval)
        << "a changed picture is followed by another frame";
    host.StartRoutine(Forever());
    EXPECT_DOUBLE_EQ(Frame(101.0), 101.0 + FramePacer::kFrameInterval);
}

}  // namespace
}  // namespace tf
