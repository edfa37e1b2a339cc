#pragma once

#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "platform/component.h"

namespace tf {

class RectTransform;
class World;

// Everything that places a rect in its parent, to be stored and put back.
struct RectPose {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{0.0f};

    static RectPose Of(const RectTransform& rect);
    void ApplyTo(RectTransform& rect) const;
};

// Lays its widget out one way while its canvas is taller than wide and another while it is wider.
// The shape is read whenever the object is shown and every frame, so a turned phone or a resized
// window lays out again; `onShape` hears each change (and the first shape) for what a pose
// cannot say: a grid's column count, a part shown in one shape only (keep such a layout on an
// object that stays shown, as a hidden one hears nothing).
class ShapeLayout final : public Component {
public:
    std::optional<RectPose> tall;
    std::optional<RectPose> wide;
    std::function<void(bool wide)> onShape;

    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

    // Puts the pose of the screen's current shape, if it changed since the last time.
    void Apply();
    // Puts it whatever was put before: after the poses or `onShape` were set.
    void Relayout();
    // The screen, and so every canvas on it, is wider than tall.
    static bool IsWide(World& world);

private:
    std::optional<bool> appliedWide_;
};

}  // namespace tf
