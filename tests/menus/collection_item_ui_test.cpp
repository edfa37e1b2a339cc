/*
 * Checks the menu's pack chooser: two arrows step through the playable packs, and the chosen one
 * goes into the settings, the name label and both previews. On showing, the chooser takes its
 * position from the settings' pack; an arrow moves that position and writes the new pack back.
 * Tests of the previews clear them first, so that pictures found afterwards come from the action
 * under test. The scene starts at the first of three packs, Animals, Fruits and Numbers.
 */
#include "menus/collection_item_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/global_datas.h"
#include "menus/menu_scene.h"
#include "menus/preview_card_pack.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/quiet_log.h"

namespace tf {
namespace {

using test::MenuScene;

class CollectionItemUITest : public ::testing::Test {
protected:
    const CardCollection* Pack(int index) const { return &scene.packs.packs[index].collection; }
    // Every slot of both previews shows a card of `pack`.
    void ExpectPreviewsShow(const CardCollection* pack) const {
        for (const Sprite* picture : scene.FlatPictures()) EXPECT_EQ(scene.packs.PackOf(picture), pack);
        for (const Sprite* picture : scene.PackPictures()) EXPECT_EQ(scene.packs.PackOf(picture), pack);
    }
    // Setting the pack alone would leave the chooser at its old position; UpdateCollection makes
    // it look the pack up, and the next arrow tap starts from there.
    void Select(int index) {
        scene.globalDatas->cardCollection = Pack(index);
        scene.collectionItem->UpdateCollection();
    }

    // Declared before the scene, so it is made first and destroyed last and is in place while the
    // scene is built and torn down.
    test::QuietLog quiet;
    MenuScene scene;
};

TEST_F(CollectionItemUITest, ShowsTheSettingsPackWhenShown) {
    EXPECT_EQ(scene.collectionItem->currentCollectionIDSelected, 0);
    EXPECT_EQ(scene.collectionName->text, "Animals");

    // A story level or a short game changes the pack while the chooser is hidden.
    scene.collectionItem->gameObject().SetActive(false);
    scene.globalDatas->cardCollection = Pack(2);
    scene.collectionItem->gameObject().SetActive(true);
    EXPECT_EQ(scene.collectionItem->currentCollectionIDSelected, 2);
    EXPECT_EQ(scene.collectionName->text, "Numbers");
}

struct ArrowCase {
    const char* name;
    int start;
    bool right;
    int expected;
    const char* label;
};

class CollectionArrowTest : public CollectionItemUITest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(CollectionArrowTest, StepsThroughThePacksWithWrapAroundAndRefreshesThePreviews) {
    const ArrowCase& c = GetParam();
    Select(c.start);
    scene.ClearPreviews();

