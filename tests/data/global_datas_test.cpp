/*
 * Checks the component that holds a match's options, inside a small world built afresh for each
 * test. The fixture gives that world a fake preference store, two translated packs and a scene
 * that creates the component, then loads the scene and keeps a pointer to the component found. The
 * tests change that component through its setters or directly through its fields, then read back
 * the fields, the derived values or the store.
 */
#include "data/global_datas.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/world.h"
#include "support/fake_preference_store.h"

namespace tf {
namespace {

class GlobalDatasTest : public ::testing::Test {
protected:
    GlobalDatasTest() {
        world.SetPreferenceStore(std::make_unique<FakePreferenceStore>());
        // Each row gives the texts in language order: once French is selected, "fruit" reads as
        // its second text, "Fruits".
        StringTable table{"packs", {{"animals", {"Animals", "Animaux", "Animales"}}, {"fruit", {"Fruit", "Fruits", "Frutas"}}}};
        world.localization().AddTable(table);
        animals.localIdentification = {"packs", "animals"};
        fruit.localIdentification = {"packs", "fruit"};
        // The builder belongs to the scene, not to this one load: loading "Main" again creates a
        // second component, which the survival test depends on. It captures the fixture because
        // the component keeps the addresses of its packs.
        world.RegisterScene("Main", [this](World& w) {
            GameObject& object = w.CreateObject("GlobalDatas");
            object.tag = GlobalDatas::kTag;
            object.AddComponent<GlobalDatas>().playableCardCollection = {&animals, &fruit};
        });
        world.LoadScene("Main");
        settings = world.FindObjectOfType<GlobalDatas>();
    }

    World world;
    CardCollection animals, fruit, unlisted;
    GlobalDatas* settings = nullptr;
};

TEST_F(GlobalDatasTest, StartsWithTheDefaultOptions) {
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->playerNumber, 1);
    EXPECT_EQ(settings->cardCollection, nullptr);
    EXPECT_EQ(settings->difficulty, Normal_Default);
    EXPECT_EQ(settings->displayCardMode, Hide_Default);
    EXPECT_FLOAT_EQ(settings->displayTimeAtBegin, 1.0f);
    EXPECT_EQ(settings->pairMode, ImageToImage_Default);
    EXPECT_TRUE(settings->showCardName);
    EXPECT_EQ(settings->wordLangage, English);
    EXPECT_FALSE(settings->noErrorMode);
}

TEST_F(GlobalDatasTest, TheFirstCopySurvivesLoadsAndLaterCopiesRemoveThemselves) {
    // Moves the value off its default of 1, so the last check can tell the first copy from a newly
    // built one.
    settings->playerNumber = 2;
    world.LoadScene("Main");
    world.Step(0.02f);
    auto all = world.FindObjectsOfType<GlobalDatas>(true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.front(), settings);
    EXPECT_EQ(settings->playerNumber, 2);
}

TEST_F(GlobalDatasTest, PackIndexIsTheLastListingOrZero) {
    EXPECT_EQ(settings->GetCurrentCardCollection(), 0);  // nothing chosen
    settings->SetCurrentCardCollection(1);
    EXPECT_EQ(settings->cardCollection, &fruit);
    EXPECT_EQ(settings->GetCurrentCardCollection(), 1);
    EXPECT_EQ(settings->GetCurrentCardCollectionName(), "Fruit");
    world.localization().SelectLocale(French);
    EXPECT_EQ(settings->GetCurrentCardCollectionName(), "Fruits");

    // The choice is still fruit, now listed at 0 and 2. Expecting 2 shows that a later match
    // replaces an earlier one.
    settings->playableCardCollection = {&fruit, &animals, &fruit};
    EXPECT_EQ(settings->GetCurrentCardCollection(), 2);
    // A pack outside the list gives 0, as does no choice, so index 0 alone does not prove that the
    // first pack was chosen.
    settings->cardCollection = &unlisted;
    EXPECT_EQ(settings->GetCurrentCardCollection(), 0);
    EXPECT_EQ(settings->GetCurrentCardCollectionName(), "Fruits");  // the first pack's name
}

TEST_F(GlobalDatasTest, AnIndexOutsideThePackListKeepsTheChoice) {
    Log::SetEcho(false);
    // Starts from a real choice, so that keeping it differs from resetting to null. With two
    // packs, 2 is the first index past the end.
    settings->SetCurrentCardCollection(0);
    settings->SetCurrentCardCollection(2);
    settings->SetCurrentCardCollection(-1);
    Log::SetEcho(true);
    EXPECT_EQ(settings->cardCollection, &animals);
}

TEST_F(GlobalDatasTest, OptionSetters) {
    struct Case {
        int index;
        float seconds;
    };
    // Index 3 comes right after 2 has set 3 s, so expecting 1 s shows that an unknown option
    // returns to the default instead of keeping the old time.
    for (Case c : {Case{0, 0.0f}, Case{1, 1.0f}, Case{2, 3.0f}, Case{3, 1.0f}, Case{-1, 1.0f}}) {
        settings->SetDisplayTime(c.index);
        EXPECT_FLOAT_EQ(settings->displayTimeAtBegin, c.seconds) << "option " << c.index;
    }
    // Difficulties 0 to 4 give 2 * (difficulty + 1), so 3 gives 8; values on either side of that
    // range give 2.
    for (auto [difficulty, pairs] : {std::pair{0, 2}, {1, 4}, {2, 6}, {3, 8}, {4, 10}, {5, 2}, {-1, 2}}) {
        settings->difficulty = static_cast<DifficultyName>(difficulty);
        EXPECT_EQ(settings->GetCardCountOfCurrentCollectionDifficulty(), pairs) << "difficulty " << difficulty;
    }
    settings->SetPlayerNumber(7);
    settings->SetDisplayCard(5);
    settings->SetPairMode(1);
    settings->SetWordLangage(2);
    EXPECT_EQ(settings->playerNumber, 7);  // stored unchanged, no range check
    EXPECT_EQ(static_cast<int>(settings->displayCardMode), 5);
    EXPECT_EQ(settings->pairMode, ImageToText);
    EXPECT_EQ(settings->wordLangage, Spanish);
}

TEST_F(GlobalDatasTest, FirstLaunchFlag) {
    EXPECT_FALSE(settings->GetAppAlreadyLaunched());
    EXPECT_EQ(settings->alreadyLaunched, 0);
    settings->ConfirmAppAlreadyLaunched();
    EXPECT_EQ(world.prefs().GetInt("AlreadyLaunched"), 1);
    // The field is read only after this call, so the test does not settle whether confirming alone
    // already updates it.
    EXPECT_TRUE(settings->GetAppAlreadyLaunched());
    EXPECT_EQ(settings->alreadyLaunched, 1);
}

TEST_F(GlobalDatasTest, LevelOptionsAreCopiedAsOneBlock) {
    // All four values differ from the component's defaults, so an option left out of the copy
    // would fail its check.
    LevelData level;
    level.difficulty = Hard;
    level.displayCardMode = Visible;
    level.displayTimeAtBegin = 3.0f;
    level.pairMode = ImageToText;
    settings->CopyLevelOptions(level);
    EXPECT_EQ(settings->difficulty, Hard);
    EXPECT_EQ(settings->displayCardMode, Visible);
    EXPECT_FLOAT_EQ(settings->displayTimeAtBegin, 3.0f);
    EXPECT_EQ(settings->pairMode, ImageToText);
}

}  // namespace
}  // namespace tf
