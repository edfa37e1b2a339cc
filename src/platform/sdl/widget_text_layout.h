#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/rich_text.h"
#include "platform/ui/text_anchor.h"

namespace tf {

// The face and pixel size a run is drawn in.
struct TextStyle {
    bool bold = false;
    float size = 0.0f;  // drawing pixels

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Glyph metrics of the faces a label draws with; the painter answers from its font atlas, tests
// from a fixed table.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual float Advance(const TextStyle& style, char32_t codepoint) const = 0;
    // Above and below the baseline, both positive.
    virtual float Ascent(const TextStyle& style) const = 0;
    virtual float Descent(const TextStyle& style) const = 0;
};

// One stretch of a run on one line: bytes [begin, end) of `runs[run].text`, drawn with its top
// left at `position` (relative to the label rect's top-left corner, y down).
struct PlacedText {
    std::size_t run = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
    glm::vec2 position{0.0f};
    float width = 0.0f;
};

struct TextLayout {
    std::vector<PlacedText> pieces;
    int lineCount = 0;
    glm::vec2 size{0.0f};  // of the laid-out block
};

// Lays rich-text runs out in a rect: lines break at "\n" and, when `wrap` is set, at ordinary
// spaces before a word would pass the rect's width (a no-break space holds its words together; a
// word wider than the rect is split between letters). The spaces at a wrap are dropped. Each line
// is aligned by `alignment`, and the block as a whole; a block taller than the rect overflows it
// evenly about its alignment point. `scale` turns a run's size (canvas units) into pixels.
TextLayout LayoutText(const std::vector<TextRun>& runs, float scale, const TextMeasurer& measurer,
                      glm::vec2 rectSize, TextAnchor alignment, bool wrap = true);

// The next codepoint of UTF-8 text at `at`, which moves past it; a malformed byte reads as U+FFFD.
char32_t NextCodepoint(std::string_view text, std::size_t& at);

}  // namespace tf
