/*
 * Runs coroutines on a component and steps a `World` by chosen frame times to check when each kind
 * of wait resumes and what ends a routine early. The routines report through a journal or counter
 * that the test owns, and the handle from `StartRoutine` tells whether one is still running.
 * `World::Step` is what moves waiting routines on, so the expectations placed between steps fix
 * the order of events. The closing tests compare whole runs made from equal and different seeds,
 * and cover a wait that has no condition.
 */
#include "platform/routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/world.h"
#include "support/quiet_log.h"

namespace tf {
namespace {

using ::testing::ElementsAre;

struct Host : Component {};

// The world must outlive the objects it builds, so the fixture owns it first.
class RoutineFixture : public ::testing::Test {
protected:
    World world;
    // Members are initialised in declaration order, so `world` has to stand above the references
    // that are built from it.
    GameObject& object = world.CreateObject("Host");
    Host& host = object.AddComponent<Host>();
    std::vector<std::string> journal;

    // Steps frames of `dt` until `count` frames have run.
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) world.Step(dt);
    }
};

// `seconds` is copied into the coroutine's frame, but `journal` stays a reference, so the caller's
// vector must live for as long as the routine may resume.
Routine WaitThenNote(std::vector<std::string>& journal, float seconds) {
    journal.push_back("begin");
    co_await WaitForSeconds(seconds);
    journal.push_back("after wait");
}

TEST_F(RoutineFixture, FirstStepRunsInsideTheStartCall) {
    RoutineHandle handle = host.StartRoutine(WaitThenNote(journal, 1.0f));
    // No step has run yet: the body runs up to its first `co_await` before `StartRoutine` returns.
    EXPECT_THAT(journal, ElementsAre("begin"));
    EXPECT_TRUE(handle.IsRunning());
}

struct WaitCase {
    float seconds;
    float dt;
    int framesBefore;  // frames that must pass without resuming
};

