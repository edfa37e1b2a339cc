/*
 * Steps coroutines from wait to wait. Start takes over a routine's frame, keeps a shared state for
 * it in routines_ and runs it at once to its first co_await. There the awaiter's await_suspend
 * stores what it waits for in that state, and Register stamps it with a ticket, frame and time,
 * which the Resume passes later check to pick the routines that are due. Ending a routine destroys
 * its frame, or defers that while it is running, but the entry stays listed until Compact, which
 * belongs between passes because it shifts the indices they walk.
 */
#include "platform/routine_scheduler.h"

#include <algorithm>

#include "platform/verify.h"

namespace tf {
namespace {
// A wait of t seconds is met within this much of t, so that stepping 0.02 s twenty-five times
// reaches a wait of 0.5 s despite the rounding of the float frame times.
constexpr double kTimeTolerance = 1e-5;
}  // namespace

// Frees the frame held so far and leaves the other object empty, so no frame is destroyed twice;
// the self check keeps a self-move from destroying the frame it should keep.
Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace detail {
// Null for a routine resumed by hand instead of started: it stays suspended, and its Routine
// object frees it.
RoutineState* StateOf(Routine::Handle handle) {
    RoutineState* state = handle.promise().state;
    TF_VERIFY(state && state->scheduler, "a routine can only wait once a component has started it with StartRoutine");
    return state && state->scheduler ? state : nullptr;
}

void RegisterWait(Routine::Handle handle, RoutineWait wait) {
    if (RoutineState* state = StateOf(handle)) state->scheduler->Register(*state, wait);
}
}  // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
    if (RoutineState* state = detail::StateOf(handle)) state->waitSeconds = seconds;
    detail::RegisterWait(handle, RoutineWait::Seconds);
}

// An empty condition would throw when polled: it counts as met, so the routine goes on.
void WaitUntil::await_suspend(Routine::Handle handle) {
    if (!TF_VERIFY(condition, "WaitUntil needs a condition to poll")) condition = [] { return true; };
    if (RoutineState* state = detail::StateOf(handle)) {
        state->condition = std::move(condition);
        // Only SecondsUntilDue reads this flag: the frame pass polls the condition whichever way
        // it is set.
        state->conditionFollowsInput = checked == Checked::OnInput;
    }
    detail::RegisterWait(handle, RoutineWait::Condition);
}

void WaitForRoutine::await_suspend(Routine::Handle handle) const {
    if (RoutineState* state = detail::StateOf(handle)) state->awaited = routine.state_;
    detail::RegisterWait(handle, RoutineWait::Routine);
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    auto state = std::make_shared<RoutineState>();
    state->handle = handle;
    state->scheduler = this;
    state->owner = owner;
    handle.promise().state = state.get();
    routines_.push_back(state);
    // The first step runs before Start returns, so the handle may already refer to a finished
    // routine.
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto state = handle.state_.lock()) Stop(*state);
}

void RoutineScheduler::Stop(RoutineState& state) {
    if (state.finished) return;
    state.stopped = true;
    state.owner = nullptr;
    // A running routine's frame is in use: Resume destroys it once it suspends.
    if (!state.running) Finish(state);
}

void RoutineScheduler::StopAllOwnedBy(const Component* owner) {
    // Indexed rather than iterated: destroying a frame runs the destructors of its locals, and one
    // that starts a routine would grow the vector and invalidate iterators.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i]->owner == owner && !routines_[i]->finished) Stop(*routines_[i]);
    }
}

void RoutineScheduler::StopAll() {
    for (std::size_t i = 0; i < routines_.size(); ++i) Stop(*routines_[i]);
    Compact();
}

void RoutineScheduler::Register(RoutineState& state, RoutineWait wait) {
    if (state.stopped) return;
    state.wait = wait;
    state.waitTicket = ticket_++;
    state.waitFrame = frame_;
    state.waitStart = time_;
}

void RoutineScheduler::ResumeFrameWaits() { ResumePass(&RoutineScheduler::IsFrameWaitDue); }
void RoutineScheduler::ResumeEndOfFrame() { ResumePass(&RoutineScheduler::IsEndOfFrameDue); }
void RoutineScheduler::ResumeFixedStep() { ResumePass(&RoutineScheduler::IsFixedStepDue); }

