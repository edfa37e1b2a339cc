#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/enums.h"
#include "platform/assets.h"
#include "platform/color.h"
#include "platform/localization.h"

namespace tf {

// One card of a pack. Authored content: the game only reads it.
struct CardData {
    // Base Datas
    std::string identification;
    const Sprite* sprite = nullptr;
    // Locals Datas
    LocalizedString localIdentification;
    LocalizedString localDesc;
    // Color Datas
    Color wordColorBg = Color::Clear();
    bool wordColorForce = false;
    Color wordColor = Color::Black();

    // The name the asset is stored under; its digits are the card's index in its pack.
    std::string assetName;
};

// A pack of cards. `cardDatas` order matters: boards index it, entry 0 is the pack's icon.
struct CardCollection {
    LocalizedString localIdentification;
    std::vector<const CardData*> cardDatas;
    const AudioClip* destroyClip = nullptr;

    // The folder name of the pack in the content ("animals").
    std::string assetName;
};

// The longest look at the open board a level, or any match, may give before play starts.
inline constexpr float kMaxDisplayTimeAtBegin = 10.0f;

// One story level. The last four fields share kinds and order with GlobalDatas.
struct LevelData {
    int moveLimit = 4;
    const CardCollection* cardCollection = nullptr;
    DifficultyName difficulty = Normal_Default;
    DisplayCard displayCardMode = Hide_Default;
    float displayTimeAtBegin = 1.0f;
    PairMode pairMode = ImageToImage_Default;
};

// The pack and pair count of the match in progress; the board holds twice as many cards.
struct Board {
    Board() = default;
    Board(const CardCollection* cardCollection, int cardCount)
        : cardCollection(cardCollection), cardCount(cardCount) {}

    const CardCollection* cardCollection = nullptr;
    int cardCount = 0;
};

struct Utils {
    // Component-wise mean of the colours; no clamping, no weighting.
    static Color CombineColors(std::span<const Color> aColors);
};

// The text colour of a card's word face.
Color WordTextColor(const CardData& card);

// The clip that says the card's name in the language of `localeCode` ("en"):
// `<speechFolder>/<localeCode>/<name entry>.ogg`. Nothing for a name entry or code that is not a
// plain file name (letters, digits, '_' and '-'), so no content text can lead outside the folder.
std::optional<std::filesystem::path> SpeechClipFile(const std::filesystem::path& speechFolder,
                                                    std::string_view localeCode, const CardData& card);

}  // namespace tf
