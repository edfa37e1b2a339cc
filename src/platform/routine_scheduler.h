#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/routine.h"

namespace tf {

// Runs the started routines of a world: resumes each when the frame loop reaches its wait,
// and ends them when stopped or when their owner goes. A routine that is stopped while it is
// running finishes its current step and is destroyed as soon as it suspends.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAllOwnedBy(const Component* owner);
    void StopAll();

    // The frame loop tells the clock once per frame, then calls the passes in its order.
    void SetClock(std::uint64_t frame, double time) { frame_ = frame, time_ = time; }
    void ResumeFrameWaits();
    void ResumeEndOfFrame();
    void ResumeFixedStep();
    void Compact();

    std::size_t RunningCount() const;
    // Unscaled seconds from the clock's time until a routine is next due: 0 for a wait of a
    // frame, a fixed step, a condition (checked every frame) or a routine that has ended;
    // kNothingDue when none waits, or only on other routines or on time that stands still.
    double SecondsUntilDue(float timeScale) const;

    // Called by the awaiters of a suspending routine.
    void Register(RoutineState& state, RoutineWait wait);

private:
    void ResumePass(bool (RoutineScheduler::*isDue)(const RoutineState&) const);
    bool IsFrameWaitDue(const RoutineState& state) const;
    bool IsEndOfFrameDue(const RoutineState& state) const;
    bool IsFixedStepDue(const RoutineState& state) const;
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(RoutineState& state);
    void Stop(RoutineState& state);

    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::uint64_t frame_ = 0;
    double time_ = 0.0;
    std::uint64_t ticket_ = 0;
    std::uint64_t passTicket_ = 0;
};

}  // namespace tf
