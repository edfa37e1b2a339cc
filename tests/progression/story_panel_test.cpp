/*
 * Builds a menu with a panel that makes one button per story level, and checks what the buttons
 * show and what a press does. MakeScene creates the settings, story, match controller and hidden
 * panel, then steps once so that the stored progress is read; showing the panel afterwards builds
 * the grid at once from that progress. Stored progress must therefore be prepared before the scene
 * is made. A press goes through the button to the item, which either starts the level through the
 * match controller or answers that it is locked. Further tests cover star filling, rebuilding and
 * the cost of showing many levels.
 */
#include "progression/story_panel_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/card_data.h"
#include "data/global_datas.h"
#include "data/int_array_record.h"
#include "data/preference_keys.h"
#include "match/game_manager.h"
#include "platform/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/story_button_item_ui.h"
#include "progression/story_manager.h"
#include "support/fake_preference_store.h"

namespace tf {
namespace {

constexpr float kFrame = 0.02f;
// Differs from plain white so that a change of star colour shows up in the tests.
constexpr Color kStarTint{1.0f, 0.9f, 0.3f, 1.0f};

// The level button template: a background with the button, a number label and star images.
struct ButtonArt {
    static Sprite Named(std::string name) {
        Sprite sprite;
        sprite.name = std::move(name);
        return sprite;
    }

    // Tests compare sprites by address, so these objects must keep their place while items point
    // at them.
    Sprite fullStar = Named("StarFull");
    Sprite emptyStar = Named("StarEmpty");
    Sprite background = Named("Background");
    Sprite backgroundDisabled = Named("BackgroundDisabled");

    Prefab<StoryButtonItemUI> Template(int starCount) const {
        // The builder captures this and hands out pointers to the sprites, so the ButtonArt has to
        // outlive the prefab and each item made from it.
        return {"LevelButton", [this, starCount](GameObject& root) -> StoryButtonItemUI& {
                    Image& background = root.AddComponent<Image>();
                    // The local image hides the member of the same name; this-> reaches the
                    // sprite.
                    background.sprite = &this->background;
                    root.AddComponent<Button>();
                    auto& item = root.AddComponent<StoryButtonItemUI>();
                    item.backGround = &background;
                    item.levelIDText = &root.world().CreateObject("Number", &root).AddComponent<Text>();
                    for (int i = 0; i < starCount; ++i) {
                        Image& star = root.world().CreateObject("Star", &root).AddComponent<Image>();
                        star.color = kStarTint;
                        item.starsSprite.push_back(&star);
                    }
                    item.fullStar = &fullStar;
                    item.emptyStar = &emptyStar;
                    item.backGroundDisabled = &backgroundDisabled;
                    return item;
                }};
    }
};

class StoryPanelTest : public ::testing::Test {
protected:
    StoryPanelTest() {
        auto fake = std::make_unique<FakePreferenceStore>();
        store = fake.get();
        world.SetPreferenceStore(std::move(fake));
        levels.resize(4);
    }

