/*
 * Turns styled UTF-8 runs into positioned pieces of text inside a rect. LayoutText has the runs
 * flattened into one glyph array, cuts that array into lines, measures each line's height and then
 * turns the lines back into byte ranges of their runs, with positions. The array does not change
 * once decoded, so a line is just a pair of indices into it, and a width is a sum of advances over
 * such a range.
 */
#include "platform/sdl/widget_text_layout.h"

#include <algorithm>

namespace tf {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One codepoint of the text with where it came from and how wide it is.
struct Glyph {
    // Index into the runs. The two offsets after it are bytes in that run's text, so a piece can
    // be cut from the source string without encoding it again.
    std::size_t run;
    std::size_t begin;
    std::size_t end;
    char32_t codepoint;
    float advance;
};

// U+00A0 is left out, so WordEnd runs straight through it and the words on both sides wrap as one.
bool IsBreakingSpace(char32_t c) { return c == U' ' || c == U'\t'; }

struct Line {
    std::size_t first = 0;  // glyph indices [first, last)
    std::size_t last = 0;
    float width = 0.0f;     // without the spaces it ends with
};

// A carriage return yields no glyph, so "\r\n" breaks the line once. A newline stays in the array
// with zero advance because LineBreaker has to meet it. A run without a size is measured at size
// 0.
std::vector<Glyph> Decode(const std::vector<TextRun>& runs, float scale, const TextMeasurer& measurer) {
    std::vector<Glyph> glyphs;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string& text = runs[r].text;
        const TextStyle style{runs[r].bold, runs[r].size.value_or(0.0f) * scale};
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t begin = at;
            char32_t c = NextCodepoint(text, at);
            if (c == U'\r') continue;
            if (c == U'\t') c = U' ';
            const float advance = c == U'\n' ? 0.0f : measurer.Advance(style, c);
            glyphs.push_back({r, begin, at, c, advance});
        }
    }
    return glyphs;
}

TextStyle StyleOf(const std::vector<TextRun>& runs, std::size_t run, float scale) {
    if (runs.empty()) return {};
    const TextRun& source = runs[std::min(run, runs.size() - 1)];
    return {source.bold, source.size.value_or(0.0f) * scale};
}

// Greedy breaking: a word goes on the line when it fits, else it starts the next line.
class LineBreaker {
public:
    LineBreaker(const std::vector<Glyph>& glyphs, float maxWidth) : glyphs_(glyphs), maxWidth_(maxWidth) {}

    // Spaces join the current line without a width test; only a word can cause a wrap. The closing
    // EndLine is unconditional, so "a\n" gives two lines, the second one empty.
    std::vector<Line> Break() {
        std::size_t i = 0;
        while (i < glyphs_.size()) {
            const char32_t c = glyphs_[i].codepoint;
            if (c == U'\n') {
                EndLine();
                StartLine(++i);
            } else if (IsBreakingSpace(c)) {
                line_.last = ++i;
            } else {
                i = PlaceWord(i);
            }
        }
        EndLine();
        return std::move(lines_);
    }

private:
    float Width(std::size_t from, std::size_t to) const {
        float width = 0.0f;
        for (std::size_t i = from; i < to; ++i) width += glyphs_[i].advance;
        return width;
    }

    std::size_t WordEnd(std::size_t from) const {
        while (from < glyphs_.size() && glyphs_[from].codepoint != U'\n' && !IsBreakingSpace(glyphs_[from].codepoint)) {
            ++from;
        }
        return from;
    }

    // With a limit of 50 and advances of 10, "abc def" has before = 40 and word = 30, so "def"
    // starts a new line and EndLine trims the first to "abc", width 30. hasWord_ keeps a word that
    // follows only leading spaces on their line, where wrapping would leave a blank line above it.
    // A limit of 0 turns off both wrapping and splitting.
    std::size_t PlaceWord(std::size_t start) {
        const std::size_t end = WordEnd(start);
        const float before = Width(line_.first, start);
        const float word = Width(start, end);
        if (maxWidth_ > 0.0f && hasWord_ && before + word > maxWidth_) {
            EndLine();
            StartLine(start);
        }
        if (maxWidth_ > 0.0f && word > maxWidth_ && Width(line_.first, end) > maxWidth_) return SplitWord(start, end);
        line_.last = end;
        contentEnd_ = end;
        hasWord_ = true;
        return end;
    }

    // A word wider than the line: as many letters per line as fit, at least one.
    std::size_t SplitWord(std::size_t start, std::size_t end) {
        // With a limit of 25 and advances of 10, "abcde" becomes "ab", "cd" and "e". Taking one
        // letter even when it does not fit guarantees progress. The line of the last part stays
        // open, so the following text can still join it.
        std::size_t i = start;
        while (i < end) {
            float width = Width(line_.first, i);
            std::size_t j = i;
            while (j < end && (j == i || width + glyphs_[j].advance <= maxWidth_)) width += glyphs_[j++].advance;
            line_.last = contentEnd_ = j;
            hasWord_ = true;
            if (j < end) {
                EndLine();
                StartLine(j);
            }
            i = j;
        }
        return end;
    }

