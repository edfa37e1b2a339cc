/*
 * Tests the flat preview row: CardObjectUI slots with a picture and a frame, and the PreviewItemUI
 * that fills them from the pack in GlobalDatas whenever its row becomes active. Rows are built
 * inactive with their slots listed by hand, so activating the row brings the first fill. The cards
 * are drawn from the world's generator, and a copy taken just before the fill predicts them. Slots
 * beyond the pack are blanked, and hiding the row leaves its slots as they are.
 */
#include "menus/preview_item_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/card_data.h"
#include "data/global_datas.h"
#include "menus/card_object_ui.h"
#include "platform/random.h"
#include "platform/ui/image.h"
#include "platform/world.h"
#include "support/picture_pack.h"

namespace tf {
namespace {

constexpr float kFrame = 0.02f;
// Must differ from white, which marks the frame of a blank slot.
constexpr Color kFrameColor{0.2f, 0.4f, 0.9f, 1.0f};

// A pack of `count` cards with their own pictures, and which card a slot shows (-1 when blank).
struct TestPack : test::PicturePack {
    using PicturePack::PicturePack;
    int PositionShown(const CardObjectUI& slot) const { return PositionOf(slot.mainImage->sprite); }
};

class PreviewItemUITest : public ::testing::Test {
protected:
    PreviewItemUITest() {
        GameObject& settingsObject = world.CreateObject("GlobalDatas");
        settingsObject.tag = GlobalDatas::kTag;
        settings = &settingsObject.AddComponent<GlobalDatas>();
    }

    // One flat slot: a frame with the card picture inside it.
    CardObjectUI& AddSlot(GameObject& parent, const std::string& name) {
        GameObject& object = world.CreateObject(name, &parent);
        auto& slot = object.AddComponent<CardObjectUI>();
        slot.borderImage = &object.AddComponent<Image>();
        slot.borderImage->color = kFrameColor;
        slot.mainImage = &world.CreateObject("Picture", &object).AddComponent<Image>();
        return slot;
    }
    // The row as the menu authors it, hidden until the menu shows it.
    PreviewItemUI& MakePreview(int slotCount) {
        GameObject& row = world.CreateObject("PreviewItemUI");
        // Deactivated before the component and its slots are added, so no fill can run on a
        // half-built list; a later SetActive(true) starts it.
        row.SetActive(false);
        auto& preview = row.AddComponent<PreviewItemUI>();
        for (int i = 0; i < slotCount; ++i) preview.cardObjectUIs.push_back(&AddSlot(row, fmt::format("Slot{}", i)));
        return preview;
    }
    // A blank slot has its picture image disabled as well as emptied, so Inflate has to enable it
    // again along with restoring the frame colour.
    static bool IsBlank(const CardObjectUI& slot) {
        return slot.mainImage->sprite == nullptr && !slot.mainImage->enabled() &&
               slot.borderImage->color == Color::White();
    }
    static std::vector<int> Shown(const TestPack& pack, const PreviewItemUI& preview) {
        std::vector<int> shown;
        for (const auto& slot : preview.cardObjectUIs) shown.push_back(pack.PositionShown(*slot));
        return shown;
    }

