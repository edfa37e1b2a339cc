/*
 * Gives the DependentOptionRow base what is particular to the pair mode: how it is read, written
 * and worded, and the slider range.
 */
#include "menus/pair_mode_item_ui.h"

#include "data/global_datas.h"
#include "menus/option_item_helpers.h"
#include "platform/ui/slider.h"

namespace tf {

void PairModeItemUI::ConfigureSlider(Slider& widget) {
    widget.SetWholeNumbers(true);
    // The bounds are the enum values themselves, so ImageToImage_Default has to stay the lower
    // one, next to ImageToText.
    widget.SetMinValue(static_cast<float>(ImageToImage_Default));
    widget.SetMaxValue(static_cast<float>(ImageToText));
}

int PairModeItemUI::Stored(const GlobalDatas& datas) const { return datas.pairMode; }

void PairModeItemUI::Store(GlobalDatas& datas, int value) const { datas.pairMode = static_cast<PairMode>(value); }

std::string PairModeItemUI::TextOf(int value) const {
    switch (value) {
        case ImageToImage_Default: return "Deux images identiques forment une paire.";
        case ImageToText: return "Un image et son mot équivalent forment une paire.";
        default: return std::string(kUnknownOptionText);
    }
}

}  // namespace tf