    // The settings, the story record, the match controller with its effect sound and the menu
    // holding the panel, as the scene makes them; the panel is shown once the progress is read.
    StoryPanelUI& MakeScene() {
        GameObject& settingsObject = world.CreateObject("GlobalDatas");
        settingsObject.tag = GlobalDatas::kTag;
        settings = &settingsObject.AddComponent<GlobalDatas>();
        story = &world.CreateObject("StoryManager").AddComponent<StoryManager>();
        for (const LevelData& level : levels) story->levelList.push_back(&level);
        GameObject& controller = world.CreateObject("GameManager");
        gameManager = &controller.AddComponent<GameManager>();
        gameManager->audioSourceSE = &controller.AddComponent<AudioSource>();
        gameManager->btnClip = &buttonClip;
        panelObject = &world.CreateObject("StoryPanel");
        // Hidden before the panel component is added, so no grid is built until the step below has
        // read the progress.
        panelObject->SetActive(false);
        auto& panel = panelObject->AddComponent<StoryPanelUI>();
        panel.itemUIPrefab = art.Template(3);
        panel.itemUIPrefabRoot = &world.CreateObject("Grid", panelObject);
        world.Step(kFrame);
        return panel;
    }
    StoryPanelUI& ShowPanel() {
        StoryPanelUI& panel = MakeScene();
        panelObject->SetActive(true);
        return panel;
    }
    std::vector<StoryButtonItemUI*> Items(const StoryPanelUI& panel) const {
        std::vector<StoryButtonItemUI*> items;
        for (const auto& child : panel.itemUIPrefabRoot->children()) {
            // Buttons replaced by a new showing stay children until the end of the frame and would
            // otherwise be counted beside the new ones.
            if (!child->IsBeingDestroyed()) items.push_back(child->GetComponent<StoryButtonItemUI>());
        }
        return items;
    }
    int FullStars(const StoryButtonItemUI& item) const {
        int full = 0;
        for (const Image* star : item.starsSprite) {
            // A star without one of the two sprites is a failure here, so it cannot pass as an
            // empty one.
            EXPECT_TRUE(star->sprite == &art.fullStar || star->sprite == &art.emptyStar);
            full += star->sprite == &art.fullStar ? 1 : 0;
        }
        return full;
    }
    void StoreProgress(int levelID, std::vector<std::int32_t> stars) {
        store->SetInt(prefs::kLevelID, levelID);
        SetIntArray(*store, prefs::kLevelStars, stars);
    }

    // Everything up to levels is declared before the world and so destroyed after it; components
    // keep pointers into these members until the world is gone.
    ButtonArt art;
    AudioClip buttonClip{"Click", {}, 0.2f};
    AudioClip lockedClip{"Locked", {}, 0.2f};
    CardCollection levelPack;
    std::vector<LevelData> levels;
    World world;
    FakePreferenceStore* store = nullptr;  // owned by the world
    StoryManager* story = nullptr;
    GlobalDatas* settings = nullptr;
    GameManager* gameManager = nullptr;
    GameObject* panelObject = nullptr;
};

// The objects the world's searches visit while a grid of `levelCount` buttons is shown.
std::uint64_t WalkedToShowLevels(int levelCount) {
    // Deriving from the fixture gives access to its protected members outside a TEST_F; a fresh
    // Grid per call keeps the counts apart.
    struct Grid : StoryPanelTest {
        // testing::Test leaves TestBody pure virtual, so Grid needs one to be constructed.
        void TestBody() override {}
        std::uint64_t Show(int count) {
            levels.resize(static_cast<std::size_t>(count));
            MakeScene();
            // Read after the scene is made, so only showing the grid and the frame that follows
            // are counted.
            const std::uint64_t before = world.objectsWalked();
            panelObject->SetActive(true);
            world.Step(kFrame);
            return world.objectsWalked() - before;
        }
    };
    return Grid().Show(levelCount);
}

// Each button searched the whole world for the level starter: 10,000 levels took 16 s to show.
TEST(StoryPanelCost, ShowingTheGridGrowsLinearlyWithItsLevels) {
    const std::uint64_t small = WalkedToShowLevels(50);
    const std::uint64_t large = WalkedToShowLevels(400);
    // Eight times the levels should cost about eight times the walk; ten leaves some slack, while
    // a search per button over the whole world would cost near 64 times.
    EXPECT_LT(large, 10 * small) << "50 levels: " << small << " objects walked, 400 levels: " << large;
}

TEST_F(StoryPanelTest, AFreshInstallationOpensLevelOneAndLocksTheOthers) {
    StoryPanelUI& panel = ShowPanel();
    EXPECT_EQ(panel.storyManager, story);
    const auto items = Items(panel);
    ASSERT_EQ(items.size(), 4u);

    for (int i = 0; i < 4; ++i) {
        const StoryButtonItemUI& item = *items[i];
        SCOPED_TRACE("level index " + std::to_string(i));
        EXPECT_EQ(item.linkedLevelID, i);
        EXPECT_EQ(item.levelIDText->text, std::to_string(i + 1));
        EXPECT_EQ(item.gameManager, gameManager);
        EXPECT_EQ(FullStars(item), 0);
        const bool open = i == 0;
        EXPECT_EQ(item.isLocked(), !open);
        EXPECT_EQ(item.backGround->sprite, open ? &art.background : &art.backgroundDisabled);
        // a locked level shows its padlock alone: no number, no stars
        EXPECT_EQ(item.levelIDText->gameObject().activeSelf(), open);
        for (const Image* star : item.starsSprite) {
            EXPECT_EQ(star->gameObject().activeSelf(), open);
            EXPECT_EQ(star->color, kStarTint);
        }
    }
}

TEST_F(StoryPanelTest, LevelsUpToTheFurthestReachedOpenWithTheirStoredStars) {
    // Progress 2 opens indexes 0, 1 and 2 and locks 3.
    StoreProgress(2, {3, 2, 1, 3});
    const auto items = Items(ShowPanel());
    ASSERT_EQ(items.size(), 4u);
    // a locked level keeps what is stored for it, hidden under its padlock
    const std::vector<int> expectedStars{3, 2, 1, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i]->isLocked(), i > 2) << "level index " << i;
        EXPECT_EQ(FullStars(*items[i]), expectedStars[i]) << "level index " << i;
    }
}

