/*
 * Checks how 3D preview slots are filled from a card pack, on three levels: a single
 * CardObjectPreview, the function FillPreviewSlots, and a PreviewCardPack group that works with
 * GlobalDatas and GameManager. Slots are built by hand in a World, and results are read back by
 * turning each slot's sprite into its position in a TestPack. As the draws are random, the
 * expected cards come from a second generator with the same seed, or from properties such as
 * distinct cards. Group tests create the settings first, then the slots, then the PreviewCardPack,
 * which looks for both when it is created.
 */
#include "menus/preview_card_pack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/card_data.h"
#include "data/global_datas.h"
#include "match/game_manager.h"
#include "menus/card_object_preview.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/random.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "support/picture_pack.h"

namespace tf {
namespace {

constexpr float kFrame = 0.02f;
// Must differ from black, the body colour of a blank slot, or the checks could not tell a filled
// slot from a blank one.
constexpr Color kBodyColor{0.8f, 0.2f, 0.1f, 1.0f};

// A pack of `count` cards with their own pictures, and which card a slot shows (-1 when blank).
struct TestPack : test::PicturePack {
    using PicturePack::PicturePack;
    int PositionShown(const CardObjectPreview& slot) const { return PositionOf(slot.spriteRenderer->sprite); }
};

class PreviewCardPackTest : public ::testing::Test {
protected:
    PreviewCardPackTest() { body.SetColor(kBodyColor); }

    // One 3D slot: a body with the authored material and a face picture in front of it.
    CardObjectPreview& AddSlot(GameObject& parent, const std::string& name) {
        GameObject& object = world.CreateObject(name, &parent);
        auto& slot = object.AddComponent<CardObjectPreview>();
        slot.meshRenderer = &object.AddComponent<MeshRenderer>();
        // Slots of a test share this one material, so a slot that wrote to it directly would
        // recolour its neighbours. The tests expect a slot to change its own copy instead.
        slot.meshRenderer->SetSharedMaterial(&body);
        slot.spriteRenderer = &world.CreateObject("Face", &object).AddComponent<SpriteRenderer>();
        return slot;
    }
    std::vector<CardObjectPreview*> MakeSlots(int count) {
        GameObject& group = world.CreateObject("Slots");
        std::vector<CardObjectPreview*> slots;
        for (int i = 0; i < count; ++i) slots.push_back(&AddSlot(group, fmt::format("Slot{}", i)));
        return slots;
    }
    // Blank means no picture, no pack and a black body together. The colour is read from the
    // rendered material, because the shared one keeps its authored colour.
    static bool IsBlank(const CardObjectPreview& slot) {
        return slot.spriteRenderer->sprite == nullptr && slot.collection == nullptr &&
               slot.meshRenderer->renderedMaterial()->color() == Color::Black();
    }

