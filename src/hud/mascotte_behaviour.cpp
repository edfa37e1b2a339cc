/*
 * Shows one mascot picture for a given time and then returns to the idle one. Each request
 * replaces the running one, so the latest call decides what is seen.
 */
#include "hud/mascotte_behaviour.h"

#include <cstddef>

#include <fmt/format.h>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/image.h"

namespace tf {
namespace {

constexpr float kIdleOnShow = 1.0f;  // seconds

}  // namespace

// Hiding ends the running sequence with the component's other routines; showing starts over.
void MascotteBehaviour::OnEnable() { ChangeAnimation(E_MASCOTTE_ANIMATION::Idle, kIdleOnShow); }

void MascotteBehaviour::ChangeAnimation(E_MASCOTTE_ANIMATION animation, float duration) {
    // Left running, an older routine would cut the new picture short: one of 2 seconds, followed
    // by another after 1.5, would bring idle back half a second later.
    StopRoutine(setAnimationRoutine);
    setAnimationRoutine = StartRoutine(SetAnimationRoutine(animation, duration));
}

Routine MascotteBehaviour::SetAnimationRoutine(E_MASCOTTE_ANIMATION animationID, float duration) {
    ShowSprite(animationID);
    co_await WaitForSeconds(duration);
    ShowSprite(E_MASCOTTE_ANIMATION::Idle);
}

void MascotteBehaviour::ShowSprite(E_MASCOTTE_ANIMATION animationID) {
    const auto index = static_cast<std::size_t>(animationID);
    if (!image) return;
    // A picture missing from the list leaves the current one in place.
    if (index < sprites.size()) {
        image->sprite = sprites[index];
        return;
    }
    Log::Warning(fmt::format("'{}' has no mascot picture {}: give its sprites list one per animation",
                             gameObject().name, index));
}

}  // namespace tf
