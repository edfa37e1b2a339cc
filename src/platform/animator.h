#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation_clip.h"
#include "platform/component.h"

namespace tf {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // shared by the copies of a template
    float speed = 1.0f;                         // clip seconds per scaled second, 0 or more
    std::string nextState;                      // entered when a non-looping clip has played out
};

// An animation state machine: named states, each playing one clip on the object and its
// children. Entering a state writes the clip's first pose at once and fires its events at
// time 0; the clip then advances by the scaled frame time from the next frame's Update.
// A non-looping clip writes its last pose once and then leaves the targets alone.
// Hidden, it pauses; shown again, it starts its default state over, or the state played
// while it was hidden.
class Animator final : public Component {
public:
    void OnEnable() override;
    void Update() override;
    double SecondsUntilDue() const override;  // 0 while a clip plays on

    // The first state added is the default one unless SetDefaultState names another.
    Animator& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f,
                       std::string nextState = {});
    Animator& AddState(std::string name, AnimationClip clip, float speed = 1.0f, std::string nextState = {});
    void SetDefaultState(std::string_view name);
    bool HasState(std::string_view name) const;

    // Starts the state from its beginning, unless the machine stands in it already: then it
    // goes on from where it is. An unknown name is reported once and ignored.
    void Play(std::string_view stateName);
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view name) const;
    // Passes of the clip played so far: 0.5 halfway through the first; a non-looping clip
    // stops at 1.
    float normalizedTime() const;

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::size_t IndexOf(std::string_view name) const;
    void ReportUnknown(std::string_view name);
    void EnterDefaultIfIdle();
    // A callback may play another state, hide the object or remove it: after each one the
    // machine checks it still stands where it was.
    static bool StillIn(const Weak<Animator>& self, std::uint64_t generation);
    void Enter(std::size_t index);
    void Advance(float delta);
    float AdvanceLooping(const AnimationClip& clip, float delta, std::vector<std::size_t>& crossed);
    // False when a callback left the state: the caller stops at once.
    bool Fire(const Weak<Animator>& self, std::uint64_t generation, const std::shared_ptr<const AnimationClip>& clip,
              const std::vector<std::size_t>& events);
    void FollowTransition();

    std::vector<AnimatorState> states_;
    std::size_t defaultState_ = kNone;
    std::size_t current_ = kNone;
    float time_ = 0.0f;  // clip seconds into the current pass
    std::int64_t loops_ = 0;  // passes completed
    bool finished_ = false;
    bool playedWhileHidden_ = false;
    std::uint64_t enteredFrame_ = 0;
    std::uint64_t generation_ = 0;  // grows at every entry, so callbacks can see they left the state
    int enterDepth_ = 0;
    AnimationBindings bindings_;
    std::vector<std::string> reported_;
};

}  // namespace tf
