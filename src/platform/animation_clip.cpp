/*
 * Applies keyframed tracks to an object and its descendants at a given time, and finds the events
 * that fall in a span of time. Sample writes positions, scales and alpha as it meets them, but
 * gathers rotations per target and holds back shown flags, which go last. AnimationBindings
 * carries what must last between samples, namely the angles last written and the problems already
 * logged, so sampling leaves the clip itself unchanged.
 */
#include "platform/animation_clip.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/game_object.h"
#include "platform/log.h"

namespace tf {
namespace {

// The rotation components one sample sets on one target.
struct EulerWrite {
    // A view of the track's own string, so it must not outlive the clip's tracks.
    std::string_view path;
    GameObject* target;
    bool set[3] = {false, false, false};
    float degrees[3] = {0.0f, 0.0f, 0.0f};
};

GameObject* Resolve(GameObject& animated, std::string_view path) {
    return path.empty() ? &animated : animated.Find(path);
}

// Relies on the X, Y and Z entries of a property standing together in the enum. RotationZ against
// RotationX gives 2, while PositionX gives -3 and ScaleX 3, which is how Sample tells that a track
// is not a rotation.
int AxisOf(AnimatedProperty property, AnimatedProperty first) {
    return static_cast<int>(property) - static_cast<int>(first);
}

void SetShown(GameObject& target, GameObject& animated, float value, AnimationBindings& bindings) {
    // Hiding its own object would stop the animator in the middle of its own sample.
    if (&target == &animated) return bindings.Report("", "its own shown flag is not animated", animated);
    const bool shown = value >= 0.5f;
    // Skipped when the flag already matches, so a held value does not call SetActive at every
    // sample.
    if (target.activeSelf() != shown) target.SetActive(shown);
}

void SetAlpha(GameObject& target, float value) {
    for (const auto& component : target.components()) {
        if (auto* receiver = dynamic_cast<AlphaReceiver*>(component.get())) receiver->SetAlpha(value);
    }
}

EulerWrite& EulerFor(std::vector<EulerWrite>& writes, std::string_view path, GameObject& target) {
    for (EulerWrite& write : writes) {
        // Matches by object, so tracks for X and Z of one target share an entry and are written
        // together. The returned reference is good only until the next call, as adding an entry
        // may move the others.
        if (write.target == &target) return write;
    }
    return writes.emplace_back(EulerWrite{path, &target});
}

void ApplyEuler(const EulerWrite& write, AnimationBindings& bindings) {
    // Axes without a track keep their base angle: a base of (0, 90, 0) with X animated to 30 gives
    // (30, 90, 0).
    glm::vec3 degrees = bindings.EulerBase(write.path, *write.target);
    for (int axis = 0; axis < 3; ++axis) {
        if (write.set[axis]) degrees[axis] = write.degrees[axis];
    }
    write.target->transform().SetLocalEulerAngles(degrees);
    // Must follow the write, because RememberEuler reads the target's rotation back as the mark of
    // what was written.
    bindings.RememberEuler(write.path, *write.target, degrees);
}

void ApplyValue(const AnimationTrack& track, GameObject& target, float value) {
    Transform& transform = target.transform();
    using P = AnimatedProperty;
    switch (track.property) {
        case P::PositionX: case P::PositionY: case P::PositionZ:
            transform.localPosition[AxisOf(track.property, P::PositionX)] = value;
            break;
        case P::ScaleX: case P::ScaleY: case P::ScaleZ:
            transform.localScale[AxisOf(track.property, P::ScaleX)] = value;
            break;
        case P::Alpha:
            SetAlpha(target, value);
            break;
        // Rotations and shown flags do not come here; Sample handles them itself.
        default:
            break;
    }
}

}  // namespace

glm::vec3 AnimationBindings::EulerBase(std::string_view path, GameObject& target) const {
    for (const EulerMemory& memory : euler_) {
        if (memory.path != path) continue;
        // One rotation can be expressed by several sets of angles, so reading them back could make
        // an axis without a track jump. The remembered angles are used only while the rotation is
        // exactly the one written; a change made elsewhere, or another object now at this path,
        // falls through to reading back.
        if (memory.target == &target && memory.written == target.transform().localRotation) return memory.degrees;
        // RememberEuler keeps a single entry per path, so there is no other to look for.
        break;
    }
    return target.transform().localEulerAngles();
}

void AnimationBindings::RememberEuler(std::string_view path, GameObject& target, const glm::vec3& degrees) {
    const glm::quat written = target.transform().localRotation;
    for (EulerMemory& memory : euler_) {
        if (memory.path == path) {
            memory = {memory.path, Weak<GameObject>(&target), degrees, written};
            return;
        }
    }
    euler_.push_back({std::string(path), Weak<GameObject>(&target), degrees, written});
}

void AnimationBindings::Report(std::string_view path, std::string_view problem, const GameObject& animated) {
    // The object's name is not part of the key, so the same problem at the same path is logged
    // once even if the name changes.
    std::string key = fmt::format("{}|{}", path, problem);
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.push_back(std::move(key));
    Log::Warning(fmt::format("Animation of '{}', track '{}': {}; the track is skipped", animated.name, path, problem));
}

AnimationClip& AnimationClip::AddTrack(std::string path, AnimatedProperty property, AnimationCurve curve) {
    tracks_.push_back({std::move(path), property, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name, std::function<void(GameObject&)> callback) {
    const auto later =
        std::find_if(events_.begin(), events_.end(), [&](const AnimationEvent& e) { return e.time > time; });
    // Goes before the first strictly later event: with events at 0.2 and 0.5, a new one at 0.2
    // lands between them.
    events_.insert(later, {time, std::move(name), std::move(callback)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name, std::function<void()> callback) {
    // An empty callback is passed on as empty. Wrapped in the lambda below it would look callable
    // and throw when called.
    if (!callback) return AddEvent(time, std::move(name), std::function<void(GameObject&)>());
    return AddEvent(time, std::move(name), [callback = std::move(callback)](GameObject&) { callback(); });
}

void AnimationClip::Sample(GameObject& animated, float time, AnimationBindings& bindings) const {
    std::vector<EulerWrite> rotations;
    std::vector<std::pair<Weak<GameObject>, float>> shown;
    for (const AnimationTrack& track : tracks_) {
        GameObject* target = Resolve(animated, track.path);
        if (!target) {
            bindings.Report(track.path, "no object at that path", animated);
            continue;
        }
        const float value = track.curve.Evaluate(time);
        const int rotationAxis = AxisOf(track.property, AnimatedProperty::RotationX);
        if (rotationAxis >= 0 && rotationAxis < 3) {
            EulerWrite& write = EulerFor(rotations, track.path, *target);
            write.set[rotationAxis] = true;
            write.degrees[rotationAxis] = value;
        } else if (track.property == AnimatedProperty::Active) {
            shown.emplace_back(Weak<GameObject>(target), value);
        } else {
            ApplyValue(track, *target, value);
        }
    }
    // These entries hold plain pointers, so they are written before any shown flag changes and its
    // hooks can remove a target.
    for (const EulerWrite& write : rotations) ApplyEuler(write, bindings);
    // Shown flags last: showing or hiding runs other components' hooks, which may remove targets.
    Weak<GameObject> animatedAlive(&animated);
    for (auto& [target, value] : shown) {
        // A hook may have removed the animated object itself, which SetShown still needs as a
        // reference.
        if (!animatedAlive) return;
        if (GameObject* alive = target.Get()) SetShown(*alive, animated, value, bindings);
    }
}

void AnimationClip::EventsBetween(float from, float to, std::vector<std::size_t>& out) const {
    for (std::size_t i = 0; i < events_.size(); ++i) {
        // Open at the start and closed at the end, so back-to-back spans report an event once: one
        // at 0.5 belongs to 0.3–0.5 and not to 0.5–0.7. An event at 0 is missed when from is 0;
        // EventsUpTo finds it. Indices are added to whatever out already holds.
        if (events_[i].time > from && events_[i].time <= to) out.push_back(i);
    }
}

void AnimationClip::EventsUpTo(float time, std::vector<std::size_t>& out) const {
    for (std::size_t i = 0; i < events_.size(); ++i) {
        if (events_[i].time <= time) out.push_back(i);
    }
}

}  // namespace tf
