/*
 * Measures the time between frame starts and caps it using the wait EndFrame planned, so both
 * calls must read one clock.
 */
#include "platform/frame_pacer.h"

#include <algorithm>
#include <cmath>

#include "platform/world.h"

namespace tf {

float FramePacer::BeginFrame(double now) {
    if (!started_) {
        started_ = true;
        frameStart_ = now;
        return 0.0f;
    }
    const double elapsed = std::max(0.0, now - frameStart_);
    const double planned = nextFrameAt_ - frameStart_;
    // With 0.5 s planned, a frame arriving after 2 s is handed 0.6 s; an infinite plan has no
    // length to extend, hence the fixed cap.
    const double limit = std::isfinite(planned) ? std::max(planned, 0.0) + kMaxStall : kMaxIdleStep;
    frameStart_ = now;
    return static_cast<float>(std::min(elapsed, limit));
}

double FramePacer::EndFrame(const World& world, bool inputArrived, bool pictureChanged, double deviceDue) {
    const double due = inputArrived || pictureChanged ? 0.0 : std::min(deviceDue, world.SecondsUntilDue());
    nextFrameAt_ = frameStart_ + std::max(kFrameInterval, due);
    return nextFrameAt_;
}

}  // namespace tf