    scene.Tap((c.right ? scene.rightArrow : scene.leftArrow)->gameObject());
    EXPECT_EQ(scene.collectionItem->currentCollectionIDSelected, c.expected);
    EXPECT_EQ(scene.globalDatas->cardCollection, Pack(c.expected));
    EXPECT_EQ(scene.collectionName->text, c.label);
    ExpectPreviewsShow(Pack(c.expected));
}

// With three packs, right from 2 would be 3 and wraps to 0, and left from 0 would be -1 and wraps
// to 2.
INSTANTIATE_TEST_SUITE_P(Cases, CollectionArrowTest,
                         ::testing::Values(ArrowCase{"RightFromFirst", 0, true, 1, "Fruits"},
                                           ArrowCase{"RightFromLastWrapsToFirst", 2, true, 0, "Animals"},
                                           ArrowCase{"LeftFromFirstWrapsToLast", 0, false, 2, "Numbers"},
                                           ArrowCase{"LeftFromLast", 2, false, 1, "Fruits"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollectionItemUITest, GoingRoundInEitherDirectionComesBackToTheStart) {
    // The second round relies on the first ending at 0: right visits 1, 2, 0, after which left
    // visits 2, 1, 0.
    for (Button* arrow : {scene.rightArrow, scene.leftArrow}) {
        std::vector<int> visited;
        for (int i = 0; i < 3; ++i) {
            scene.Tap(arrow->gameObject());
            visited.push_back(scene.collectionItem->currentCollectionIDSelected);
        }
        EXPECT_EQ(visited, (arrow == scene.rightArrow ? std::vector<int>{1, 2, 0} : std::vector<int>{2, 1, 0}));
    }
}

TEST_F(CollectionItemUITest, WithOnePackBothArrowsKeepItAndStillRefreshThePreviews) {
    scene.globalDatas->playableCardCollection = {Pack(1)};
    // Pack 0 is no longer listed, so the chooser falls back to position 0, which now holds Fruits.
    // The loop puts that pack into the settings before each tap.
    Select(0);
    for (Button* arrow : {scene.leftArrow, scene.rightArrow}) {
        scene.globalDatas->cardCollection = Pack(1);
        scene.ClearPreviews();
        scene.Tap(arrow->gameObject());
        EXPECT_EQ(scene.collectionItem->currentCollectionIDSelected, 0);
        EXPECT_EQ(scene.globalDatas->cardCollection, Pack(1));
        EXPECT_EQ(scene.collectionName->text, "Fruits");
        ExpectPreviewsShow(Pack(1));
    }
}

TEST_F(CollectionItemUITest, AnUnlistedPackShowsTheFirstUntilAnArrowIsUsed) {
    const CardCollection* unlisted = &scene.packs.unlisted.collection;
    scene.globalDatas->cardCollection = unlisted;
    scene.collectionItem->gameObject().SetActive(false);
    scene.collectionItem->gameObject().SetActive(true);
    EXPECT_EQ(scene.collectionItem->currentCollectionIDSelected, 0);
    EXPECT_EQ(scene.collectionName->text, "Animals");
    EXPECT_EQ(scene.globalDatas->cardCollection, unlisted);

    // The step starts from the displayed position 0 and lands on 1, so the unlisted pack gives way
    // to Fruits and not to the Animals on show.
    scene.Tap(scene.rightArrow->gameObject());
    EXPECT_EQ(scene.globalDatas->cardCollection, Pack(1));
}

TEST_F(CollectionItemUITest, TheNameFollowsTheLanguageAtTheNextRefresh) {
    scene.world.localization().SelectLocale(2);
    EXPECT_EQ(scene.collectionName->text, "Animals");
    scene.Tap(scene.rightArrow->gameObject());
    EXPECT_EQ(scene.collectionName->text, "Frutas");
}

TEST_F(CollectionItemUITest, HiddenItHearsNoArrowAndShownAgainItStepsOncePerTap) {
    scene.collectionItem->gameObject().SetActive(false);
    // Pressed on the button itself, with no tap to route, so the unchanged pack shows that the
    // hidden chooser is not listening.
    scene.rightArrow->Press();
    EXPECT_EQ(scene.globalDatas->cardCollection, Pack(0));

    for (int showing = 0; showing < 3; ++showing) {
        scene.collectionItem->gameObject().SetActive(false);
        scene.collectionItem->gameObject().SetActive(true);
    }
    // The position alone would not be enough: a listener left behind by each showing would make
    // four, and four steps among three packs also end at 1.
    EXPECT_EQ(scene.rightArrow->onClick.listenerCount(), 1u);
    scene.rightArrow->Press();
    EXPECT_EQ(scene.collectionItem->currentCollectionIDSelected, 1);
}

TEST_F(CollectionItemUITest, TheThreeDPreviewIsRefreshedEvenWhileHidden) {
    // Guards the premise: with the preview visible, the test would say nothing about a hidden one.
    ASSERT_FALSE(scene.previewCardPack->gameObject().activeSelf());
    scene.ClearPreviews();
    scene.Tap(scene.rightArrow->gameObject());
    ExpectPreviewsShow(Pack(1));
}

TEST_F(CollectionItemUITest, WithoutPlayablePacksTheArrowsDoNothing) {
    // With nothing to step to, a tap must keep the settings' pack, leave the three cleared flat
    // pictures empty and log no error.
    scene.globalDatas->playableCardCollection.clear();
    scene.ClearPreviews();
    scene.Tap(scene.leftArrow->gameObject());
    scene.Tap(scene.rightArrow->gameObject());
    EXPECT_EQ(scene.globalDatas->cardCollection, Pack(0));
    EXPECT_EQ(scene.FlatPictures(), (std::vector<const Sprite*>(3, nullptr)));
    EXPECT_TRUE(Log::Errors().empty());
}

}  // namespace
}  // namespace tf
