#pragma once

#include "platform/component.h"

namespace tf {

class World;

// Paces a device's frame loop around World::Step: the frame time to hand in, and when the next
// frame is needed, so that between frames the loop can sleep until then (waking early for
// input). While something moves, frames come `kFrameInterval` apart; when only timed steps are
// ahead, the next frame comes when the first is due; when nothing is, only input brings one.
// Times are seconds on whatever steady clock the loop reads.
class FramePacer {
public:
    static constexpr double kFrameInterval = 1.0 / 60.0;
    // A frame late beyond the wait that was planned (a stall) hands the game at most this much more.
    static constexpr double kMaxStall = 0.1;
    // After a wait for input, the game is handed the time that passed, up to this.
    static constexpr double kMaxIdleStep = 60.0;

    // The time to step the world by for a frame beginning at `now`.
    float BeginFrame(double now);
    // After the frame: when the next one is due, on the loop's clock; never sooner than
    // kFrameInterval after this one began, infinite when only input can change anything. A
    // frame that took input or changed the picture is followed by another at the frame pace;
    // `deviceDue` is the seconds until the backend itself needs a frame (a device to release).
    double EndFrame(const World& world, bool inputArrived, bool pictureChanged, double deviceDue = kNothingDue);
    double nextFrameAt() const { return nextFrameAt_; }

private:
    bool started_ = false;
    double frameStart_ = 0.0;
    double nextFrameAt_ = 0.0;
};

}  // namespace tf
