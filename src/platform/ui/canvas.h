#pragma once

#include <glm/glm.hpp>

#include "platform/component.h"

namespace tf {

class World;

// The root of a tree of widgets. Its rect covers the screen, measured in canvas units: with
// ScaleWithScreenSize a canvas unit is `scale()` pixels, chosen so that the reference resolution
// fits by width (match 0), by height (match 1) or in between (a log-scale blend).
class Canvas final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    void LateUpdate() override;

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{540.0f, 960.0f};
    float matchWidthOrHeight = 0.0f;  // 0 width, 1 height
    float scaleFactor = 1.0f;         // pixels per unit with ConstantPixelSize
    // Canvases with a higher order are drawn over, and take taps before, those with a lower one.
    int sortingOrder = 0;

    // Pixels per canvas unit.
    float scale() const;
    // The canvas's size in canvas units.
    glm::vec2 size() const;

    // Arranges the layout groups and brings every widget's Transform up to date, parents first.
    void UpdateLayout();
    // UpdateLayout of every shown canvas.
    static void ForceUpdateCanvases(World& world);

private:
    glm::vec2 screenSize() const;
};

}  // namespace tf
