#pragma once

#include "platform/assets.h"
#include "platform/ui/graphic.h"

namespace tf {

// A picture stretched over its rect and tinted by `color`; with no sprite, a plain rectangle of
// the colour. The sprite belongs to the loaded content, which outlives every scene.
class Image final : public Graphic {
public:
    const Sprite* sprite = nullptr;
    bool preserveAspect = false;

    // How the backend styles a plain (sprite-less) rectangle, in canvas reference pixels.
    float cornerRadius = 0.0f;
    float outlineWidth = 0.0f;  // 0: no outline
    Color outlineColor = Color::White();
    bool shadow = false;  // a soft drop shadow under the rectangle
    // A darker band along the bottom edge, for buttons that stand out from the page (0: none).
    float bottomEdge = 0.0f;
    Color bottomEdgeColor = Color::White();
};

}  // namespace tf
