#pragma once

#include <string>

#include "data/enums.h"
#include "menus/dependent_option_row.h"

namespace tf {

// The card display row: face down or face up, and the display-time row that only matters while
// cards start face down.
class DisplayCardModeItemUI : public DependentOptionRow {
public:
    void SetCurrentDisplayCardMode(float value) { SetCurrentOption(value); }

    // The authored range: Hide_Default and Visible, whole numbers.
    static void ConfigureSlider(Slider& slider);

private:
    int Stored(const GlobalDatas& datas) const override;
    void Store(GlobalDatas& datas, int value) const override;
    int ValueShowingDependentRow() const override { return Hide_Default; }
    std::string TextOf(int value) const override;
};

}  // namespace tf
