/*
 * Sorts raw pointer reports into taps and drags, queues them with wheel turns and keys, and hands
 * them out later. DeliverTaps drains wheels, drags, screen taps and object taps in that order.
 * Keys go another way: BeginFrame publishes the queued ones, and they read as down until EndFrame
 * clears them.
 */
#include "platform/input.h"

#include <algorithm>

#include "platform/game_object.h"

namespace tf {

bool Input::GetKeyDown(Key key) const {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

bool Input::GetKey(Key key) const {
    return std::find(keysHeld_.begin(), keysHeld_.end(), key) != keysHeld_.end() || GetKeyDown(key);
}

void Input::SetKeyHeld(Key key, bool held) {
    // Erasing first keeps a single entry per key when a held key is reported again.
    std::erase(keysHeld_, key);
    if (held) keysHeld_.push_back(key);
}

void Input::BeginFrame() {
    keysDown_ = std::move(queuedKeys_);
    queuedKeys_.clear();
}

void Input::PointerDown(glm::vec2 screenPoint) {
    pointerDown_ = true;
    dragging_ = false;
    pressPoint_ = lastPoint_ = screenPoint;
}

void Input::PointerMove(glm::vec2 screenPoint) {
    if (!pointerDown_) return;
    if (!dragging_ && glm::distance(screenPoint, pressPoint_) > kTapSlop) dragging_ = true;
    // lastPoint_ also advances below the slop, so with a press at 0 and moves to 20 and 30 pixels,
    // the first drag delta is 10, not 30.
    if (dragging_) queuedDrags_.push_back({screenPoint, screenPoint - lastPoint_});
    lastPoint_ = screenPoint;
}

void Input::PointerUp(glm::vec2 screenPoint) {
    if (!pointerDown_) return;
    // Handles the release as a move first, so a jump past the slop with no move report in between
    // still becomes a drag.
    PointerMove(screenPoint);
    if (!dragging_) QueueTap(screenPoint);
    pointerDown_ = dragging_ = false;
}

void Input::Wheel(glm::vec2 screenPoint, float notches) {
    // Turning the wheel away shows what lies above, as a finger dragging the content down would.
    if (notches != 0.0f) queuedWheels_.push_back({screenPoint, {0.0f, -notches * kWheelStep}});
}

void Input::DeliverTaps() {
    std::vector<QueuedDrag> wheels = std::move(queuedWheels_);
    queuedWheels_.clear();
    if (wheelRouter_) {
        for (const QueuedDrag& wheel : wheels) wheelRouter_(wheel.point, wheel.delta);
    }
    std::vector<QueuedDrag> drags = std::move(queuedDrags_);
    queuedDrags_.clear();
    if (dragRouter_) {
        for (const QueuedDrag& drag : drags) dragRouter_(drag.point, drag.delta);
    }
    // The queue is emptied before the router runs, so a screen tap queued by a handler waits for
    // the next call.
    std::vector<glm::vec2> taps = std::move(queuedTaps_);
    queuedTaps_.clear();
    if (tapRouter_) {
        for (const glm::vec2& point : taps) tapRouter_(point);
    }
    std::vector<Weak<GameObject>> objectTaps = std::move(queuedObjectTaps_);
    queuedObjectTaps_.clear();
    for (auto& weak : objectTaps) {
        GameObject* object = weak.Get();
        if (!object || !object->activeInHierarchy()) continue;
        // A click handler may destroy the object or change its components, so the weak reference
        // and the size are checked again before each step.
        for (std::size_t i = 0; weak && i < object->components().size(); ++i) {
            Component& component = *object->components()[i];
            if (component.isActiveAndEnabled()) component.OnPointerClick();
        }
    }
}

}  // namespace tf
