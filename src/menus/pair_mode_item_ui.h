#pragma once

#include <string>

#include "data/enums.h"
#include "menus/dependent_option_row.h"

namespace tf {

// The pair mode row: two identical pictures or a picture and its word, and the word-language row
// that only matters for the latter.
class PairModeItemUI : public DependentOptionRow {
public:
    void SetCurrentPairMode(float value) { SetCurrentOption(value); }

    // The authored range: ImageToImage_Default and ImageToText, whole numbers.
    static void ConfigureSlider(Slider& slider);

private:
    int Stored(const GlobalDatas& datas) const override;
    void Store(GlobalDatas& datas, int value) const override;
    int ValueShowingDependentRow() const override { return ImageToText; }
    std::string TextOf(int value) const override;
};

}  // namespace tf