TEST_F(StoryPanelTest, AShortStoredStarArrayShowsTheMissingLevelsWithoutStars) {
    StoreProgress(3, {3});
    const auto items = Items(ShowPanel());
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(FullStars(*items[0]), 3);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(FullStars(*items[i]), 0) << "level index " << i;
}

struct StarCase {
    int images;
    int starAmount;
    int expectedFull;
};

class StarFillTest : public StoryPanelTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarFillTest, FillsFromTheFirstImage) {
    const StarCase c = GetParam();
    StoryButtonItemUI* item = world.Instantiate(art.Template(c.images), nullptr);
    item->Inflate(0, c.starAmount, true);
    const int full = FullStars(*item);
    EXPECT_EQ(full, c.expectedFull);
    // The count alone would allow gaps; this checks that the full stars come first.
    for (int i = 0; i < c.images; ++i) {
        EXPECT_EQ(item->starsSprite[i]->sprite, i < full ? &art.fullStar : &art.emptyStar) << "image " << i;
    }
}

// For amounts 1 to 3 the rows expect images - (3 - amount), not below zero: 5 images with amount 1
// give 5 - 2 = 3, and 1 image with amount 1 gives 1 - 2, so 0. Amounts outside that range give 0,
// as with 4 and -1.
INSTANTIATE_TEST_SUITE_P(Amounts, StarFillTest,
                         ::testing::Values(StarCase{3, 0, 0}, StarCase{3, 1, 1}, StarCase{3, 2, 2},
                                           StarCase{3, 3, 3}, StarCase{3, 4, 0}, StarCase{3, -1, 0},
                                           StarCase{5, 1, 3}, StarCase{5, 2, 4}, StarCase{1, 1, 0},
                                           StarCase{0, 3, 0}));

TEST_F(StoryPanelTest, AClickOnAnOpenLevelStartsItAndClosesTheMenuPart) {
    StoreProgress(1, {3, 0, 0, 0});
    // Only level 1 gets a pack and a move limit here, so the checks below show that the pressed
    // level's own data was used.
    levels[1].cardCollection = &levelPack;
    levels[1].moveLimit = 7;
    const auto items = Items(ShowPanel());
    const AudioSource& sound = *gameManager->audioSourceSE;

    items[1]->button->Press();
    EXPECT_FALSE(panelObject->activeSelf());
    EXPECT_EQ(gameManager->e_GAME_TYPE, StoryGame);
    EXPECT_EQ(gameManager->levelIDCurrentlyPlayed, 1);
    EXPECT_EQ(gameManager->moveLimitCurrentlyPlayed, 7);
    EXPECT_EQ(settings->cardCollection, &levelPack);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_EQ(sound.clip, &buttonClip);
    // The pitch is checked as a range, not one value; the locked sound in the next test has to lie
    // below its lower end.
    EXPECT_GE(sound.pitch, 0.9f);
    EXPECT_LE(sound.pitch, 1.1f);
}