    void StartLine(std::size_t first) {
        line_ = Line{first, first, 0.0f};
        contentEnd_ = first;
        hasWord_ = false;
    }

    // Spaces that end a line do not count for its alignment; a line of spaces only keeps them.
    void EndLine() {
        // line_.last also covers spaces met after the last word, while contentEnd_ stops right
        // behind that word.
        Line done = line_;
        if (hasWord_) done.last = contentEnd_;
        done.width = Width(done.first, done.last);
        lines_.push_back(done);
    }

    const std::vector<Glyph>& glyphs_;
    float maxWidth_;
    std::vector<Line> lines_;
    Line line_;
    std::size_t contentEnd_ = 0;
    bool hasWord_ = false;
};

struct LineMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
};

// Ascent and descent are maximised separately: runs of 20/4 and 12/6 give a line of 20/6. A line
// without glyphs takes its height from fallbackRun, so a blank line still has one.
LineMetrics MetricsOf(const Line& line, const std::vector<Glyph>& glyphs, const std::vector<TextRun>& runs,
                      std::size_t fallbackRun, float scale, const TextMeasurer& measurer) {
    LineMetrics metrics;
    bool any = false;
    std::size_t lastRun = static_cast<std::size_t>(-1);
    for (std::size_t i = line.first; i < line.last; ++i) {
        if (glyphs[i].run == lastRun) continue;
        lastRun = glyphs[i].run;
        const TextStyle style = StyleOf(runs, lastRun, scale);
        metrics.ascent = std::max(metrics.ascent, measurer.Ascent(style));
        metrics.descent = std::max(metrics.descent, measurer.Descent(style));
        any = true;
    }
    if (!any) {
        const TextStyle style = StyleOf(runs, fallbackRun, scale);
        metrics = {measurer.Ascent(style), measurer.Descent(style)};
    }
    return metrics;
}

// Consecutive glyphs of one run on a line become one piece.
void PlaceLine(const Line& line, const std::vector<Glyph>& glyphs, const std::vector<TextRun>& runs, float x,
               float baseline, float scale, const TextMeasurer& measurer, std::vector<PlacedText>& out) {
    // All pieces of a line share its baseline. With the baseline at 20, a run of ascent 20 has its
    // top at 0 and one of ascent 12 at 8.
    for (std::size_t i = line.first; i < line.last;) {
        const std::size_t run = glyphs[i].run;
        PlacedText piece{run, glyphs[i].begin, glyphs[i].end, {x, 0.0f}, 0.0f};
        for (; i < line.last && glyphs[i].run == run; ++i) {
            piece.end = glyphs[i].end;
            piece.width += glyphs[i].advance;
        }
        piece.position.y = baseline - measurer.Ascent(StyleOf(runs, run, scale));
        x += piece.width;
        out.push_back(piece);
    }
}

}  // namespace

// `at` must be inside the text on entry. The lead byte gives the number of continuation bytes, and
// each of those adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        ++at;
        return kReplacement;
    }
    // A sequence cut off by the end of the text consumes only its lead byte, so the next call
    // starts afresh at the byte behind it.
    if (at + static_cast<std::size_t>(extra) >= text.size()) {
        ++at;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = byte(at + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        c = (c << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(extra) + 1;
    // Indexed by the number of continuation bytes. Overlong forms (C0 80 would decode to 0),
    // surrogates and values above U+10FFFF are rejected, but their whole sequence has been
    // consumed by now.
    const char32_t smallest[4] = {0, 0x80, 0x800, 0x10000};
    if (c < smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
    return c;
}

TextLayout LayoutText(const std::vector<TextRun>& runs, float scale, const TextMeasurer& measurer,
                      glm::vec2 rectSize, TextAnchor alignment, bool wrap) {
    TextLayout layout;
    const std::vector<Glyph> glyphs = Decode(runs, scale, measurer);
    if (glyphs.empty()) return layout;
    // Zero means no limit to LineBreaker, so without `wrap` only newlines break lines.
    const std::vector<Line> lines = LineBreaker(glyphs, wrap ? rectSize.x : 0.0f).Break();

    std::vector<LineMetrics> metrics;
    float height = 0.0f;
    float width = 0.0f;
    for (const Line& line : lines) {
        // After a final newline the last line starts past the end of the array and borrows the run
        // of the last glyph.
        const std::size_t run = line.first < glyphs.size() ? glyphs[line.first].run : glyphs.back().run;
        metrics.push_back(MetricsOf(line, glyphs, runs, run, scale, measurer));
        height += metrics.back().ascent + metrics.back().descent;
        width = std::max(width, line.width);
    }
    const glm::vec2 share = AlignmentShare(alignment);
    // At a share of 0.5 a block of 40 in a rect of 100 starts at 30, and one of 140 starts at -20,
    // sticking out by 20 on both sides.
    float top = (rectSize.y - height) * share.y;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const float x = (rectSize.x - lines[l].width) * share.x;
        PlaceLine(lines[l], glyphs, runs, x, top + metrics[l].ascent, scale, measurer, layout.pieces);
        top += metrics[l].ascent + metrics[l].descent;
    }
    layout.lineCount = static_cast<int>(lines.size());
    layout.size = {width, height};
    return layout;
}

}  // namespace tf