    GlobalDatas* settings = nullptr;
    World world{5};
};

TEST_F(PreviewItemUITest, ClearBlanksTheSlotAndInflateBringsThePictureAndFrameBack) {
    TestPack cards(2);
    GameObject& row = world.CreateObject("Row");
    CardObjectUI& slot = AddSlot(row, "Slot");
    slot.Inflate(&cards.sprites[1]);
    EXPECT_EQ(slot.mainImage->sprite, &cards.sprites[1]);
    EXPECT_TRUE(slot.mainImage->enabled());
    EXPECT_EQ(slot.borderImage->color, kFrameColor);

    slot.Clear();
    EXPECT_TRUE(IsBlank(slot));
    slot.Clear();  // a second blanking must not make white the colour to come back to
    slot.Inflate(&cards.sprites[0]);
    EXPECT_EQ(slot.mainImage->sprite, &cards.sprites[0]);
    EXPECT_TRUE(slot.mainImage->enabled());
    EXPECT_EQ(slot.borderImage->color, kFrameColor);
}

TEST_F(PreviewItemUITest, ASlotWithoutItsImagesIsSkipped) {
    TestPack cards(1);
    // Neither image pointer is set, so getting past both calls without a crash is the whole check.
    CardObjectUI& slot = world.CreateObject("Bare").AddComponent<CardObjectUI>();
    slot.Clear();
    slot.Inflate(&cards.sprites[0]);
    SUCCEED();
}

struct FillCase {
    const char* name;
    int cardCount;
    int slotCount;
};

class PreviewItemUIFillTest : public PreviewItemUITest, public ::testing::WithParamInterface<FillCase> {};

// What a twin generator predicts: slot i takes entry r of the positions left, r drawn below
// their count, for every slot whether it is filled or not.
std::vector<int> ExpectedFromTwin(Random twin, int cardCount, int slotCount) {
    std::vector<int> positions(cardCount);
    std::iota(positions.begin(), positions.end(), 0);
    std::vector<int> shown;
    for (int i = 0; i < slotCount; ++i) {
        // Drawn before the check for slots beyond the pack, so those use up a draw too; with no
        // positions left the call is Range(0, 0).
        const int r = twin.Range(0, static_cast<int>(positions.size()));
        if (i >= cardCount) {
            shown.push_back(-1);
            continue;
        }
        shown.push_back(positions[r]);
        // The positions shift down after each removal. With four cards, drawing r = 1 twice gives
        // position 1 and then position 2, because {0, 2, 3} is left after the first draw.
        positions.erase(positions.begin() + r);
    }
    return shown;
}

TEST_P(PreviewItemUIFillTest, FillsDistinctCardsAndBlanksTheSlotsBeyondThePack) {
    const FillCase& c = GetParam();
    TestPack cards(c.cardCount);
    settings->cardCollection = &cards.pack;
    PreviewItemUI& preview = MakePreview(c.slotCount);
    // The frame runs before the generator is copied, so draws made during it cannot put the twin
    // out of step.
    world.Step(kFrame);
    // A copy and not a reference: showing the row advances the world's generator, while the twin
    // has to start from the state before that.
    Random twin = world.random();

    preview.gameObject().SetActive(true);
    const auto shown = Shown(cards, preview);
    EXPECT_EQ(shown, ExpectedFromTwin(twin, c.cardCount, c.slotCount));
    // The smaller count decides: 12 cards and 3 slots fill 3, 2 cards and 5 slots fill 2, an empty
    // pack fills none.
    const int filled = std::min(c.cardCount, c.slotCount);
    std::set<int> distinct;
    for (int i = 0; i < c.slotCount; ++i) {
        const CardObjectUI& slot = *preview.cardObjectUIs[i];
        if (i < filled) {
            EXPECT_GE(shown[i], 0) << "slot " << i;
            EXPECT_EQ(slot.borderImage->color, kFrameColor) << "slot " << i;
            distinct.insert(shown[i]);
        } else {
            EXPECT_TRUE(IsBlank(slot)) << "slot " << i;
        }
    }
    EXPECT_EQ(static_cast<int>(distinct.size()), filled) << "a card shows twice";
}

// EmptyPack expects three blank slots, so the fill has to clear them itself. NoSlots expects an
// empty result from showing a row that has nothing to fill.
INSTANTIATE_TEST_SUITE_P(Cases, PreviewItemUIFillTest,
                         ::testing::Values(FillCase{"AsManyCardsAsSlots", 4, 4}, FillCase{"MoreCardsThanSlots", 12, 3},
                                           FillCase{"MoreSlotsThanCards", 2, 5}, FillCase{"EmptyPack", 0, 3},
                                           FillCase{"NoSlots", 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreviewItemUITest, EachShowingDrawsANewChoiceAndHidingKeepsIt) {
    TestPack cards(10);
    settings->cardCollection = &cards.pack;
    PreviewItemUI& preview = MakePreview(3);
    std::set<std::vector<int>> choices;
    // Three ordered slots from ten cards allow 10 * 9 * 8 = 720 choices, so six equal showings
    // point to a choice that is not redrawn. No frame is stepped: activating the row fills it at
    // once.
    for (int showing = 0; showing < 6; ++showing) {
        preview.gameObject().SetActive(true);
        const auto shown = Shown(cards, preview);
        choices.insert(shown);
        preview.gameObject().SetActive(false);
        EXPECT_EQ(Shown(cards, preview), shown) << "hiding keeps what the slots show";
    }
    EXPECT_GT(choices.size(), 1u) << "every showing should draw a new choice";
}

TEST_F(PreviewItemUITest, ARefillAfterASmallPackRestoresTheFrames) {
    TestPack big(6), small(1);
    settings->cardCollection = &small.pack;
    PreviewItemUI& preview = MakePreview(3);
    preview.gameObject().SetActive(true);
    // Slot 2 lies beyond the single card, so its frame is white and its picture disabled; the
    // refill below has to undo both.
    EXPECT_TRUE(IsBlank(*preview.cardObjectUIs[2]));

    settings->cardCollection = &big.pack;
    preview.UpdatePreview();
    for (const auto& slot : preview.cardObjectUIs) {
        EXPECT_GE(big.PositionShown(*slot), 0);
        EXPECT_TRUE(slot->mainImage->enabled());
        EXPECT_EQ(slot->borderImage->color, kFrameColor) << "refilled slots look alike";
    }
}

TEST_F(PreviewItemUITest, NoSettingsOrNoPackBlanksEverySlot) {
    PreviewItemUI& preview = MakePreview(2);
    // The settings object exists but this test gives it no pack, so the first half covers a
    // missing pack.
    preview.gameObject().SetActive(true);
    for (const auto& slot : preview.cardObjectUIs) EXPECT_TRUE(IsBlank(*slot));

    // Cleared after the row was shown, so that UpdatePreview itself meets the null. The slots are
    // blank already and have to stay so.
    preview.globalDatas = nullptr;
    preview.UpdatePreview();
    for (const auto& slot : preview.cardObjectUIs) EXPECT_TRUE(IsBlank(*slot));
}

}  // namespace
}  // namespace tf
