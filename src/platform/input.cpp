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
    std::erase(keysHeld_, key);
    if (held) keysHeld_.push_back(key);
}

void Input::BeginFrame() {
    keysDown_ = std::move(queuedKeys_);
    queuedKeys_.clear();
}

void Input::DeliverTaps() {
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
        for (std::size_t i = 0; weak && i < object->components().size(); ++i) {
            Component& component = *object->components()[i];
            if (component.isActiveAndEnabled()) component.OnPointerClick();
        }
    }
}

}  // namespace tf
