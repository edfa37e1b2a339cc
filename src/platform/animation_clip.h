#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation_curve.h"
#include "platform/object.h"

namespace tf {

class GameObject;

// Implemented by anything with a colour an animation can fade (pictures, labels, images):
// an alpha track writes to every component of its target that implements it.
class AlphaReceiver {
public:
    virtual ~AlphaReceiver() = default;
    virtual void SetAlpha(float alpha) = 0;
};

// One animated number of a target. Rotation is in local euler angles, degrees, per axis.
enum class AnimatedProperty {
    PositionX, PositionY, PositionZ,
    RotationX, RotationY, RotationZ,
    ScaleX, ScaleY, ScaleZ,
    Alpha,
    Active,  // shown while the curve is 0.5 or more
};

struct AnimationTrack {
    std::string path;  // names from the animated object down, "Face/Picture"; "" is the object itself
    AnimatedProperty property = AnimatedProperty::PositionX;
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0.0f;
    std::string name;  // for messages; the callback does the work
    // Given the animated object, so one clip can be shared by every copy of a template.
    std::function<void(GameObject& animated)> callback;
};

// What a playing animator remembers about its targets between samples.
class AnimationBindings {
public:
    // The euler angles last written to `target`, while its rotation is still the one written;
    // otherwise the rotation read back as angles.
    glm::vec3 EulerBase(std::string_view path, GameObject& target) const;
    void RememberEuler(std::string_view path, GameObject& target, const glm::vec3& degrees);
    // Logs a track that cannot be applied, once per path and problem.
    void Report(std::string_view path, std::string_view problem, const GameObject& animated);

private:
    struct EulerMemory {
        std::string path;
        Weak<GameObject> target;
        glm::vec3 degrees{0.0f};
        glm::quat written{1.0f, 0.0f, 0.0f, 0.0f};
    };

    std::vector<EulerMemory> euler_;
    std::vector<std::string> reported_;
};

// Authored keyframed tracks over `length` seconds, with events at times. A clip holds no
// playback state, so one clip can serve many animators.
class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(float length, bool loop) : length(length), loop(loop) {}

    float length = 0.0f;  // seconds
    bool loop = false;

    AnimationClip& AddTrack(std::string path, AnimatedProperty property, AnimationCurve curve);
    // Events stay in time order; events at one time keep the order they were added in.
    AnimationClip& AddEvent(float time, std::string name, std::function<void(GameObject&)> callback);
    AnimationClip& AddEvent(float time, std::string name, std::function<void()> callback);

    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }
    float duration() const { return length > 0.0f ? length : 0.0f; }

    // Writes every track's value at `time` to its target under `animated`.
    void Sample(GameObject& animated, float time, AnimationBindings& bindings) const;
    // Indices of the events with from < time <= to, in time order.
    void EventsBetween(float from, float to, std::vector<std::size_t>& out) const;
    // Indices of the events at or before `time` (the events due on entering at `time`).
    void EventsUpTo(float time, std::vector<std::size_t>& out) const;

private:
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace tf
