// The card pictures the game ships: their art keeps clear of the edges of its square, so no card
// face, preview or picture-book frame cuts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <stb_image.h>

#include "data/card_data.h"
#include "data/content.h"
#include "support/shipped_content.h"

namespace tf {
namespace {

constexpr float kMinMarginShare = 0.04f;  // of the picture's side, on each of its four sides
constexpr unsigned char kSeenAlpha = 8;   // fainter pixels are anti-aliasing, not art

// The fewest transparent pixels between the art and any side; -1 when the file cannot be read.
int ClearMargin(const std::filesystem::path& png, int& side) {
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels(
        stbi_load(png.string().c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) return -1;
    side = std::min(width, height);
    int margin = side;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixels.get()[(static_cast<std::size_t>(y) * width + x) * 4 + 3] < kSeenAlpha) continue;
            margin = std::min({margin, x, y, width - 1 - x, height - 1 - y});
        }
    }
    return margin;
}

TEST(ShippedPictures, EveryCardPictureKeepsAClearMarginOnEverySide) {
    const Content& content = test::ShippedContent();
    int checked = 0;
    for (const CardCollection& pack : content.packs) {
        for (const CardData* card : pack.cardDatas) {
            ASSERT_NE(card->sprite, nullptr) << pack.assetName << "/" << card->identification;
            const std::filesystem::path file = card->sprite->file.is_absolute()
                                                   ? card->sprite->file
                                                   : std::filesystem::path(TWINFLIP_CONTENT) / card->sprite->file;
            int side = 0;
            const int margin = ClearMargin(file, side);
            ASSERT_GE(margin, 0) << file << " cannot be read";
            EXPECT_GE(margin, static_cast<int>(kMinMarginShare * static_cast<float>(side)))
                << file.filename() << " of " << pack.assetName << ": its art comes within " << margin << " px of an edge";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace tf
