/*
 * Gives the base row its settings field, its texts and its slider range; listening, storing and
 * refreshing stay in the base.
 */
#include "menus/display_card_mode_item_ui.h"

#include "data/global_datas.h"
#include "menus/option_item_helpers.h"
#include "platform/ui/slider.h"

namespace tf {

void DisplayCardModeItemUI::ConfigureSlider(Slider& widget) {
    widget.SetWholeNumbers(true);
    widget.SetMinValue(static_cast<float>(Hide_Default));
    widget.SetMaxValue(static_cast<float>(Visible));
}

int DisplayCardModeItemUI::Stored(const GlobalDatas& datas) const { return datas.displayCardMode; }

// The cast checks nothing: the slider's range is what keeps the value to the two modes.
void DisplayCardModeItemUI::Store(GlobalDatas& datas, int value) const { datas.displayCardMode = static_cast<DisplayCard>(value); }

std::string DisplayCardModeItemUI::TextOf(int value) const {
    switch (value) {
        case Hide_Default: return "Cachées";
        case Visible: return "Visibles";
        default: return std::string(kUnknownOptionText);
    }
}

}  // namespace tf
