#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/font.h"

namespace tf {

enum class TextAlignment { Left, Center, Right };

// Text drawn in the object's x-y plane, its front toward -z, inside a box centred on the object;
// the text is centred vertically in the box and shrunk, never enlarged, until it fits.
class TextMesh : public Component {
public:
    std::string text;
    Color color = Color::White();
    float fontSize = 0.1f;        // line height in local units when the text fits at that size
    const Font* font = nullptr;   // content asset; the backend's default typeface when null
    TextAlignment alignment = TextAlignment::Center;
    glm::vec2 boxSize{1.0f};      // local units; the text never goes past it

    // The size to draw at: `fontSize`, or smaller so that text whose extent at size 1 is
    // `unitExtent` (as the backend measures it with `font`) fits the box.
    float FittedFontSize(glm::vec2 unitExtent) const;
};

}  // namespace tf