    // Declared before world, so it is destroyed after it: the renderers living in world are given
    // its address.
    Material body{"CardBody"};
    World world{7};
};

// The pack positions shown by the filled slots, in slot order.
std::vector<int> Shown(const TestPack& pack, const std::vector<CardObjectPreview*>& slots) {
    std::vector<int> shown;
    for (const CardObjectPreview* slot : slots) shown.push_back(pack.PositionShown(*slot));
    return shown;
}

TEST_F(PreviewCardPackTest, InflateShowsTheCardsPictureAndClearBlanksTheSlot) {
    TestPack cards(3);
    CardObjectPreview& slot = *MakeSlots(1).front();
    slot.Inflate(cards.cards[2], cards.pack);
    EXPECT_EQ(slot.spriteRenderer->sprite, &cards.sprites[2]);
    EXPECT_EQ(slot.collection, &cards.pack);
    EXPECT_EQ(slot.meshRenderer->renderedMaterial()->color(), kBodyColor);

    slot.Clear();
    EXPECT_TRUE(IsBlank(slot));
    EXPECT_EQ(body.color(), kBodyColor) << "only the slot's own copy of the material turns black";
}

TEST_F(PreviewCardPackTest, ASlotFilledAgainGetsItsFormerBodyColourBack) {
    TestPack cards(2);
    CardObjectPreview& slot = *MakeSlots(1).front();
    // Nothing has been inflated yet, so the colour to restore has to come from the authored
    // material and not from an earlier Inflate.
    slot.Clear();
    slot.Clear();  // a second blanking must not make black the colour to come back to
    slot.Inflate(cards.cards[0], cards.pack);
    EXPECT_EQ(slot.meshRenderer->renderedMaterial()->color(), kBodyColor);
    EXPECT_EQ(slot.spriteRenderer->sprite, &cards.sprites[0]);
}

struct FillCase {
    const char* name;
    int cardCount;
    int slotCount;
    std::vector<int> shuffleListID;
    // An empty list here means the result depends on the draws, and the test then compares with
    // the twin generator alone.
    std::vector<int> expectedShown;  // pack position per slot, -1 for blank
};

class FillPreviewSlotsTest : public PreviewCardPackTest, public ::testing::WithParamInterface<FillCase> {};

// The expected positions follow the draws of a twin generator: slot i takes entry r of what is
// left of the list, r drawn below its current length.
std::vector<int> ExpectedFromTwin(std::uint64_t seed, int cardCount, int slotCount, std::vector<int> ids) {
    Random twin(seed);
    std::vector<int> shown;
    for (int i = 0; i < slotCount; ++i) {
        // The draw comes before the blank check, so a slot that stays blank still uses one up.
        // Once the list is empty the call is Range(0, 0).
        const int r = twin.Range(0, static_cast<int>(ids.size()));
        // The pack size limits the filled slots even when ids are left: 2 cards with the list {0,
        // 1, 1, 0, 1} fill slots 0 and 1 and leave the other three blank.
        if (i >= cardCount || ids.empty()) {
            shown.push_back(-1);
            continue;
        }
        const int p = ids[r];
        shown.push_back(p);
        // Removes the first entry equal to p, which need not be entry r. With {1, 0, 1} and r = 2
        // the leading 1 goes, leaving {0, 1} and not {1, 0}, and that order decides what later
        // draws pick.
        ids.erase(std::find(ids.begin(), ids.end(), p));
    }
    return shown;
}

TEST_P(FillPreviewSlotsTest, FillsTheFirstSlotsFromTheListAndBlanksTheRest) {
    const FillCase& c = GetParam();
    TestPack cards(c.cardCount);
    auto slots = MakeSlots(c.slotCount);
    // The seed has to equal the one given to ExpectedFromTwin below, or the two sequences of draws
    // have nothing to do with each other.
    Random random(11);
    FillPreviewSlots(slots, &cards.pack, c.shuffleListID, random);

    const auto shown = Shown(cards, slots);
    if (!c.expectedShown.empty()) {
        EXPECT_EQ(shown, c.expectedShown);
    }
    EXPECT_EQ(shown, ExpectedFromTwin(11, c.cardCount, c.slotCount, c.shuffleListID));
    for (int i = 0; i < c.slotCount; ++i) {
        if (shown[i] >= 0) {
            EXPECT_EQ(slots[i]->collection, &cards.pack) << "slot " << i;
        } else {
            EXPECT_TRUE(IsBlank(*slots[i])) << "slot " << i;
        }
    }
}

// Cases with a fixed expectation are those where the draws cannot matter. In
// RepeatedCardFillsTwoSlots each entry is 1, so slots 0 and 1 show card 1 whatever is drawn, and
// the two-card pack leaves slots 2 and 3 blank. In TooFewIds the single id goes to slot 0 and the
// list is then empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillPreviewSlotsTest,
    ::testing::Values(
        FillCase{"AsManyCardsAsSlots", 3, 3, {2, 0, 1}, {}},
        FillCase{"MoreCardsThanSlots", 8, 3, {5, 1, 7}, {}},
        // the pool repeats a small pack, so a card can appear in two slots
        FillCase{"RepeatedCardFillsTwoSlots", 2, 4, {1, 1, 1, 1}, {1, 1, -1, -1}},
        FillCase{"MoreSlotsThanCards", 2, 5, {0, 1, 1, 0, 1}, {}},
        // asset names without digits give fewer ids than slots: the slots without one stay blank
        FillCase{"TooFewIds", 4, 4, {3}, {3, -1, -1, -1}},
        FillCase{"NoIds", 3, 2, {}, {-1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreviewCardPackTest, EverySlotDrawsOnceWhetherItIsFilledOrNot) {
    TestPack cards(2);
    auto slots = MakeSlots(4);
    Random random(3);
    FillPreviewSlots(slots, &cards.pack, {0, 1, 1, 0}, random);

    Random twin(3);
    // Four draws for four slots, although the pack fills two of them. Comparing the next raw
    // values afterwards shows that both generators have advanced equally far.
    for (int length = 4; length >= 1; --length) twin.Range(0, length);
    EXPECT_EQ(random.NextUInt(), twin.NextUInt());
}

// Fresh slots still have the authored body colour, so IsBlank holds only if the fill clears each
// slot; returning early on a null pack would fail here.
TEST_F(PreviewCardPackTest, ANullPackBlanksEverySlot) {
    auto slots = MakeSlots(3);
    Random random(1);
    FillPreviewSlots(slots, nullptr, {0, 1, 2}, random);
    for (const CardObjectPreview* slot : slots) EXPECT_TRUE(IsBlank(*slot));
}

// The preview group as the menu scene holds it, with the settings and the match controller.
class PreviewGroupTest : public PreviewCardPackTest {
protected:
    // The tagged settings object comes first, so it is already there when a PreviewCardPack is
    // created or the controller runs its first frame.
    PreviewGroupTest() {
        GameObject& settingsObject = world.CreateObject("GlobalDatas");
        settingsObject.tag = GlobalDatas::kTag;
        settings = &settingsObject.AddComponent<GlobalDatas>();
        gameManager = &world.CreateObject("GameManager").AddComponent<GameManager>();
    }

    // The controller finds the settings before its first frame; the scene hands it the preview.
    PreviewCardPack& MakePreview(int slotCount) {
        GameObject& group = world.CreateObject("PreviewCardPack");
        for (int i = 0; i < slotCount; ++i) AddSlot(group, fmt::format("Slot{}", i));
        // Added after the slots, because the component collects them at the moment it is created;
        // slots added later would be missing from cardObjectPreviews.
        auto& preview = group.AddComponent<PreviewCardPack>();
        gameManager->previewCardPack = &preview;
        world.Step(kFrame);
        return preview;
    }

    GlobalDatas* settings = nullptr;
    GameManager* gameManager = nullptr;
};

TEST_F(PreviewGroupTest, WhenCreatedItFindsItsSlotsAndTheSettingsAndHidesItself) {
    GameObject& group = world.CreateObject("PreviewCardPack");
    CardObjectPreview& first = AddSlot(group, "First");
    GameObject& row = world.CreateObject("Row", &group);
    // A slot under an inactive parent must still be collected, and at its place in the hierarchy:
    // between First and Last.
    row.SetActive(false);
    CardObjectPreview& hidden = AddSlot(row, "Hidden");
    CardObjectPreview& last = AddSlot(group, "Last");
    auto& preview = group.AddComponent<PreviewCardPack>();

    EXPECT_FALSE(group.activeSelf());
    EXPECT_EQ(preview.globalDatas, settings);
    EXPECT_EQ(preview.cardObjectPreviews, (std::vector<CardObjectPreview*>{&first, &hidden, &last}));
}

TEST_F(PreviewGroupTest, EachShowingDrawsNewCardsOfTheCurrentPack) {
    TestPack cards(10);
    settings->cardCollection = &cards.pack;
    PreviewCardPack& preview = MakePreview(4);
    // The pack was set before the group was built, yet the slots are still empty: creating the
    // group and stepping one frame draw no cards.
    for (const CardObjectPreview* slot : preview.cardObjectPreviews) EXPECT_EQ(slot->spriteRenderer->sprite, nullptr);

    std::set<std::vector<int>> choices;
    // Four ordered slots from ten cards allow 10 * 9 * 8 * 7 = 5040 choices, so six fair showings
    // that all agree are practically ruled out.
    for (int showing = 0; showing < 6; ++showing) {
        preview.gameObject().SetActive(true);
        const auto shown = Shown(cards, preview.cardObjectPreviews);
        EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), shown.size()) << "cards repeat";
        EXPECT_EQ(std::count(shown.begin(), shown.end(), -1), 0);
        choices.insert(shown);
        preview.gameObject().SetActive(false);
        EXPECT_EQ(Shown(cards, preview.cardObjectPreviews), shown) << "hiding keeps what the slots show";
    }
    EXPECT_GT(choices.size(), 1u) << "every showing should draw a new choice";
}

TEST_F(PreviewGroupTest, ARefreshWhileHiddenFollowsAPackChange) {
    TestPack big(6), small(2);
    settings->cardCollection = &big.pack;
    PreviewCardPack& preview = MakePreview(4);
    // The group is inactive here, so this shows that UpdatePreview fills the slots without the
    // group being shown.
    preview.UpdatePreview();
    const auto first = Shown(big, preview.cardObjectPreviews);
    EXPECT_EQ(std::count(first.begin(), first.end(), -1), 0);

    settings->cardCollection = &small.pack;
    preview.UpdatePreview();
    const auto& slots = preview.cardObjectPreviews;
    for (int i = 0; i < 2; ++i) EXPECT_GE(small.PositionShown(*slots[i]), 0) << "slot " << i;
    for (int i = 2; i < 4; ++i) EXPECT_TRUE(IsBlank(*slots[i])) << "slot " << i;

    settings->cardCollection = &big.pack;
    preview.UpdatePreview();
    // Slots 2 and 3 were blackened by the two-card pack, so they are the ones that prove the body
    // colour is restored.
    for (const CardObjectPreview* slot : slots) {
        EXPECT_GE(big.PositionShown(*slot), 0);
        EXPECT_EQ(slot->meshRenderer->renderedMaterial()->color(), kBodyColor) << "refilled slots look alike";
    }
}

TEST_F(PreviewGroupTest, LeavingACustomGameShowsThePreviewWithFreshCards) {
    TestPack cards(5);
    settings->cardCollection = &cards.pack;
    PreviewCardPack& preview = MakePreview(3);
    ASSERT_EQ(gameManager->previewCardPack, &preview);
    gameManager->e_GAME_TYPE = CustomGame;

    // The group has been hidden since its creation and the test does not call UpdatePreview, so
    // both the activation and the cards checked below result from this call.
    gameManager->QuitGame();
    EXPECT_TRUE(preview.gameObject().activeSelf());
    const auto shown = Shown(cards, preview.cardObjectPreviews);
    EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 3u);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), -1), 0);
}

TEST_F(PreviewGroupTest, AnEmptyPackOrNoControllerBlanksTheSlots) {
    TestPack empty(0), cards(3);
    PreviewCardPack& preview = MakePreview(2);
    // Fills the slots again before each half, so that the blanks found afterwards come from the
    // change just made and not from the half before.
    auto fill = [&] {
        settings->cardCollection = &cards.pack;
        preview.UpdatePreview();
        ASSERT_GE(cards.PositionShown(*preview.cardObjectPreviews[0]), 0);
    };
    fill();
    settings->cardCollection = &empty.pack;
    preview.UpdatePreview();
    for (const CardObjectPreview* slot : preview.cardObjectPreviews) EXPECT_TRUE(IsBlank(*slot));

    fill();
    // From here on gameManager points at a destroyed object and must not be used. The settings
    // still hold the three-card pack, so the missing controller is the sole reason for the blanks.
    world.DestroyImmediate(&gameManager->gameObject());
    preview.UpdatePreview();
    for (const CardObjectPreview* slot : preview.cardObjectPreviews) EXPECT_TRUE(IsBlank(*slot));
}

}  // namespace
}  // namespace tf
