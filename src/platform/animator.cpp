/*
 * Runs the states of an animator: one is current, and its clip is sampled onto the object while
 * its events are fired. Enter starts a state at time 0, Update moves it on through Advance, and a
 * finished clip may lead to the next state through FollowTransition. Event callbacks can call back
 * into the machine or remove it, so each entry takes a new generation number and the code compares
 * it after every sample and callback before touching its own state again. States are referred to
 * by index, with kNone for no state.
 */
#include "platform/animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/world.h"

namespace tf {
namespace {

// Past this many passes of a looping clip in one frame, the passes in between fire no events.
constexpr int kMaxPassesPerFrame = 64;
// States whose time-0 events play each other would otherwise recurse without end.
constexpr int kMaxEntryDepth = 8;

// Gives CurrentStateName something lasting to return by reference when no state is current.
const std::string kNoState;

// One shared clip stands in for a null one, so the other methods can use a state's clip without
// testing it.
std::shared_ptr<const AnimationClip> EmptyClip() {
    static const auto clip = std::make_shared<const AnimationClip>();
    return clip;
}

}  // namespace

void Animator::OnEnable() {
    // The flag is read and cleared before Enter, because callbacks fired there may hide the object
    // and call Play, which sets it again for the next showing.
    const bool resume = playedWhileHidden_ && current_ != kNone;
    playedWhileHidden_ = false;
    if (resume) return Enter(current_);
    // Forgetting the old state is what lets EnterDefaultIfIdle start the default over.
    current_ = kNone;
    EnterDefaultIfIdle();
}

void Animator::Update() {
    // A state entered in this frame has already shown its pose at time 0; advancing it now would
    // skip part of its start.
    if (current_ == kNone || finished_ || enteredFrame_ == world().frameCount()) return;
    const float delta = world().deltaTime() * states_[current_].speed;
    if (delta >= 0.0f) Advance(delta);
}

// Reports work due at once while time can move the clip. A finished clip, a speed of 0 or a
// stopped time scale leaves nothing to wait for.
double Animator::SecondsUntilDue() const {
    const bool moving = current_ != kNone && !finished_ && states_[current_].speed > 0.0f && world().timeScale > 0.0f;
    return moving ? 0.0 : kNothingDue;
}

Animator& Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed,
                             std::string nextState) {
    // Written as a negation so that NaN is caught along with negative speeds.
    if (!(speed >= 0.0f)) {
        Log::Warning(fmt::format("Animator on '{}': state '{}' cannot play at speed {}; it plays at 0",
                                 gameObject().name, name, speed));
        speed = 0.0f;
    }
    AnimatorState state{std::move(name), clip ? std::move(clip) : EmptyClip(), speed, std::move(nextState)};
    const std::size_t existing = IndexOf(state.name);
    if (existing != kNone) {
        Log::Warning(fmt::format("Animator on '{}': state '{}' was defined twice; the last one holds",
                                 gameObject().name, state.name));
        // Replacing in place keeps the indices in current_ and defaultState_ pointing at the same
        // names.
        states_[existing] = std::move(state);
        return *this;
    }
    states_.push_back(std::move(state));
    if (defaultState_ == kNone) defaultState_ = 0;
    // On an active object the first state starts right here; for later ones this does nothing
    // while a state is current.
    EnterDefaultIfIdle();
    return *this;
}

Animator& Animator::AddState(std::string name, AnimationClip clip, float speed, std::string nextState) {
    return AddState(std::move(name), std::make_shared<const AnimationClip>(std::move(clip)), speed,
                    std::move(nextState));
}

void Animator::SetDefaultState(std::string_view name) {
    const std::size_t index = IndexOf(name);
    if (index == kNone) return ReportUnknown(name);
    defaultState_ = index;
    EnterDefaultIfIdle();
}

bool Animator::HasState(std::string_view name) const { return IndexOf(name) != kNone; }

void Animator::Play(std::string_view stateName) {
    const std::size_t index = IndexOf(stateName);
    if (index == kNone) return ReportUnknown(stateName);
    if (!isActiveAndEnabled()) {
        // Nothing is sampled or fired while hidden. Only the choice is kept, and OnEnable enters
        // it; a second Play before then replaces the first.
        current_ = index;
        playedWhileHidden_ = true;
        return;
    }
    if (index != current_) Enter(index);
}

const std::string& Animator::CurrentStateName() const {
    return current_ == kNone ? kNoState : states_[current_].name;
}

bool Animator::IsInState(std::string_view name) const { return current_ != kNone && states_[current_].name == name; }

// Adds completed passes to the fraction of the current one: a looping clip of 2 seconds that is
// 0.5 seconds into its second pass gives 1 + 0.25 = 1.25. A clip without length has no fraction,
// so it reports 1 once finished and 0 before.
float Animator::normalizedTime() const {
    if (current_ == kNone) return 0.0f;
    const float length = states_[current_].clip->duration();
    if (length <= 0.0f) return finished_ ? 1.0f : 0.0f;
    return static_cast<float>(loops_) + time_ / length;
}

std::size_t Animator::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return i;
    }
    return kNone;
}

void Animator::ReportUnknown(std::string_view name) {
    if (std::find(reported_.begin(), reported_.end(), name) != reported_.end()) return;
    reported_.emplace_back(name);
    Log::Error(fmt::format("Animator on '{}' has no state named '{}'; the request is ignored",
                           gameObject().name, name));
}

