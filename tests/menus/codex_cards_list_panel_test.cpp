/*
 * Checks the panel that lists one pack's cards: its entries, container height, title, stored high
 * score and the way on to a card's details. Tests build a CodexScene and usually tap an entry of
 * the pack list, which leaves the chosen pack in collectionSelected. Title and score are set on
 * showing, so a later change to preferences or language needs a new showing to be seen. Entries
 * are removed at a frame's end, which is why a step comes between hiding the panel and counting
 * what is left.
 */
#include "menus/codex_cards_list_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/global_datas.h"
#include "data/preference_keys.h"
#include "menus/codex_card_data_item_ui.h"
#include "menus/codex_card_infos_panel.h"
#include "menus/codex_collection_item_ui.h"
#include "menus/codex_panel.h"
#include "menus/codex_scene.h"
#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/score_manager.h"

namespace tf {
namespace {

using test::CodexScene;

// Opens the card list of pack `p` the way the player does: show the pack list, tap the entry.
void OpenPack(CodexScene& scene, int p) {
    // Here p is a position in the pack list, which differs from the index into scene.packs once a
    // test rearranges the playable packs. at() throws if the list has no entry p.
    scene.codexPanel->gameObject().SetActive(true);
    scene.Step();
    scene.TapOnScreen(*CodexScene::Entries(*scene.codexPanel->parent).at(static_cast<std::size_t>(p)));
}

// Goes off and on within one frame without choosing a pack again, so the panel works from the pack
// it kept. The step ends the frame and with it the removal of the old entries.
void Reshow(CodexScene& scene) {
    scene.cardsListPanel->gameObject().SetActive(false);
    scene.cardsListPanel->gameObject().SetActive(true);
    scene.Step();
}

struct HeightCase {
    int cardCount;
    // Worked in whole numbers: 12 cards give 48 / 10 = 4 rows and 380, while 2 cards give 8 / 10 =
    // 0 rows and a height of 0.
    float expectedHeight;
};

class CodexCardsListHeightTest : public ::testing::TestWithParam<HeightCase> {};

// Rows of 95 for 4 rows per 10 cards, rounded down; the entries are made even when the container
// is 0 high.
TEST_P(CodexCardsListHeightTest, OneEntryPerCardInOrderAndTheContainerHeight) {
    const auto [cardCount, expectedHeight] = GetParam();
    CodexScene scene({1, cardCount});
    const RectTransform& container = *scene.cardsListPanel->parent;
    const float widthBefore = container.rect().width;
    OpenPack(scene, 1);

    const auto entries = CodexScene::Entries(container);
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(cardCount));
    EXPECT_FLOAT_EQ(container.rect().height, expectedHeight);
    EXPECT_FLOAT_EQ(container.rect().width, widthBefore);
    for (int c = 0; c < cardCount; ++c) {
        const auto* item = entries[static_cast<std::size_t>(c)]->GetComponent<CodexCardDataItemUI>();
        EXPECT_EQ(item->data, scene.packs[1].cardDatas[static_cast<std::size_t>(c)]);
        EXPECT_EQ(item->image->sprite, scene.packs[1].cardDatas[static_cast<std::size_t>(c)]->sprite);
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, CodexCardsListHeightTest,
                         ::testing::Values(HeightCase{20, 760.0f}, HeightCase{12, 380.0f}, HeightCase{5, 190.0f},
                                           HeightCase{3, 95.0f}, HeightCase{2, 0.0f}, HeightCase{1, 0.0f}),
                         [](const auto& info) { return std::to_string(info.param.cardCount) + "Cards"; });

TEST(CodexCardsListPanelTest, ContainerHeightMatchesTheWholeNumberRowCountForLargePacks) {
    for (int cards : {0, 7, 10, 99, 250, 1001}) {
        // Multiplying before dividing matters: 7 cards give 28 / 10 = 2 rows and 190, whereas
        // dividing first would give 0.
        EXPECT_FLOAT_EQ(CodexCardsListPanel::ContainerHeight(cards), 95.0f * static_cast<float>(4 * cards / 10))
            << cards << " cards";
    }
}

struct HighScoreCase {
    const char* name;
    std::vector<int> playableOrder;  // positions into the scene's packs
    int packOpened;                  // position in the pack list that is tapped
    std::vector<int> storedScores;   // by playable index; none stored when empty
    std::string expected;
};

class CodexCardsListHighScoreTest : public ::testing::TestWithParam<HighScoreCase> {};

// A score is stored under a position in the playable list, and a pack listed twice uses its last
// one: in {0, 1, 0} pack 0 stands at 0 and 2, so of 11, 22, 33 it shows 33 whichever of its
// entries was tapped.
TEST_P(CodexCardsListHighScoreTest, ShowsTheStoredScoreOfThePacksLastPlayableIndex) {
    const HighScoreCase& c = GetParam();
    CodexScene scene({3, 3, 3});
    scene.globalDatas->playableCardCollection.clear();
    for (int p : c.playableOrder) scene.globalDatas->playableCardCollection.push_back(&scene.packs[p]);
    for (std::size_t i = 0; i < c.storedScores.size(); ++i) {
        scene.prefs->SetInt(prefs::PersonalHighScoreKey(static_cast<int>(i)), c.storedScores[i]);
    }
    OpenPack(scene, c.packOpened);
    EXPECT_EQ(scene.cardsListPanel->highScore->text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scores, CodexCardsListHighScoreTest,
    ::testing::Values(HighScoreCase{"FreshInstallation", {0, 1, 2}, 1, {}, "0"},
                      HighScoreCase{"OwnIndex", {0, 1, 2}, 1, {10, 20, 30}, "20"},
                      HighScoreCase{"ListedTwiceShowsTheLastPosition", {0, 1, 0}, 0, {11, 22, 33}, "33"},
                      HighScoreCase{"ListedTwiceFromItsSecondEntry", {0, 1, 0}, 2, {11, 22, 33}, "33"}),
    [](const auto& info) { return std::string(info.param.name); });

// Pack 1 is off the playable list and has no entry to tap, so it is selected by hand. The score
// falls back to key 0, giving 7 and not the 9 under key 1. No step is needed, because showing the
// panel sets the text at once.
TEST(CodexCardsListPanelTest, APackNotAmongThePlayableOnesShowsTheFirstPacksScore) {
    CodexScene scene({2, 2});
    scene.prefs->SetInt(prefs::PersonalHighScoreKey(0), 7);
    scene.prefs->SetInt(prefs::PersonalHighScoreKey(1), 9);
    scene.globalDatas->playableCardCollection = {&scene.packs[0]};
    scene.cardsListPanel->collectionSelected = &scene.packs[1];
    scene.cardsListPanel->gameObject().SetActive(true);
    EXPECT_EQ(scene.cardsListPanel->highScore->text, "7");
}

TEST(CodexCardsListPanelTest, TheHighScoreIsReadAgainAtEveryShowing) {
    CodexScene scene({2, 2});
    OpenPack(scene, 1);
    EXPECT_EQ(scene.cardsListPanel->highScore->text, "0");
    // Scored while the list is open, so the 1250 has to come from a fresh read and not from the
    // first showing.
    scene.scoreManager->TryScore(1250, 0, 1);
    Reshow(scene);
    EXPECT_EQ(scene.cardsListPanel->highScore->text, "1250");
}

TEST(CodexCardsListPanelTest, TheTitleFollowsTheInterfaceLanguageTheNextTimeItIsSet) {
    CodexScene scene({2, 2});
    OpenPack(scene, 1);
    const Text& title = *scene.cardsListPanel->textMesh;
    EXPECT_EQ(title.text, "Cards\n<size=24>" + CodexScene::PackName(1, "en"));
    EXPECT_EQ(title.PlainText(), "Cards\n" + CodexScene::PackName(1, "en"));

    // Locale 2 is Spanish in the scene's order en, fr, es. The step gives a refresh made during a
    // frame its chance to happen before the title is compared.
    scene.world.localization().SelectLocale(2);
    scene.Step();
    EXPECT_EQ(title.text, "Cards\n<size=24>" + CodexScene::PackName(1, "en")) << "not yet: set only when shown";
    Reshow(scene);
    EXPECT_EQ(title.text, "Cartas\n<size=24>" + CodexScene::PackName(1, "es"));
}

TEST(CodexCardsListPanelTest, ThePackIsKeptWhenHiddenAndTheCardsAreListedAgain) {
    CodexScene scene({2, 4});
    OpenPack(scene, 1);
    GameObject& panel = scene.cardsListPanel->gameObject();
    panel.SetActive(false);
    EXPECT_EQ(scene.cardsListPanel->parent->gameObject().childCount(), 4u) << "not yet";
    scene.Step();
    EXPECT_EQ(scene.cardsListPanel->parent->gameObject().childCount(), 0u);
    EXPECT_EQ(scene.cardsListPanel->collectionSelected, &scene.packs[1]);

    panel.SetActive(true);
    scene.Step();
    EXPECT_EQ(scene.cardsListPanel->parent->gameObject().childCount(), 4u);
}

TEST(CodexCardsListPanelTest, TappingACardHidesTheListAndShowsThatCardsDetails) {
    CodexScene scene({2, 4});
    OpenPack(scene, 1);
    // TapOnScreen runs a whole frame, so by its return the list is hidden and its entries are
    // already removed.
    scene.TapOnScreen(*CodexScene::Entries(*scene.cardsListPanel->parent)[2]);

    EXPECT_FALSE(scene.cardsListPanel->gameObject().activeSelf());
    EXPECT_EQ(scene.cardsListPanel->parent->gameObject().childCount(), 0u);
    EXPECT_TRUE(scene.infosPanel->gameObject().activeSelf());
    EXPECT_EQ(scene.infosPanel->cardSelected, scene.packs[1].cardDatas[2]);
    EXPECT_EQ(scene.infosPanel->cardImage->sprite, scene.packs[1].cardDatas[2]->sprite);
}

TEST(CodexCardsListPanelTest, ShownWithoutAPackItListsNothing) {
    // No pack was tapped, so the title has no second line and the score is empty, unlike the 0 of
    // a pack without a stored score.
    CodexScene scene({3});
    scene.cardsListPanel->gameObject().SetActive(true);
    scene.Step();
    EXPECT_EQ(scene.cardsListPanel->parent->gameObject().childCount(), 0u);
    EXPECT_EQ(scene.cardsListPanel->textMesh->text, "Cards");
    EXPECT_EQ(scene.cardsListPanel->highScore->text, "");
}

}  // namespace
}  // namespace tf
