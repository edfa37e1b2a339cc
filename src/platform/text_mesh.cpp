#include "platform/text_mesh.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace tf {
namespace {

constexpr float kWrapGain = 1.1f;  // a wrap must draw at least this much larger than fewer lines
constexpr int kMinPieceLetters = 3;  // a split word keeps this many letters on each side

// A place a line may end: before byte `at`; a space there is dropped, a split word gets a hyphen.
struct Break {
    std::size_t at = 0;
    bool dropsSpace = false;
    bool addsHyphen = false;
};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Byte offsets of the codepoints of `text`.
std::vector<std::size_t> CodepointStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[i]))) starts.push_back(i);
    }
    return starts;
}

std::vector<Break> NaturalBreaks(const std::string& text) {
    std::vector<Break> breaks;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == ' ') breaks.push_back({i, true, false});
        if (text[i] == '-') breaks.push_back({i + 1, false, false});
    }
    return breaks;
}

// The codepoint starting at byte `at`, lower-cased for ASCII; enough UTF-8 for Latin letters.
char32_t LetterAt(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (byte(at) < 0x80) return static_cast<char32_t>(byte(at) >= 'A' && byte(at) <= 'Z' ? byte(at) + 32 : byte(at));
    if ((byte(at) & 0xE0) == 0xC0 && at + 1 < text.size()) return ((byte(at) & 0x1F) << 6) | (byte(at + 1) & 0x3F);
    return U'\uFFFD';
}

bool IsVowel(char32_t c) {
    static constexpr std::u32string_view kVowels =
        U"aeiouyàáâãäåæèéêëìíîïòóôõöøùúûüýÿœÀÁÂÃÄÅÆÈÉÊËÌÍÎÏÒÓÔÕÖØÙÚÛÜÝŒ";
    return kVowels.find(c) != std::u32string_view::npos;
}

// Two consonants read as one sound or one onset, so a split never parts them.
bool HoldTogether(char32_t a, char32_t b) {
    static constexpr std::u32string_view kBeforeLiquid = U"bcdfgkptv";
    if ((b == U'l' || b == U'r') && kBeforeLiquid.find(a) != std::u32string_view::npos) return true;
    if (b == U'h' && (a == U'c' || a == U'p' || a == U't' || a == U's' || a == U'g')) return true;
    if ((a == U'g' && b == U'n') || (a == U'd' && b == U'g') || (a == U'c' && b == U'k')) return true;
    if ((a == U'q' || a == U'g') && b == U'u') return true;
    return (a == U'l' || a == U'r') && a == b;
}

// Between syllables, roughly as the three languages hyphenate: before a lone consonant or an
// onset of two (ta-ble, Sou-coupe, Micro-phone), or between two consonants that do not hold
// together (Hip-popotame, Tour-nesol).
bool BetweenSyllables(char32_t beforeBefore, char32_t before, char32_t after, char32_t afterAfter) {
    if (IsVowel(after)) return false;
    if (IsVowel(before)) return IsVowel(afterAfter) || HoldTogether(after, afterAfter);
    return IsVowel(beforeBefore) && !HoldTogether(before, after) && (IsVowel(afterAfter) || HoldTogether(after, afterAfter));
}

// Inside words only, with enough letters on both sides of the split; with `syllablesOnly`, only
// between syllables.
std::vector<Break> WordSplits(const std::string& text, bool syllablesOnly) {
    const std::vector<std::size_t> starts = CodepointStarts(text);
    const auto letter = [&](std::size_t k) { return LetterAt(text, starts[k]); };
    const auto isLetter = [&](std::size_t k) { return text[starts[k]] != ' ' && text[starts[k]] != '-'; };
    std::vector<Break> breaks;
    for (std::size_t k = kMinPieceLetters; k + kMinPieceLetters <= starts.size(); ++k) {
        bool inside = true;
        for (std::size_t j = k - kMinPieceLetters; j < k + kMinPieceLetters; ++j) inside = inside && isLetter(j);
        if (!inside) continue;
        if (syllablesOnly && !BetweenSyllables(letter(k - 2), letter(k - 1), letter(k), letter(k + 1))) continue;
        breaks.push_back({starts[k], false, true});
    }
    return breaks;
}

