#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/object.h"

namespace tf {

class GameObject;

// Keys the game reads; letters and digits use their lower-case character code.
enum class Key : std::int32_t {
    None = 0,
    Tab = '\t',
    Return = '\r',
    Escape = 27,
    Space = ' ',
    Left = 0x100,
    Right,
    Up,
    Down,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
};
constexpr Key KeyFromChar(char c) { return static_cast<Key>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }

// What the device reported since the last frame; the frame loop hands it out in its input phase.
class Input {
public:
    // Screen taps are routed by the hook the presentation layer installs (widgets first, then
    // the 3D colliders); a tap aimed at an object goes straight to that object.
    using TapRouter = std::function<void(glm::vec2 screenPoint)>;
    // A pointer held down and moved: where it is and how far it moved since the last report.
    using DragRouter = std::function<void(glm::vec2 screenPoint, glm::vec2 screenDelta)>;
    // A mouse wheel turned over a point: how far, in screen pixels, what lies under it should move.
    using WheelRouter = std::function<void(glm::vec2 screenPoint, glm::vec2 screenDelta)>;

    // How far, in screen pixels, a pointer may travel between press and release and still tap.
    static constexpr float kTapSlop = 24.0f;
    // How far, in screen pixels, one notch of a mouse wheel scrolls.
    static constexpr float kWheelStep = 96.0f;

    void QueueKeyDown(Key key) { queuedKeys_.push_back(key); }
    void QueueTap(glm::vec2 screenPoint) { queuedTaps_.push_back(screenPoint); }
    void QueueTap(GameObject& object) { queuedObjectTaps_.emplace_back(&object); }
    void SetTapRouter(TapRouter router) { tapRouter_ = std::move(router); }
    void SetDragRouter(DragRouter router) { dragRouter_ = std::move(router); }
    void SetWheelRouter(WheelRouter router) { wheelRouter_ = std::move(router); }

    // Raw pointer reports from the device (mouse or finger): a press and a release close together
    // make a tap at the release point; a pointer that travels further is a drag, not a tap.
    void PointerDown(glm::vec2 screenPoint);
    void PointerMove(glm::vec2 screenPoint);
    void PointerUp(glm::vec2 screenPoint);
    // A wheel turned by `notches` (positive away from the player) with the pointer at the point.
    void Wheel(glm::vec2 screenPoint, float notches);

    // Whether a pointer is held down now, and where it was last reported (screen pixels, y up);
    // the backend darkens the button under a held pointer.
    bool pointerHeld() const { return pointerDown_; }
    glm::vec2 pointerPosition() const { return lastPoint_; }

    // True in the frame in which the key went down.
    bool GetKeyDown(Key key) const;
    bool GetKey(Key key) const;
    void SetKeyHeld(Key key, bool held);

private:
    friend class World;
    void BeginFrame();
    void DeliverTaps();
    void EndFrame() { keysDown_.clear(); }

    std::vector<Key> queuedKeys_;
    std::vector<Key> keysDown_;
    std::vector<Key> keysHeld_;
    std::vector<glm::vec2> queuedTaps_;
    std::vector<Weak<GameObject>> queuedObjectTaps_;
    struct QueuedDrag {
        glm::vec2 point;
        glm::vec2 delta;
    };
    std::vector<QueuedDrag> queuedDrags_;
    std::vector<QueuedDrag> queuedWheels_;
    TapRouter tapRouter_;
    DragRouter dragRouter_;
    WheelRouter wheelRouter_;
    bool pointerDown_ = false;
    bool dragging_ = false;
    glm::vec2 pressPoint_{0.0f};
    glm::vec2 lastPoint_{0.0f};
};

}  // namespace tf
