#include "platform/text_mesh.h"

#include <algorithm>
#include <cstddef>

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

// Inside words only, with enough letters on both sides of the split.
std::vector<Break> WordSplits(const std::string& text) {
    const std::vector<std::size_t> starts = CodepointStarts(text);
    const auto isLetter = [&](std::size_t k) { return text[starts[k]] != ' ' && text[starts[k]] != '-'; };
    std::vector<Break> breaks;
    for (std::size_t k = kMinPieceLetters; k + kMinPieceLetters <= starts.size(); ++k) {
        bool inside = true;
        for (std::size_t j = k - kMinPieceLetters; j < k + kMinPieceLetters; ++j) inside = inside && isLetter(j);
        if (inside) breaks.push_back({starts[k], false, true});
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
    if (picked.size >= minFontSize || maxLines < 2) return picked;
    const std::vector<Break> splits = WordSplits(text);
    breaks.insert(breaks.end(), splits.begin(), splits.end());
    std::sort(breaks.begin(), breaks.end(), [](const Break& a, const Break& b) { return a.at < b.at; });
    TextMeshLines split = Pick(search.Best(breaks), minFontSize);
    return split.size > picked.size ? split : picked;
}

}  // namespace tf
