/*
 * Forwards a component's requests to the world through its game object, so these calls need
 * gameObject_ to be set first.
 */
#include "platform/component.h"

#include "platform/game_object.h"
#include "platform/world.h"

namespace tf {

Transform& Component::transform() const { return gameObject_->transform(); }

World& Component::world() const { return gameObject_->world(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored beforehand because Reconcile receives only the component, not the new
    // value.
    world().Reconcile(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!live_) return {};
    return world().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { world().routines().Stop(handle); }

void Component::StopAllRoutines() { world().routines().StopAllOwnedBy(this); }

}  // namespace tf
