#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/font.h"

namespace tf {

enum class TextAlignment { Left, Center, Right };

// A text broken into lines, each one line height (the size) below the one before.
struct TextMeshLines {
    std::vector<std::string> lines;
    float size = 0.0f;  // the font size the block fits its box at
};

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
    int maxLines = 1;             // above one, the text may wrap after its spaces and hyphens
    float minFontSize = 0.0f;     // wrapped text that would shrink below it splits a word too

    // The size to draw at: `fontSize`, or smaller so that text whose extent at size 1 is
    // `unitExtent` (as the backend measures it with `font`) fits the box.
    float FittedFontSize(glm::vec2 unitExtent) const;

    // The lines to draw and their size: of the ways to break the text into at most `maxLines`
    // lines, the one that draws largest; a wrap is taken only when it draws clearly larger.
    // `unitWidth` is a line's advance at size 1, as the backend measures it with `font`.
    TextMeshLines Layout(const std::function<float(const std::string&)>& unitWidth) const;
};

}  // namespace tf