void Animator::EnterDefaultIfIdle() {
    if (isActiveAndEnabled() && current_ == kNone && defaultState_ != kNone) Enter(defaultState_);
}

// Static and given a weak reference, so it can run after a callback has destroyed the animator.
// Comparing generations rather than indices also notices a state that was left and entered again.
bool Animator::StillIn(const Weak<Animator>& self, std::uint64_t generation) {
    return self && self->generation_ == generation && self->isActiveAndEnabled();
}

// All fields are set before the clip is sampled or an event fires, so a callback that asks for the
// state or plays another finds the machine already in the new one.
void Animator::Enter(std::size_t index) {
    current_ = index;
    time_ = 0.0f;
    loops_ = 0;
    finished_ = false;
    enteredFrame_ = world().frameCount();
    const std::uint64_t generation = ++generation_;
    // Holds its own share of the clip: a callback may add states, which can move the states_ array
    // or replace this entry.
    const std::shared_ptr<const AnimationClip> clip = states_[index].clip;
    const Weak<Animator> self(this);
    clip->Sample(gameObject(), 0.0f, bindings_);
    if (!StillIn(self, generation)) return;
    // Example: the time-0 event of A plays B and that of B plays A. Eight nested entries fire
    // their events; the ninth still shows its pose but fires nothing, which ends the chain.
    if (enterDepth_ >= kMaxEntryDepth) {
        Log::Error(fmt::format("Animator on '{}': states keep playing each other on entry; events of '{}' skipped",
                               gameObject().name, states_[index].name));
        return;
    }
    std::vector<std::size_t> due;
    clip->EventsUpTo(0.0f, due);
    ++enterDepth_;
    Fire(self, generation, clip, due);
    // A callback may have removed the animator, and then there is no counter left to lower.
    if (self) --enterDepth_;
}

// Works out the new time and the events crossed, then writes the pose, then fires. Callbacks
// therefore see the object in this frame's pose. A transition comes last, and only if no callback
// has left the state.
void Animator::Advance(float delta) {
    const std::shared_ptr<const AnimationClip> clip = states_[current_].clip;
    const float length = clip->duration();
    std::vector<std::size_t> crossed;
    // A looping clip of zero length takes the other branch and finishes at once, since its passes
    // would never use up any time.
    if (clip->loop && length > 0.0f) {
        time_ = AdvanceLooping(*clip, delta, crossed);
    } else {
        // Time stops exactly at the clip's length, so the last pose is sampled even when the frame
        // overshoots it.
        const float end = std::min(time_ + delta, length);
        clip->EventsBetween(time_, end, crossed);
        time_ = end;
        finished_ = end >= length;
    }
    const std::uint64_t generation = generation_;
    const Weak<Animator> self(this);
    clip->Sample(gameObject(), time_, bindings_);
    if (!StillIn(self, generation) || !Fire(self, generation, clip, crossed)) return;
    if (finished_) FollowTransition();
}

// Walks through every end of the clip that delta reaches and returns the time within the last
// pass. With length 1, time 0.75 and delta 0.5, it collects the events up to 1 and those at 0,
// counts one loop, then collects up to 0.25 and returns that.
float Animator::AdvanceLooping(const AnimationClip& clip, float delta, std::vector<std::size_t>& crossed) {
    const float length = clip.duration();
    float t = time_;
    float remaining = delta;
    for (int passes = 0; t + remaining >= length; ++passes) {
        if (passes < kMaxPassesPerFrame) {
            clip.EventsBetween(t, length, crossed);
            clip.EventsUpTo(0.0f, crossed);
        }
        remaining -= length - t;
        t = 0.0f;
        ++loops_;
        // After 64 passes with events, the whole passes still left are counted in one step. With
        // length 1, time 0 and delta 100.5, 65 passes leave 35.5; the rest is 0.5 and 35 more
        // loops make 100. The rest is shorter than the clip, so the loop ends here. The cap keeps
        // the cast to an integer in range.
        if (passes == kMaxPassesPerFrame) {
            const float rest = std::fmod(remaining, length);
            loops_ += static_cast<std::int64_t>(std::min((remaining - rest) / length, 1.0e9f));
            remaining = rest;
        }
    }
    clip.EventsBetween(t, t + remaining, crossed);
    return t + remaining;
}

// Fires the events in the order collected. The caller's share of the clip keeps the event alive
// even if its callback replaces the state.
bool Animator::Fire(const Weak<Animator>& self, std::uint64_t generation,
                    const std::shared_ptr<const AnimationClip>& clip, const std::vector<std::size_t>& events) {
    for (std::size_t index : events) {
        const AnimationEvent& event = clip->events()[index];
        if (event.callback) event.callback(gameObject());
        if (!StillIn(self, generation)) return false;
    }
    return true;
}

void Animator::FollowTransition() {
    const std::string& next = states_[current_].nextState;
    // Without a next state the machine stays finished in this one, and Update returns early from
    // then on. An unknown name ends the same way, after a report.
    if (next.empty()) return;
    const std::size_t index = IndexOf(next);
    if (index == kNone) return ReportUnknown(next);
    Enter(index);
}

}  // namespace tf