std::vector<std::string> Split(const std::string& text, const std::vector<Break>& chosen) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (const Break& b : chosen) {
        lines.push_back(text.substr(from, b.at - from) + (b.addsHyphen ? "-" : ""));
        from = b.at + (b.dropsSpace ? 1 : 0);
    }
    lines.push_back(text.substr(from));
    return lines;
}

class LineSearch {
    struct Candidate : TextMeshLines {
        float widest = 0.0f;  // the longest line at size 1
    };

public:
    LineSearch(const TextMesh& mesh, const std::function<float(const std::string&)>& unitWidth)
        : mesh_(mesh), unitWidth_(unitWidth) {}

    // The best layout of each line count, index 0 for one line.
    std::vector<TextMeshLines> Best(const std::vector<Break>& breaks) {
        best_.assign(static_cast<std::size_t>(std::max(mesh_.maxLines, 1)), Candidate{});
        breaks_ = &breaks;
        chosen_.clear();
        Choose(0);
        return {best_.begin(), best_.end()};
    }

private:
    void Choose(std::size_t from) {
        Consider();
        if (static_cast<int>(chosen_.size()) + 1 >= mesh_.maxLines) return;
        for (std::size_t i = from; i < breaks_->size(); ++i) {
            chosen_.push_back((*breaks_)[i]);
            Choose(i + 1);
            chosen_.pop_back();
        }
    }

    void Consider() {
        Candidate candidate;
        candidate.lines = Split(mesh_.text, chosen_);
        float widest = 0.0f;
        for (const std::string& line : candidate.lines) widest = std::max(widest, unitWidth_(line));
        const float count = static_cast<float>(candidate.lines.size());
        candidate.size = mesh_.FittedFontSize({widest, count});
        candidate.widest = widest;
        Candidate& best = best_[candidate.lines.size() - 1];
        // Of two that draw as large, the one with the shorter longest line looks balanced.
        const bool larger = candidate.size > best.size * (1.0f + 1e-5f);
        const bool asLarge = candidate.size >= best.size * (1.0f - 1e-5f);
        if (best.lines.empty() || larger || (asLarge && widest < best.widest)) best = std::move(candidate);
    }

    const TextMesh& mesh_;
    const std::function<float(const std::string&)>& unitWidth_;
    const std::vector<Break>* breaks_ = nullptr;
    std::vector<Break> chosen_;
    std::vector<Candidate> best_;
};

// Fewer lines unless more draw clearly larger, or larger at all while below the minimum.
TextMeshLines Pick(const std::vector<TextMeshLines>& byCount, float minFontSize) {
    TextMeshLines picked = byCount.front();
    for (const TextMeshLines& more : byCount) {
        if (more.lines.empty()) continue;
        const bool clearlyLarger = more.size > picked.size * kWrapGain;
        if (clearlyLarger || (picked.size < minFontSize && more.size > picked.size)) picked = more;
    }
    return picked;
}

}  // namespace

float TextMesh::FittedFontSize(glm::vec2 unitExtent) const {
    float size = std::max(fontSize, 0.0f);
    // Extent grows in proportion to size, so each axis gives the largest size that fits it.
    if (unitExtent.x > 0.0f) size = std::min(size, std::max(boxSize.x, 0.0f) / unitExtent.x);
    if (unitExtent.y > 0.0f) size = std::min(size, std::max(boxSize.y, 0.0f) / unitExtent.y);
    return size;
}

TextMeshLines TextMesh::Layout(const std::function<float(const std::string&)>& unitWidth) const {
    LineSearch search(*this, unitWidth);
    std::vector<Break> breaks = NaturalBreaks(text);
    TextMeshLines picked = Pick(search.Best(breaks), minFontSize);
    // A word splits between syllables where it can; anywhere only when that is still too small.
    for (const bool syllablesOnly : {true, false}) {
        if (picked.size >= minFontSize || maxLines < 2) return picked;
        std::vector<Break> withSplits = breaks;
        const std::vector<Break> splits = WordSplits(text, syllablesOnly);
        withSplits.insert(withSplits.end(), splits.begin(), splits.end());
        std::sort(withSplits.begin(), withSplits.end(), [](const Break& a, const Break& b) { return a.at < b.at; });
        TextMeshLines split = Pick(search.Best(withSplits), minFontSize);
        if (split.size > picked.size) picked = std::move(split);
    }
    return picked;
}

}  // namespace tf
