/*
 * Checks that ScoreManager keeps one best score per pack in the preference store, raises it only
 * for a better offer, and resets one pack or all listed ones. Most tests use a fake store and
 * compare its keys, writes and saves as well as the scores, so a needless write fails too. The
 * last one runs two worlds in turn on a real file.
 */
#include "progression/score_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <random>

#include <unistd.h>

#include "data/preference_keys.h"
#include "platform/world.h"
#include "support/fake_preference_store.h"

namespace tf {
namespace {

class ScoreManagerTest : public ::testing::Test {
protected:
    ScoreManagerTest() {
        auto fake = std::make_unique<FakePreferenceStore>();
        // The raw pointer is taken before the move, since the unique_ptr is empty once the store
        // is handed over.
        store = fake.get();
        world.SetPreferenceStore(std::move(fake));
        scores = &world.CreateObject("ScoreManager").AddComponent<ScoreManager>();
        // Resetting all packs goes by the length of this collection, so packs 0 to 4 are covered
        // and pack 5 is not.
        scores->highScoreCollection.resize(5);
    }

    World world;
    FakePreferenceStore* store = nullptr;  // owned by the world
    ScoreManager* scores = nullptr;
};

TEST_F(ScoreManagerTest, AFreshInstallationHasNoScores) {
    EXPECT_EQ(scores->GetPersonnalHighScoreToString(3), "0");
    EXPECT_EQ(scores->GetPersonnalHighScore(0), 0);
    EXPECT_TRUE(store->values.empty());
}

TEST_F(ScoreManagerTest, ReadsTheKeyOfThePackIndex) {
    store->SetInt(prefs::PersonalHighScoreKey(2), 1234);
    EXPECT_EQ(scores->GetPersonnalHighScore(2), 1234);
    EXPECT_EQ(scores->GetPersonnalHighScoreToString(2), "1234");
    EXPECT_EQ(scores->GetPersonnalHighScore(1), 0);
}

// One offer to TryScore for pack 1 and its expected outcome; scoreToTry is the best the caller
// believes in, which may differ from the stored one.
struct TryCase {
    const char* name;
    int stored;  // -1: nothing stored yet
    int valueToTry;
    int scoreToTry;
    int expected;
    int saves;
    int writes;  // a key is written only when its value changes
};
void PrintTo(const TryCase& c, std::ostream* out) { *out << c.name; }

class ScoreManagerTryTest : public ScoreManagerTest, public ::testing::WithParamInterface<TryCase> {};

TEST_P(ScoreManagerTryTest, KeepsTheBetterScoreAndSavesANewOneAtOnce) {
    const TryCase& c = GetParam();
    if (c.stored >= 0) store->SetInt(prefs::PersonalHighScoreKey(1), c.stored);
    const int writesBefore = store->writes;
    scores->TryScore(c.valueToTry, c.scoreToTry, 1);
    EXPECT_EQ(scores->GetPersonnalHighScore(1), c.expected);
    EXPECT_EQ(store->saveCount, c.saves);
    EXPECT_EQ(store->writes - writesBefore, c.writes);
    // The key may exist only if it was there before or TryScore wrote it: offering 0 to a fresh
    // pack leaves none.
    EXPECT_EQ(store->HasKey(prefs::PersonalHighScoreKey(1)), c.stored >= 0 || c.writes > 0);
    EXPECT_FALSE(store->HasKey(prefs::PersonalHighScoreKey(0)));
    EXPECT_FALSE(store->HasKey(prefs::PersonalHighScoreKey(2)));
}

// In the first stale case 450 beats the caller's 100 but not the stored 500, so nothing is
// written; in the second 450 is below the caller's 900 but beats the stored 100, so it is saved.
INSTANTIATE_TEST_SUITE_P(
    Offers, ScoreManagerTryTest,
    ::testing::Values(TryCase{"FirstScore", -1, 410, 0, 410, 1, 1},
                      TryCase{"Higher", 500, 600, 500, 600, 1, 1},
                      TryCase{"Lower", 500, 400, 500, 500, 0, 0},
                      TryCase{"Equal", 500, 500, 500, 500, 0, 0},
                      TryCase{"ZeroOnAFreshPack", -1, 0, 0, 0, 0, 0},
                      TryCase{"ZeroOverAKeptZero", 0, 0, 0, 0, 0, 0},
                      // The caller's reading is stale: the stored score is what counts.
                      TryCase{"StaleReadingBelowTheStoredScore", 500, 450, 100, 500, 0, 0},
                      TryCase{"StaleReadingAboveTheOffer", 100, 450, 900, 450, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScoreManagerTest, AScoreForNoPackIsIgnored) {
    // 900 beats the 0 given as the current best, so the index -1 has to be what stops the write.
    scores->TryScore(900, 0, -1);
    EXPECT_TRUE(store->values.empty());
    EXPECT_EQ(store->saveCount, 0);
}

TEST_F(ScoreManagerTest, ResettingOnePackTouchesOnlyThatPack) {
    for (int pack = 0; pack < 5; ++pack) store->SetInt(prefs::PersonalHighScoreKey(pack), 100 + pack);
    scores->ResetPersonnalHighScore(2);
    EXPECT_EQ(scores->GetPersonnalHighScore(2), 0);
    // The reset stores a zero rather than deleting the key.
    EXPECT_TRUE(store->HasKey(prefs::PersonalHighScoreKey(2)));
    for (const int pack : {0, 1, 3, 4}) EXPECT_EQ(scores->GetPersonnalHighScore(pack), 100 + pack);
    EXPECT_EQ(store->saveCount, 1);
}

TEST_F(ScoreManagerTest, ResettingAllClearsEveryListedPackSavingAfterEach) {
    for (int pack = 0; pack < 6; ++pack) store->SetInt(prefs::PersonalHighScoreKey(pack), 100 + pack);
    scores->ResetPersonnalHighScore(-1);
    for (int pack = 0; pack < 5; ++pack) EXPECT_EQ(scores->GetPersonnalHighScore(pack), 0) << pack;
    EXPECT_EQ(scores->GetPersonnalHighScore(5), 105);  // beyond the collection
    EXPECT_EQ(store->saveCount, 5);
}

TEST_F(ScoreManagerTest, ResettingAllWritesZerosEvenWhereNothingWasStored) {
    // A negative index other than -1 resets the whole collection too.
    scores->ResetPersonnalHighScore(-7);
    for (int pack = 0; pack < 5; ++pack) EXPECT_TRUE(store->HasKey(prefs::PersonalHighScoreKey(pack))) << pack;
    EXPECT_EQ(store->values.size(), 5u);
}

// A new best survives the game being closed: it is read back from the file by a new run.
TEST(ScoreManagerStoreTest, ARecordedScoreIsThereAfterARestart) {
    namespace fs = std::filesystem;
    static std::atomic<int> counter{0};
    // Process id, counter and random number keep parallel runs and repeats apart, as an old file
    // could already hold a score.
    const fs::path folder = fs::temp_directory_path() / ("twinflip-scores-" + std::to_string(getpid()) + "-" +
                                                         std::to_string(counter++) + "-" +
                                                         std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.db";
    {
        // The block ends the first world and its store before the file is opened again, so 777 can
        // come only from the file.
        World world;
        world.SetPreferenceStore(PreferenceStore::Open(file));
        world.CreateObject("ScoreManager").AddComponent<ScoreManager>().TryScore(777, 0, 3);
    }
    {
        World world;
        world.SetPreferenceStore(PreferenceStore::Open(file));
        EXPECT_EQ(world.CreateObject("ScoreManager").AddComponent<ScoreManager>().GetPersonnalHighScore(3), 777);
    }
    std::error_code error;
    fs::remove_all(folder, error);
}

}  // namespace
}  // namespace tf
