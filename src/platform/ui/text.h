#pragma once

#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_anchor.h"

namespace tf {

// A label. With `richText` its text may carry <b> and <size=N> tags; `lightAngle` (radians) is
// the direction of the light the text shading simulates on the glyphs' bevel.
class Text final : public Graphic {
public:
    std::string text;
    std::string font;  // the name of a font of the content folder; empty for the default font
    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lightAngle = 0.0f;
    // Above 0 and below fontSize: a text too big for the rect is drawn smaller, down to this size,
    // until it fits (a name the player typed, say).
    float minFontSize = 0.0f;

    // The runs to draw, every one with its size.
    std::vector<TextRun> Runs() const;
    // What the player reads: the text without its tags.
    std::string PlainText() const;
};

}  // namespace tf
