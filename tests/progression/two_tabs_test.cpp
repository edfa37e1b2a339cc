#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/int_array_record.h"
#include "data/preference_keys.h"
#include "platform/world.h"
#include "progression/score_manager.h"
#include "progression/story_manager.h"
#include "support/quiet_log.h"
#include "support/shared_journal.h"

namespace tf {
namespace {

constexpr int kLevels = 12;

// One tab of the page: its own world on a record store over the browser's shared records.
struct Tab {
    explicit Tab(test::SharedRecords& shared, const std::vector<LevelData>& levels) : journal(shared) {
        world.SetPreferenceStore(journal.Open());
        GameObject& keepers = world.CreateObject("Keepers");
        story = &keepers.AddComponent<StoryManager>();
        for (const LevelData& level : levels) story->levelList.push_back(&level);
        scores = &keepers.AddComponent<ScoreManager>();
        world.Step(0.02f);
    }
    std::vector<std::int32_t> StoredStars() {
        return GetIntArray(world.prefs(), prefs::kLevelStars, prefs::kDefaultLevelStar, prefs::kLevelStarsLength);
    }
    test::TabJournal journal;  // outlives the world, whose store calls it
    World world;
    StoryManager* story = nullptr;
    ScoreManager* scores = nullptr;
};

class TwoTabsOfTheStory : public ::testing::Test {
protected:
    test::QuietLog quiet;
    std::vector<LevelData> levels = std::vector<LevelData>(kLevels);
    test::SharedRecords shared;
};

// A reset the player asked for wins over a stale tab, which then adds only its own new win.
TEST_F(TwoTabsOfTheStory, AResetInOneTabStaysWhenAStaleTabWinsAnEarlyLevel) {
    Tab a(shared, levels);
    for (int level = 0; level < 5; ++level) a.story->RecordWin(level);
    a.journal.Settle();
    ASSERT_EQ(a.story->currentLevelID, 5);
    Tab b(shared, levels);
    b.story->ResetProgression();
    b.journal.Settle();
    a.world.prefs().SetFloat(prefs::kBGM, 0.5f);
    a.journal.Settle();
    a.story->RecordWin(1);
    a.journal.Settle();
    Tab next(shared, levels);
    EXPECT_EQ(next.story->currentLevelID, 2);
    const std::vector<std::int32_t> stars = next.StoredStars();
    ASSERT_GE(stars.size(), 6u);
    EXPECT_EQ(stars[0], 0);
    EXPECT_EQ(stars[1], 3);
    for (int level = 2; level <= 5; ++level) EXPECT_EQ(stars[level], 0) << level;
    a.story->ReadProgress();
    EXPECT_EQ(a.story->currentLevelID, 2) << "the stale tab reads the merged progress back";
}

// Tab B open, tab A wins a level and a best score, then B changes a setting: all of A's stays,
// and B's story screen shows A's win once the message arrives.
TEST_F(TwoTabsOfTheStory, ASettingInAnOpenTabKeepsTheOtherTabsWin) {
    Tab b(shared, levels);
    Tab a(shared, levels);
    test::Connect(a.journal, b.journal);
    a.story->RecordWin(0);
    a.scores->RecordScore(700, 1);
    a.journal.Settle();
    b.world.prefs().SetFloat(prefs::kBGM, 0.25f);
    b.journal.Settle();
    b.journal.Deliver();
    b.story->ReadProgress();
    EXPECT_EQ(b.story->currentLevelID, 1);
    EXPECT_EQ(b.scores->GetPersonnalHighScore(1), 700);
    Tab next(shared, levels);
    EXPECT_EQ(next.story->currentLevelID, 1);
    EXPECT_EQ(next.StoredStars()[0], 3);
    EXPECT_EQ(next.scores->GetPersonnalHighScore(1), 700);
}

TEST_F(TwoTabsOfTheStory, AStaleTabsLowerScoreLeavesTheBestAndCountsPastIt) {
    Tab a(shared, levels);
    Tab b(shared, levels);
    b.scores->RecordScore(900, 2);
    b.journal.Settle();
    a.scores->RecordScore(500, 2);
    a.journal.Settle();
    EXPECT_EQ(Tab(shared, levels).scores->GetPersonnalHighScore(2), 900);
    EXPECT_EQ(a.scores->GetPersonnalHighScore(2), 900);
}

}  // namespace
}  // namespace tf