// A tap on a locked level starts nothing but is answered: a low sound and a wobble that settles.
TEST_F(StoryPanelTest, ATapOnALockedLevelShakesItAndSoundsInsteadOfStartingIt) {
    StoreProgress(1, {3, 0, 0, 0});
    const auto items = Items(ShowPanel());
    const AudioSource& sound = *gameManager->audioSourceSE;
    // Progress 1 opens indexes 0 and 1, so 2 is the first locked one.
    StoryButtonItemUI& locked = *items[2];
    locked.lockedClip = &lockedClip;

    locked.button->Press();
    EXPECT_TRUE(panelObject->activeSelf());
    EXPECT_EQ(gameManager->e_GAME_TYPE, None);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_EQ(sound.clip, &lockedClip);
    EXPECT_LT(sound.pitch, 0.9f);  // below any button click
    float widest = 0.0f;
    // The angle is sampled after each of about ten frames, as its value at one moment could be
    // near zero while the wobble swings.
    for (float t = 0.0f; t < 0.2f; t += kFrame) {
        world.Step(kFrame);
        widest = std::max(widest, std::abs(locked.transform().localEulerAngles().z));
    }
    EXPECT_GT(widest, 3.0f);
    // Another 0.4 seconds, after which the tilt must be gone.
    for (int i = 0; i < 20; ++i) world.Step(kFrame);
    EXPECT_NEAR(locked.transform().localEulerAngles().z, 0.0f, 1e-4f);
}

TEST_F(StoryPanelTest, WithoutAMatchControllerAClickLeavesTheMenuOpen) {
    StoryPanelUI& panel = MakeScene();
    // Has to happen before the panel is shown, so the buttons are made in a world with no
    // controller; gameManager must not be used after this.
    world.DestroyImmediate(&gameManager->gameObject());
    panelObject->SetActive(true);
    Items(panel).front()->button->Press();
    EXPECT_TRUE(panelObject->activeSelf());
}

TEST_F(StoryPanelTest, EachShowingRebuildsTheGridAndTheOldButtonsGoAtTheEndOfTheFrame) {
    StoryPanelUI& panel = ShowPanel();
    // Weak references turn false once their item is destroyed, so the test can ask about old
    // buttons without touching freed memory.
    std::vector<Weak<StoryButtonItemUI>> old;
    for (StoryButtonItemUI* item : Items(panel)) old.emplace_back(item);

    story->SetCurrentLevelID(1);
    story->SetStarToLevelID(0, 3);
    panelObject->SetActive(false);
    panelObject->SetActive(true);
    // 4 old buttons plus 4 new ones make 8.
    EXPECT_EQ(panel.itemUIPrefabRoot->childCount(), 8u);  // not yet: removal waits for the frame's end
    for (const auto& item : old) EXPECT_TRUE(item);

    world.Step(kFrame);
    EXPECT_EQ(panel.itemUIPrefabRoot->childCount(), 4u);
    for (const auto& item : old) EXPECT_FALSE(item);
    const auto items = Items(panel);
    EXPECT_EQ(FullStars(*items[0]), 3);
    EXPECT_FALSE(items[1]->isLocked());
    EXPECT_TRUE(items[2]->isLocked());
}

TEST_F(StoryPanelTest, AResetShowsOnlyAtTheNextShowing) {
    StoreProgress(3, {3, 3, 3, 0});
    StoryPanelUI& panel = ShowPanel();
    story->ResetProgression();
    // Index 3 was open under the stored progress of 3 and remains so, since the reset changes the
    // story record and not the existing buttons.
    EXPECT_FALSE(Items(panel)[3]->isLocked());  // the grid on screen keeps the old progress

    panelObject->SetActive(false);
    panelObject->SetActive(true);
    world.Step(kFrame);
    const auto items = Items(panel);
    ASSERT_EQ(items.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i]->isLocked(), i != 0) << "level index " << i;
        EXPECT_EQ(FullStars(*items[i]), 0) << "level index " << i;
    }
    EXPECT_EQ(store->GetInt(prefs::kLevelID, -1), 0);
}

}  // namespace
}  // namespace tf