void RoutineScheduler::ResumePass(bool (RoutineScheduler::*isDue)(const RoutineState&) const) {
    // Waits registered during this pass belong to a later one.
    passTicket_ = ticket_;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        const RoutineState& state = *routines_[i];
        // With passTicket_ at 7, a routine resumed here that waits again gets ticket 7 or higher
        // and is skipped, so a loop around one wait advances one step per pass.
        if (state.finished || state.running || state.waitTicket >= passTicket_) continue;
        if (!(this->*isDue)(state)) continue;
        // The step may start routines and reallocate routines_, so Resume gets a reference to this
        // copy, not to the vector's element.
        std::shared_ptr<RoutineState> keep = routines_[i];
        Resume(keep);
    }
}

bool RoutineScheduler::IsFrameWaitDue(const RoutineState& state) const {
    // A wait made in frame 10 is first looked at in frame 11, even one of zero seconds.
    if (state.waitFrame >= frame_) return false;
    switch (state.wait) {
        case RoutineWait::NextFrame: return true;
        // For a 0.5 s wait begun at 2.0, a clock of 2.499995 is enough: 0.499995 + 0.00001 reaches
        // 0.5.
        case RoutineWait::Seconds: return time_ - state.waitStart + kTimeTolerance >= state.waitSeconds;
        case RoutineWait::Condition: return state.condition();
        case RoutineWait::Routine: {
            auto awaited = state.awaited.lock();
            // An expired state counts as ended too, since Compact may already have dropped the
            // awaited routine.
            return !awaited || awaited->finished;
        }
        default: return false;
    }
}

bool RoutineScheduler::IsEndOfFrameDue(const RoutineState& state) const {
    return state.wait == RoutineWait::EndOfFrame;
}

bool RoutineScheduler::IsFixedStepDue(const RoutineState& state) const {
    return state.wait == RoutineWait::FixedStep;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    // Cleared before the step so that None afterwards means the routine registered no new wait.
    state->wait = RoutineWait::None;
    state->condition = nullptr;
    state->running = true;
    state->handle.resume();
    state->running = false;
    // Done, stopped during its own step, or suspended on something that is not a wait of ours.
    if (state->handle.done() || state->stopped || state->wait == RoutineWait::None) Finish(*state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.finished) return;
    state.finished = true;
    state.owner = nullptr;
    state.wait = RoutineWait::None;
    state.condition = nullptr;
    // The state is marked finished and emptied before the frame goes, so a local's destructor that
    // calls Stop on this routine returns early instead of destroying the frame again.
    Routine::Handle handle = std::exchange(state.handle, {});
    if (handle) handle.destroy();
}

void RoutineScheduler::Compact() {
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& state) { return state->finished; });
}

double RoutineScheduler::SecondsUntilDue(float timeScale) const {
    double due = kNothingDue;
    for (const std::shared_ptr<RoutineState>& state : routines_) {
        if (state->finished) continue;
        switch (state->wait) {
            case RoutineWait::Condition:
                // An unmet condition that follows input sets no due time, so it alone does not
                // keep the result at 0.
                if (state->conditionFollowsInput && !state->condition()) break;
                return 0.0;
            case RoutineWait::NextFrame:
            case RoutineWait::EndOfFrame:
            case RoutineWait::FixedStep: return 0.0;
            case RoutineWait::Seconds:
                if (timeScale > 0.0f) {
                    // The wait counts scaled time: 0.5 s left at a time scale of 0.25 is due in 2
                    // real seconds.
                    const double left = state->waitStart + state->waitSeconds - time_;
                    due = std::min(due, std::max(0.0, left / timeScale));
                }
                break;
            case RoutineWait::Routine: {
                const auto awaited = state->awaited.lock();
                if (!awaited || awaited->finished) return 0.0;
                break;
            }
            default: break;
        }
    }
    return due;
}

std::size_t RoutineScheduler::RunningCount() const {
    return std::count_if(routines_.begin(), routines_.end(),
                         [](const std::shared_ptr<RoutineState>& state) { return !state->finished; });
}

}  // namespace tf
