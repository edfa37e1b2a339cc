#pragma once

#include <glm/glm.hpp>

#include "platform/assets.h"
#include "platform/color.h"
#include "platform/component.h"

namespace tf {

// Draws a picture on a flat rectangle in the object's x-y plane, its front toward -z, tinted by
// `color`; with no picture it draws the rectangle in plain `color`. Switched off by SetEnabled.
class SpriteRenderer : public Component {
public:
    const Sprite* sprite = nullptr;  // content asset; outlives the world
    Color color = Color::White();
    glm::vec2 size{1.0f};  // local units the picture is stretched to
    int sortingOrder = 0;  // higher draws over lower where surfaces coincide
};

}  // namespace tf
