/*
 * Works out the text colour of a card's word face and the path of its spoken-name clip from the
 * card's data, without touching the file system.
 */
#include "data/card_data.h"

#include <algorithm>

namespace tf {

Color Utils::CombineColors(std::span<const Color> aColors) {
    Color sum;
    for (const Color& c : aColors) {
        sum.r += c.r;
        sum.g += c.g;
        sum.b += c.b;
        sum.a += c.a;
    }
    // The span must not be empty, since the sums are divided by its size.
    const float n = static_cast<float>(aColors.size());
    return {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
}

Color WordTextColor(const CardData& card) {
    if (card.wordColorForce) return card.wordColor;
    // Two blacks to one background leave a third of its colour: a red of 0.9 becomes 0.3.
    const Color colors[] = {card.wordColorBg, Color::Black(), Color::Black()};
    return Utils::CombineColors(colors);
}

namespace {

bool IsPlainFileName(std::string_view name) {
    // A dot is refused, so ".." cannot pass as a name.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

}  // namespace

std::optional<std::filesystem::path> SpeechClipFile(const std::filesystem::path& speechFolder,
                                                    std::string_view localeCode, const CardData& card) {
    const std::string& entry = card.localIdentification.entry;
    if (!IsPlainFileName(localeCode) || !IsPlainFileName(entry)) return std::nullopt;
    return speechFolder / localeCode / (entry + ".ogg");
}

}  // namespace tf