class WaitForSecondsTest : public RoutineFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitForSecondsTest, ResumesOnTheFirstFrameThatReachesTheWait) {
    const WaitCase c = GetParam();
    RoutineHandle handle = host.StartRoutine(WaitThenNote(journal, c.seconds));
    // Stops one frame short of the wait and then steps once more, so resuming too early and too
    // late both fail. With 1.5 s at 0.25 s a frame, five frames reach 1.25 and the sixth resumes
    // the routine.
    Frames(c.framesBefore, c.dt);
    EXPECT_THAT(journal, ElementsAre("begin")) << "not yet";
    world.Step(c.dt);
    EXPECT_THAT(journal, ElementsAre("begin", "after wait")) << "now";
    EXPECT_FALSE(handle.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Timings, WaitForSecondsTest,
                         ::testing::Values(WaitCase{0.5f, 1.0f / 60.0f, 29},  // 0.5 s at 60 fps: frame 30
                                           WaitCase{0.5f, 0.02f, 24},         // float sums just under 0.5
                                           WaitCase{0.5f, 0.1f, 4},
                                           WaitCase{0.05f, 0.02f, 2},         // 0.04 not yet, 0.06 now
                                           WaitCase{0.0f, 0.02f, 0},          // zero waits for the next frame
                                           WaitCase{1.5f, 0.25f, 5}));

TEST_F(RoutineFixture, WaitsAreMeasuredInScaledTime) {
    world.timeScale = 0.5f;
    host.StartRoutine(WaitThenNote(journal, 0.5f));
    // At half speed a 0.1 s frame counts as 0.05 s: nine frames make 0.45 s and the tenth reaches
    // 0.5 s.
    Frames(9, 0.1f);
    EXPECT_EQ(journal.size(), 1u);
    world.Step(0.1f);
    EXPECT_EQ(journal.size(), 2u);
}

// Passes through four waits in turn. `flag` is held by reference both here and in the lambda, so
// the condition sees the value the test sets later.
Routine EveryKindOfWait(std::vector<std::string>& journal, const bool& flag) {
    co_await NextFrame();
    journal.push_back("next frame");
    co_await EndOfFrame();
    journal.push_back("end of frame");
    co_await NextFixedStep();
    journal.push_back("fixed step");
    co_await WaitUntil([&flag] { return flag; });
    journal.push_back("condition");
}

TEST_F(RoutineFixture, EachWaitResumesInItsPhase) {
    bool flag = false;
    host.StartRoutine(EveryKindOfWait(journal, flag));
    EXPECT_TRUE(journal.empty());
    // One step serves two phases in order: the routine resumes for the new frame, waits again, and
    // resumes at the end of that same frame.
    world.Step(0.01f);  // no fixed step owed yet
    EXPECT_THAT(journal, ElementsAre("next frame", "end of frame"));
    world.Step(0.01f);  // 0.02 s elapsed: one fixed step
    EXPECT_THAT(journal, ElementsAre("next frame", "end of frame", "fixed step"));
    // The condition is still false, so this step adds nothing to the journal.
    world.Step(0.01f);
    EXPECT_EQ(journal.size(), 3u);
    flag = true;
    world.Step(0.01f);
    EXPECT_EQ(journal.back(), "condition");
}

// Never returns; each fixed step resumes it once, which can happen several times within one
// `world.Step`.
Routine CountFixedSteps(int& steps) {
    for (;;) {
        co_await NextFixedStep();
        ++steps;
    }
}

TEST_F(RoutineFixture, FixedStepsFollowElapsedTimeNotFrames) {
    int steps = 0;
    host.StartRoutine(CountFixedSteps(steps));
    // At 0.02 s a fixed step, one 0.1 s frame owes five of them. The 60 frames that follow last
    // one second and add 50, making 55.
    world.Step(0.1f);
    EXPECT_EQ(steps, 5);
    Frames(60, 1.0f / 60.0f);
    EXPECT_EQ(steps, 55);
}

// Never finishes on its own, so when its handle stops running, something outside has ended it.
Routine Forever(int& resumes) {
    for (;;) {
        co_await NextFrame();
        ++resumes;
    }
}

TEST_F(RoutineFixture, StoppingIsFinalAndSafeOnAnyHandle) {
    int resumes = 0;
    RoutineHandle handle = host.StartRoutine(Forever(resumes));
    world.Step(0.1f);
    EXPECT_EQ(resumes, 1);
    host.StopRoutine(handle);
    // Stopping the same handle again, or one that never held a routine, has to be harmless.
    host.StopRoutine(handle);
    host.StopRoutine(RoutineHandle());
    EXPECT_FALSE(handle.IsRunning());
    Frames(3, 0.1f);
    EXPECT_EQ(resumes, 1);

    // A zero wait ends on the next frame, which gives a handle whose routine finished by itself
    // rather than being stopped.
    RoutineHandle finished = host.StartRoutine(WaitThenNote(journal, 0.0f));
    world.Step(0.1f);
    EXPECT_FALSE(finished.IsRunning());
    host.StopRoutine(finished);
}

TEST_F(RoutineFixture, HidingOrRemovingTheOwnerEndsItsRoutines) {
    int resumes = 0;
    RoutineHandle handle = host.StartRoutine(Forever(resumes));
    object.SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    // Hiding ends the routine instead of pausing it: after the object is shown again, two frames
    // bring no resume.
    object.SetActive(true);
    Frames(2, 0.1f);
    EXPECT_EQ(resumes, 0);

    handle = host.StartRoutine(Forever(resumes));
    world.Step(0.1f);
    // Destruction is not immediate. The step after this call still resumes the routine once, which
    // makes two resumes in all, and the handle is dead by the end of that step.
    world.Destroy(&object);
    world.Step(0.1f);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(resumes, 2);
}

TEST_F(RoutineFixture, AHiddenComponentCannotStartARoutine) {
    object.SetActive(false);
    RoutineHandle handle = host.StartRoutine(WaitThenNote(journal, 0.0f));
    EXPECT_FALSE(handle.IsRunning());
    // Not even "begin" was noted, so the routine is refused before its first step runs.
    EXPECT_TRUE(journal.empty());
}

// A selection routine that stops its predecessor, and one that stops itself mid-step.
struct Selector : Component {
    RoutineHandle current;
    std::vector<std::string>* journal = nullptr;

