#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/card_data.h"
#include "platform/assets.h"

namespace tf::test {

// A pack of `count` cards named "card_00", "card_01", ... each with its own picture.
struct PicturePack {
    explicit PicturePack(int count) : sprites(count), cards(count) {
        for (int i = 0; i < count; ++i) {
            sprites[i].name = fmt::format("card_{:02}", i);
            cards[i].identification = sprites[i].name;
            cards[i].assetName = sprites[i].name;
            cards[i].sprite = &sprites[i];
            pack.cardDatas.push_back(&cards[i]);
        }
    }
    // The pack position of a picture, -1 when it is none of this pack's.
    int PositionOf(const Sprite* picture) const {
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            if (picture == &sprites[i]) return static_cast<int>(i);
        }
        return -1;
    }

    std::vector<Sprite> sprites;
    std::vector<CardData> cards;
    CardCollection pack;
};

}  // namespace tf::test
