#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/int_array_record.h"
#include "data/preference_keys.h"
#include "platform/preference_store.h"
#include "platform/world.h"
#include "progression/score_manager.h"
#include "progression/story_manager.h"
#include "services/temp_folder.h"

namespace tf {
namespace {

constexpr int kLevels = 40;

// One running copy of the game: its own world and its own store, opened on the shared file.
struct Copy {
    explicit Copy(const std::filesystem::path& file, const std::vector<LevelData>& levels) {
        world.SetPreferenceStore(PreferenceStore::Open(file));
        GameObject& keepers = world.CreateObject("Keepers");
        story = &keepers.AddComponent<StoryManager>();
        for (const LevelData& level : levels) story->levelList.push_back(&level);
        scores = &keepers.AddComponent<ScoreManager>();
        world.Step(0.02f);
    }
    World world;
    StoryManager* story = nullptr;
    ScoreManager* scores = nullptr;
};

class TwoCopies : public ::testing::Test {
protected:
    std::vector<LevelData> levels = std::vector<LevelData>(kLevels);
    test::TempFolder folder{"twinflip-two-copies"};
    std::filesystem::path file = folder.path() / "prefs.db";
};

// The earlier copy still holds level 1 and no stars when it wins level 1: the file keeps the
// later copy's level 29 and every star, and both copies read the same progress again.
TEST_F(TwoCopies, AStaleCopyWinningAnEarlyLevelLowersNothing) {
    Copy early(file, levels);
    Copy later(file, levels);
    for (int level = 0; level < 28; ++level) later.story->RecordWin(level);
    ASSERT_EQ(later.story->currentLevelID, 28);
    early.story->RecordWin(0);
    EXPECT_EQ(early.story->currentLevelID, 28);
    Copy next(file, levels);
    EXPECT_EQ(next.story->currentLevelID, 28);
    const std::vector<std::int32_t> stars = next.story->startList;
    ASSERT_GE(stars.size(), 28u);
    for (int level = 0; level < 28; ++level) EXPECT_EQ(stars[level], 3) << level;
    EXPECT_EQ(stars[28], 0);
    later.story->RecordWin(28);
    EXPECT_EQ(Copy(file, levels).story->currentLevelID, 29);
}

TEST_F(TwoCopies, ABestScoreNeverGoesDown) {
    struct Case {
        Copy& copy;
        int score;
        int stored;      // the best in the file afterwards
        int bestBefore;  // what the results count past
    };
    Copy early(file, levels);
    Copy later(file, levels);
    const Case cases[] = {
        {later, 900, 900, 0},
        {early, 500, 900, 900},
        {early, 1000, 1000, 900},
        {later, 950, 1000, 1000},
    };
    for (const Case& c : cases) {
        c.copy.scores->RecordScore(c.score, 2);
        EXPECT_EQ(Copy(file, levels).scores->GetPersonnalHighScore(2), c.stored) << c.score;
        EXPECT_EQ(c.copy.scores->GetHighScoreBeforeRecord(2), c.bestBefore) << c.score;
    }
    early.scores->TryScore(990, 0, 2);
    EXPECT_EQ(Copy(file, levels).scores->GetPersonnalHighScore(2), 1000);
}

}  // namespace
}  // namespace tf
