/*
 * Runs the shared typed suite DependentOptionRowTest on the pair mode row: PairModeRow supplies
 * the row type, two option values, access to datas.pairMode as an int, and the French text
 * expected for each value.
 */
#include "menus/pair_mode_item_ui.h"

#include <string>

#include <gtest/gtest.h>

#include "menus/dependent_option_row_tests.h"

namespace tf {
namespace {

// Word pairs are the ones the word-language row matters for.
struct PairModeRow {
    using Row = PairModeItemUI;
    static constexpr int kShown = ImageToText;
    static constexpr int kOther = ImageToImage_Default;
    static int Stored(const GlobalDatas& datas) { return datas.pairMode; }
    static void Store(GlobalDatas& datas, int value) { datas.pairMode = static_cast<PairMode>(value); }
    static std::string TextOf(int value) {
        switch (value) {
            case ImageToImage_Default: return "Deux images identiques forment une paire.";
            case ImageToText: return "Un image et son mot équivalent forment une paire.";
            // Covers ints outside the two modes above, so each value a test passes in has an
            // expected text.
            default: return "Unknow";
        }
    }
};

}  // namespace

namespace test {
INSTANTIATE_TYPED_TEST_SUITE_P(PairMode, DependentOptionRowTest, PairModeRow);
}  // namespace test
}  // namespace tf
