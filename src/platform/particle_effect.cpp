/*
 * Tracks one play of the effect: Play stamps the start time and, unless looping, starts a routine
 * that calls End after lifetime(); Stop reaches the same End early.
 */
#include "platform/particle_effect.h"

#include "platform/game_object.h"
#include "platform/world.h"

namespace tf {

void ParticleEffect::OnEnable() {
    if (playOnAwake) Play();
}

// Hiding has already ended the life routine; a hidden effect shows nothing.
void ParticleEffect::OnDisable() { playing_ = false; }

void ParticleEffect::Play() {
    if (!isActiveAndEnabled()) return;
    // An earlier routine would cut the new play short: with a 2 s lifetime, a replay at 1.5 s
    // would end at 2 s.
    StopRoutine(lifeRoutine_);
    playing_ = true;
    startTime_ = world().time();
    if (!loop) lifeRoutine_ = StartRoutine(LifeRoutine());
}

void ParticleEffect::Stop() {
    if (!playing_) return;
    StopRoutine(lifeRoutine_);
    End();
}

float ParticleEffect::time() const {
    return playing_ ? static_cast<float>(world().time() - startTime_) : 0.0f;
}

Routine ParticleEffect::LifeRoutine() {
    co_await WaitForSeconds(lifetime());
    End();
}

void ParticleEffect::End() {
    playing_ = false;
    if (destroyOnEnd) world().Destroy(&gameObject());
}

}  // namespace tf
