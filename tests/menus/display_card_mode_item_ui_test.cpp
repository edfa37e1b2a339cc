/*
 * Runs the shared dependent-row suite on the card-display row, through traits that turn the
 * suite's plain integers into the displayCardMode setting.
 */
#include "menus/display_card_mode_item_ui.h"

#include <string>

#include <gtest/gtest.h>

#include "menus/dependent_option_row_tests.h"

namespace tf {
namespace {

// Face-down cards are the ones the display-time row matters for.
struct DisplayCardModeRow {
    using Row = DisplayCardModeItemUI;
    static constexpr int kShown = Hide_Default;
    // The suite moves the slider between 0 and 1, so these two values must be its two ends, in
    // either order.
    static constexpr int kOther = Visible;
    static int Stored(const GlobalDatas& datas) { return datas.displayCardMode; }
    static void Store(GlobalDatas& datas, int value) { datas.displayCardMode = static_cast<DisplayCard>(value); }
    static std::string TextOf(int value) {
        switch (value) {
            case Hide_Default: return "Cachées";
            case Visible: return "Visibles";
            default: return "Unknow";
        }
    }
};

}  // namespace

namespace test {
// Stands in the suite's own namespace, as googletest requires for typed suites.
INSTANTIATE_TYPED_TEST_SUITE_P(DisplayCardMode, DependentOptionRowTest, DisplayCardModeRow);
}  // namespace test
}  // namespace tf
