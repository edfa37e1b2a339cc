/*
 * Checks the panel that lists the playable packs, from its first showing to the tap that opens a
 * pack. A showing builds one entry per element of the settings' playable list and sizes the
 * container to match; hiding marks the entries for removal at the end of the frame. The tests
 * therefore step the world before they compare what is left. One test counts the objects visited
 * by searches instead, to keep the cost of a showing in proportion to the packs.
 */
#include "menus/codex_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/global_datas.h"
#include "menus/codex_cards_list_panel.h"
#include "menus/codex_collection_item_ui.h"
#include "menus/codex_scene.h"
#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tf {
namespace {

using test::CodexScene;

float Height(const RectTransform& rect) { return rect.rect().height; }

// A child without the item component is listed by its object name in brackets, so a leftover fails
// the comparison by name instead of causing a null access.
std::vector<std::string> EntryNames(const RectTransform& container) {
    std::vector<std::string> names;
    for (GameObject* entry : CodexScene::Entries(container)) {
        const auto* item = entry->GetComponent<CodexCollectionItemUI>();
        names.push_back(item ? item->textMesh->text : "(" + entry->name + ")");
    }
    return names;
}

// The objects the world's searches visit while the book shows `packCount` packs.
std::uint64_t WalkedToShowPacks(int packCount) {
    CodexScene scene(std::vector<int>(static_cast<std::size_t>(packCount), 2));
    // Read after the scene is built, so the difference covers the showing and its frame but not
    // the setup.
    const std::uint64_t before = scene.world.objectsWalked();
    scene.codexPanel->gameObject().SetActive(true);
    scene.Step();
    return scene.world.objectsWalked() - before;
}

// Each entry searched the whole world for the two panels it opens.
TEST(CodexPanelCost, ShowingThePacksGrowsLinearlyWithTheirNumber) {
    const std::uint64_t small = WalkedToShowPacks(50);
    const std::uint64_t large = WalkedToShowPacks(400);
    // Eight times the packs should cost about eight times the visits, and 10 leaves some slack. A
    // search of the whole world per entry would come to about 64 times.
    EXPECT_LT(large, 10 * small) << "50 packs: " << small << " objects walked, 400 packs: " << large;
}

struct PackListCase {
    const char* name;
    std::vector<int> cardCounts;
    // 105 per pack equals the grid's cell of 100 plus its spacing of 5, so four packs give 420.
    float expectedHeight;
};

class CodexPanelSizeTest : public ::testing::TestWithParam<PackListCase> {};

TEST_P(CodexPanelSizeTest, OneEntryPerPackAndAContainer105HighPerPack) {
    CodexScene scene(GetParam().cardCounts);
    const RectTransform& container = *scene.codexPanel->parent;
    const float widthBefore = container.rect().width;
    scene.codexPanel->gameObject().SetActive(true);
    scene.Step();

    const auto entries = CodexScene::Entries(container);
    ASSERT_EQ(entries.size(), GetParam().cardCounts.size());
    EXPECT_FLOAT_EQ(Height(container), GetParam().expectedHeight);
    EXPECT_FLOAT_EQ(container.rect().width, widthBefore);
    for (std::size_t p = 0; p < entries.size(); ++p) {
        const auto* item = entries[p]->GetComponent<CodexCollectionItemUI>();
        EXPECT_EQ(item->collection, &scene.packs[p]);
        // front() needs a pack with cards, and the cases below give each pack at least one.
        EXPECT_EQ(item->image->sprite, scene.packs[p].cardDatas.front()->sprite) << "the pack's first card";
        EXPECT_EQ(item->textMesh->text, CodexScene::PackName(static_cast<int>(p), "en"));
    }
}

INSTANTIATE_TEST_SUITE_P(Packs, CodexPanelSizeTest,
                         ::testing::Values(PackListCase{"FourPacks", {3, 1, 20, 6}, 420.0f},
                                           PackListCase{"OnePack", {2}, 105.0f},
                                           PackListCase{"NoPack", {}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CodexPanelTest, DesignTimeEntriesAreRemovedWhenThePanelIsFirstShown) {
    CodexScene scene({2, 2});
    GameObject& container = scene.codexPanel->parent->gameObject();
    // Put there before the first showing; if it stayed, EntryNames would return a third name,
    // (Placeholder).
    scene.world.CreateObject("Placeholder", &container);
    scene.codexPanel->gameObject().SetActive(true);
    scene.Step();
    EXPECT_EQ(EntryNames(*scene.codexPanel->parent),
              (std::vector<std::string>{CodexScene::PackName(0, "en"), CodexScene::PackName(1, "en")}));
}

TEST(CodexPanelTest, EntriesGoAtTheEndOfTheFrameInWhichThePanelIsHiddenAndComeBackRebuilt) {
    CodexScene scene({2, 3});
    GameObject& panel = scene.codexPanel->gameObject();
    const RectTransform& container = *scene.codexPanel->parent;
    panel.SetActive(true);
    scene.Step();
    const auto firstEntries = CodexScene::Entries(container);

    panel.SetActive(false);
    EXPECT_EQ(container.gameObject().childCount(), 2u) << "not yet: removal waits for the frame's end";
    scene.Step();
    EXPECT_EQ(container.gameObject().childCount(), 0u);

    // A pack made playable meanwhile shows up at the next showing, in fresh entries.
    scene.globalDatas->playableCardCollection.push_back(&scene.packs[0]);
    // The playable list now names pack 0 twice, so two packs give three entries and a height of 3
    // * 105 = 315.
    panel.SetActive(true);
    scene.Step();
    const auto secondEntries = CodexScene::Entries(container);
    ASSERT_EQ(secondEntries.size(), 3u);
    EXPECT_FLOAT_EQ(Height(container), 315.0f);
    EXPECT_EQ(secondEntries[2]->GetComponent<CodexCollectionItemUI>()->collection, &scene.packs[0]);
}

TEST(CodexPanelTest, HiddenAndShownInOneFrameKeepsOnlyTheNewEntries) {
    CodexScene scene({2, 3});
    GameObject& panel = scene.codexPanel->gameObject();
    panel.SetActive(true);
    scene.Step();
    panel.SetActive(false);
    panel.SetActive(true);
    // Two old entries awaiting removal and two new ones: the removal at the frame's end must take
    // the marked ones and spare those just built.
    EXPECT_EQ(scene.codexPanel->parent->gameObject().childCount(), 4u);
    scene.Step();
    EXPECT_EQ(EntryNames(*scene.codexPanel->parent),
              (std::vector<std::string>{CodexScene::PackName(0, "en"), CodexScene::PackName(1, "en")}));
}

TEST(CodexPanelTest, PackNamesFollowTheInterfaceLanguageAtTheNextShowing) {
    CodexScene scene({1, 1});
    GameObject& panel = scene.codexPanel->gameObject();
    panel.SetActive(true);
    scene.Step();
    // Locale 1 is French. A name is written when its entry is built, so the existing entries keep
    // their English text until the panel is shown again.
    scene.world.localization().SelectLocale(1);
    EXPECT_EQ(EntryNames(*scene.codexPanel->parent).front(), CodexScene::PackName(0, "en"));

    panel.SetActive(false);
    panel.SetActive(true);
    scene.Step();
    EXPECT_EQ(EntryNames(*scene.codexPanel->parent),
              (std::vector<std::string>{CodexScene::PackName(0, "fr"), CodexScene::PackName(1, "fr")}));
}

TEST(CodexPanelTest, TappingAPackEntryOpensThatPacksCardList) {
    CodexScene scene({2, 5, 3});
    scene.codexPanel->gameObject().SetActive(true);
    scene.Step();

    // One tap and its frame do the whole change: the entry hands over its pack, the panels swap,
    // the cards are listed and the old entries are removed. The packs differ in size, so a count
    // of 5 points to the tapped one.
    scene.TapOnScreen(*CodexScene::Entries(*scene.codexPanel->parent)[1]);
    EXPECT_FALSE(scene.codexPanel->gameObject().activeSelf());
    EXPECT_TRUE(scene.cardsListPanel->gameObject().activeSelf());
    EXPECT_EQ(scene.cardsListPanel->collectionSelected, &scene.packs[1]);
    EXPECT_EQ(scene.cardsListPanel->parent->gameObject().childCount(), 5u);
    EXPECT_EQ(scene.codexPanel->parent->gameObject().childCount(), 0u) << "the pack list's entries went with it";
}

TEST(CodexPanelTest, APackWithoutCardsShowsNoPictureInsteadOfFailing) {
    CodexScene scene({0, 2});
    scene.codexPanel->gameObject().SetActive(true);
    scene.Step();
    const auto entries = CodexScene::Entries(*scene.codexPanel->parent);
    ASSERT_EQ(entries.size(), 2u);
    // The empty pack keeps its place in the list; its picture is null because there is no first
    // card to take one from.
    EXPECT_EQ(entries[0]->GetComponent<CodexCollectionItemUI>()->image->sprite, nullptr);
}

}  // namespace
}  // namespace tf
