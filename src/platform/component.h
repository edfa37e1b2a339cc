#pragma once

#include <cstdint>
#include <limits>

#include "platform/object.h"
#include "platform/routine.h"

namespace tf {

class GameObject;
class Transform;
class World;

// A due time that never comes: nothing will happen without input.
inline constexpr double kNothingDue = std::numeric_limits<double>::infinity();

// A behaviour attached to a scene object. The frame loop calls the hooks below, in this order
// over a component's life; a component only overrides the ones it needs.
class Component : public Object {
public:
    ~Component() override = default;

    virtual void Awake() {}           // created (or first shown, if created hidden)
    virtual void OnEnable() {}        // shown
    virtual void Start() {}           // once, before the first Update
    virtual void Update() {}          // every frame
    virtual void LateUpdate() {}      // every frame, after all updates and routines
    virtual void OnDisable() {}       // hidden, or about to be removed
    virtual void OnDestroy() {}       // removed (only if it was ever awoken)
    virtual void OnPointerClick() {}  // its object was tapped
    // Unscaled seconds until the component next changes what the game shows or does by itself,
    // without input or a routine: 0 while it moves every frame, kNothingDue when it waits. An
    // idle window sleeps until the nearest due time of the world, so a component whose Update
    // or LateUpdate moves something over time must say so here.
    virtual double SecondsUntilDue() const { return kNothingDue; }

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    // Routines belong to the component: hiding or removing its object ends them. A component
    // that is not shown cannot start one (the handle comes back empty).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;      // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool queuedForStart_ = false;
    std::int32_t updateSlot_ = -1;  // index in the world's update list while live
};

}  // namespace tf
