#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/coroutine.h"

namespace tf {

class Component;
class RoutineScheduler;
struct RoutineState;

// A timed sequence written as a coroutine. It does nothing until a component starts it with
// StartRoutine, which runs its first step at once; every later step runs when the frame loop
// reaches the wait it is suspended on.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // No exception may cross a frame: a throwing routine is a programming fault.
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() { return std::exchange(handle_, {}); }

    Handle handle_;
};

// What a suspended routine waits for.
enum class RoutineWait : std::uint8_t { None, NextFrame, Seconds, Condition, EndOfFrame, FixedStep, Routine };

// The scheduler's record of one started routine; handles see it through a weak pointer.
struct RoutineState {
    Routine::Handle handle;
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    RoutineWait wait = RoutineWait::None;
    std::uint64_t waitTicket = 0;    // order of registration, so a pass skips waits made during it
    std::uint64_t waitFrame = 0;     // frame in which the wait began
    double waitStart = 0.0;          // scaled time at which a seconds-wait began
    float waitSeconds = 0.0f;
    std::function<bool()> condition;
    bool conditionFollowsInput = false;  // see WaitUntil::Checked
    std::weak_ptr<RoutineState> awaited;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

// A handle to a started routine. Empty, finished and stopped handles are all safe to stop.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool IsRunning() const {
        auto state = state_.lock();
        return state && !state->finished;
    }
    explicit operator bool() const { return IsRunning(); }
    void Reset() { state_.reset(); }

private:
    friend class RoutineScheduler;
    friend struct WaitForRoutine;
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
// Registers the wait on the suspending routine's state; the scheduler resumes it when due.
void RegisterWait(Routine::Handle handle, RoutineWait wait);
RoutineState* StateOf(Routine::Handle handle);

template <RoutineWait kWait>
struct SimpleAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const { RegisterWait(handle, kWait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame, after the updates.
struct NextFrame : detail::SimpleAwaiter<RoutineWait::NextFrame> {};
// Resumes at the end of this frame (after drawing), or of the next one when already there.
struct EndOfFrame : detail::SimpleAwaiter<RoutineWait::EndOfFrame> {};
// Resumes after the next fixed step of 0.02 s.
struct NextFixedStep : detail::SimpleAwaiter<RoutineWait::FixedStep> {};

// Resumes on the first frame whose scaled time since the wait began reaches `seconds`;
// never in the frame the wait began, so a wait of 0 resumes on the next frame.
struct WaitForSeconds {
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
    float seconds;
};

// Resumes on the first frame, from the next one on, in which the condition holds.
struct WaitUntil {
    // EveryFrame: the condition may turn with time, so an idle window keeps checking it.
    // OnInput: only the player's input turns it (an answer to a question), so an idle window may
    // sleep until input while it is false.
    enum class Checked : std::uint8_t { EveryFrame, OnInput };

    explicit WaitUntil(std::function<bool()> condition, Checked checked = Checked::EveryFrame)
        : condition(std::move(condition)), checked(checked) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
    std::function<bool()> condition;
    Checked checked;
};

// Resumes on the first frame, from the next one on, in which the awaited routine has ended.
struct WaitForRoutine {
    explicit WaitForRoutine(RoutineHandle routine) : routine(std::move(routine)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
    RoutineHandle routine;
};

}  // namespace tf
