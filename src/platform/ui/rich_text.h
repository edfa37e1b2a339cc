#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

// A stretch of text drawn in one style. `size` is empty where no size tag applies (the label's
// own font size).
struct TextRun {
    std::string text;
    bool bold = false;
    std::optional<float> size;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits text at the tags <b>...</b> and <size=N>...</size> (N a non-negative number, optionally
// followed by "px"), which may nest. A tag left open applies to the end of the text (titles put
// a name on a smaller second line with "\n<size=24>" alone). A tag that is unknown or malformed,
// and a closing tag with nothing open to close, is shown as it is written. Neighbouring runs of
// one style are merged; empty runs are left out.
std::vector<TextRun> ParseRichText(std::string_view text);

}  // namespace tf
