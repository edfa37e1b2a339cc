/*
 * Measures how readable text is with the WCAG contrast formula: translucent colours are
 * composited, turned into relative luminance and compared as a ratio. CheckWordContrast applies
 * this to a card's word face and reports one that falls below the minimum.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "data/content_loader.h"

namespace tf {
namespace {

double Linear(float c) {
    // Undoes the sRGB curve, which is a straight line near black: 0.5 becomes about 0.214.
    return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

// Blending happens in sRGB, as the renderers blend.
Color Over(const Color& top, const Color& bottom) {
    // Treats the bottom as opaque: black at alpha 0.25 over white gives 0.75.
    const auto mix = [&](float t, float b) { return top.a * t + (1.0f - top.a) * b; };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 1.0f};
}

double MinTextContrast(bool bold, float size) {
    return bold && size >= kLargeTextSize ? kMinLargeTextContrast : kMinTextContrast;
}

double TextContrast(const Color& text, const Color& background) {
    // Blended first because luminance ignores alpha.
    return ContrastRatio(Over(text, background), background);
}

double RelativeLuminance(const Color& color) {
    return 0.2126 * Linear(color.r) + 0.7152 * Linear(color.g) + 0.0722 * Linear(color.b);
}

double ContrastRatio(const Color& a, const Color& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // Taking max and min makes the argument order irrelevant, and 0.05 keeps the divisor above
    // zero: white against black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double WordFaceContrast(const CardData& card) {
    // A translucent word face shows the white card face through it.
    return TextContrast(WordTextColor(card), Over(card.wordColorBg, Color::White()));
}

void CheckWordContrast(ObjectReader& reader, const CardData& card) {
    const double contrast = WordFaceContrast(card);
    if (contrast >= kMinWordContrast) return;
    const std::string who = card.identification.empty() ? "card" : "card " + Quote(card.identification);
    // Without a forced colour the text is derived from the background, so the background is the
    // field to change.
    const char* fix = card.wordColorForce ? "change wordColor or wordColorBg" : "lighten wordColorBg";
    reader.Error(card.wordColorForce ? "wordColor" : "wordColorBg",
                 fmt::format("{}: word text contrast {:.2f}:1 against its background is below {}:1; {}", who,
                             contrast, kMinWordContrast, fix));
}

}  // namespace tf
