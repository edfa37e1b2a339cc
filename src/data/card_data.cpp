#include "data/card_data.h"

namespace tf {

Color Utils::CombineColors(std::span<const Color> aColors) {
    Color sum;
    for (const Color& c : aColors) {
        sum.r += c.r;
        sum.g += c.g;
        sum.b += c.b;
        sum.a += c.a;
    }
    const float n = static_cast<float>(aColors.size());
    return {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
}

Color WordTextColor(const CardData& card) {
    if (card.wordColorForce) return card.wordColor;
    const Color colors[] = {card.wordColorBg, Color::Black(), Color::Black()};
    return Utils::CombineColors(colors);
}

}  // namespace tf