    void Select(std::string name) {
        // On the first selection `current` is an empty handle, which `StopRoutine` accepts. Later
        // the old routine has to go before its handle is overwritten, or nothing could stop it by
        // handle.
        StopRoutine(current);
        current = StartRoutine(SelectRoutine(std::move(name)));
    }
    // `name` is taken by value so that the coroutine frame owns it; a reference to the parameter
    // of `Select` would dangle by the time the wait ends.
    Routine SelectRoutine(std::string name) {
        journal->push_back(name + " turned");
        co_await WaitForSeconds(0.5f);
        journal->push_back(name + " resolved");
    }
    Routine StopsItself() {
        journal->push_back("step 1");
        // Called from inside the running routine, whose code cannot be torn down in the middle of
        // a step. It carries on to the next `co_await` and is never resumed after that.
        StopAllRoutines();
        journal->push_back("rest of step 1");
        co_await NextFrame();
        journal->push_back("step 2");
    }
};

TEST_F(RoutineFixture, ANewSelectionStopsTheRunningOne) {
    Selector& selector = object.AddComponent<Selector>();
    selector.journal = &journal;
    selector.Select("first");
    // Ten frames make only 0.2 s of the 0.5 s wait. The 30 frames after the second selection make
    // 0.6 s, long enough for the first routine to have resolved as well, had it survived.
    Frames(10, 0.02f);
    selector.Select("second");
    Frames(30, 0.02f);
    EXPECT_THAT(journal, ElementsAre("first turned", "second turned", "second resolved"));
}

TEST_F(RoutineFixture, ARoutineStoppedDuringItsOwnStepEndsAtItsNextWait) {
    Selector& selector = object.AddComponent<Selector>();
    selector.journal = &journal;
    RoutineHandle handle = selector.StartRoutine(selector.StopsItself());
    EXPECT_FALSE(handle.IsRunning());
    Frames(2, 0.1f);
    EXPECT_THAT(journal, ElementsAre("step 1", "rest of step 1"));
}

TEST_F(RoutineFixture, ARoutineCanWaitForAnother) {
    RoutineHandle inner = host.StartRoutine(WaitThenNote(journal, 0.2f));
    // The lambda captures nothing and takes all it needs as parameters. A coroutine reads captures
    // through the closure object, and this temporary one is gone after the statement, while
    // parameters live in the coroutine frame.
    host.StartRoutine([](RoutineHandle awaited, std::vector<std::string>& j) -> Routine {
        co_await WaitForRoutine(awaited);
        j.push_back("outer");
    }(inner, journal));
    // The inner wait of 0.2 s ends in the second frame, and the outer routine goes on in that same
    // frame.
    Frames(2, 0.1f);
    EXPECT_THAT(journal, ElementsAre("begin", "after wait", "outer"));
}

TEST_F(RoutineFixture, RoutinesStartedDuringAPassWaitForTheNextOne) {
    int resumes = 0;
    host.StartRoutine([](Host& h, int& count) -> Routine {
        co_await NextFrame();
        h.StartRoutine(Forever(count));
    }(host, resumes));
    // The new routine runs to its first wait at once, but the pass that started it must not resume
    // it too, so the count stays 0 until the next step.
    world.Step(0.1f);
    EXPECT_EQ(resumes, 0);
    world.Step(0.1f);
    EXPECT_EQ(resumes, 1);
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

// Draws at random on a jittery timetable; two runs with the same seed and frame times agree.
struct Jitter : Component {
    std::vector<float>* trace = nullptr;
    void Start() override { StartRoutine(Run()); }
    // Shares the world's generator with `Run`, so one extra or reordered draw changes the values
    // that follow in the trace.
    void Update() override { trace->push_back(static_cast<float>(world().random().Range(0, 100))); }
    Routine Run() {
        for (;;) {
            co_await WaitForSeconds(world().random().Range(0.0f, 0.2f));
            trace->push_back(static_cast<float>(world().time()));
        }
    }
};

std::vector<float> RunJitter(std::uint64_t seed, const std::vector<float>& frameTimes) {
    // Declared before the world so that it outlives the component that writes to it through a bare
    // pointer.
    std::vector<float> trace;
    World world(seed);
    world.CreateObject("Jitter").AddComponent<Jitter>().trace = &trace;
    for (float dt : frameTimes) world.Step(dt);
    return trace;
}

TEST(Determinism, SameSeedAndFrameTimesGiveTheSameRun) {
    const std::vector<float> frameTimes = {0.016f, 0.033f, 0.001f, 0.1f, 0.016f, 0.05f, 0.02f, 0.2f, 0.016f, 0.016f};
    EXPECT_EQ(RunJitter(7, frameTimes), RunJitter(7, frameTimes));
    // Without this check, a run that ignored its seed would pass the line above.
    EXPECT_NE(RunJitter(7, frameTimes), RunJitter(8, frameTimes));
}

Routine WaitOnNothing(std::vector<std::string>& journal) {
    // Calling an empty `std::function` throws `std::bad_function_call`, so the wait has to notice
    // the missing condition instead of calling it.
    co_await WaitUntil(std::function<bool()>{});
    journal.push_back("went on");
}

// A programming fault a release build survives: a debug build stops at it instead.
TEST_F(RoutineFixture, AnEmptyConditionIsReportedAndCountsAsMet) {
#ifndef NDEBUG
    GTEST_SKIP() << "a debug build stops at the fault";
#endif
    test::QuietLog quiet;
    host.StartRoutine(WaitOnNothing(journal));
    world.Step(0.01f);
    EXPECT_THAT(journal, ElementsAre("went on"));
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_NE(Log::Errors()[0].find("WaitUntil needs a condition"), std::string::npos);
}

}  // namespace
}  // namespace tf
