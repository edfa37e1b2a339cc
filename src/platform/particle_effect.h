#pragma once

#include "platform/color.h"
#include "platform/component.h"
#include "platform/routine.h"

namespace tf {

// A burst of particles: it emits for `duration` seconds and its last particles fade
// `startLifetime` seconds later. The state here says when it plays; the backend draws the
// particles from time() and the settings. Templates of effects are Prefab<ParticleEffect>.
class ParticleEffect : public Component {
public:
    float duration = 1.0f;       // seconds of emission
    float startLifetime = 1.0f;  // seconds each particle lives
    bool loop = false;           // emits until stopped
    bool playOnAwake = true;     // plays each time its object is shown
    bool destroyOnEnd = false;   // removes its whole object when it ends
    Color startColor = Color::White();
    float startSize = 0.1f;      // local units
    float startSpeed = 1.0f;     // local units per second
    float emissionRate = 20.0f;  // particles per second
    int maxParticles = 100;

    void OnEnable() override;
    void OnDisable() override;
    // The backend draws the particles from the clock: 0 while playing.
    double SecondsUntilDue() const override { return playing_ ? 0.0 : kNothingDue; }

    // Starts over from the beginning; ignored while the object is hidden.
    void Play();
    // Ends at once, with the end's removal when `destroyOnEnd` is set.
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds from Play until the last particle is gone (unbounded when looping).
    float lifetime() const { return duration + startLifetime; }
    // Seconds since Play, 0 when not playing.
    float time() const;

private:
    Routine LifeRoutine();
    void End();

    RoutineHandle lifeRoutine_;
    bool playing_ = false;
    double startTime_ = 0.0;
};

}  // namespace tf
