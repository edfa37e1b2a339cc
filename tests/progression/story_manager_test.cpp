/*
 * Checks how StoryManager loads, raises, resets and stores the player's progress, which is a
 * current level index and a star count per level. Progress is read from the store at the first
 * world step, so the tests fill the store before StartStory, then look at both the component and
 * the store. Later groups feed it damaged star records, indexes out of range and the key chord
 * that asks for a reset. The log settings are shared by the whole process, so tests that silence
 * the echo rely on the fixture to turn it back on.
 */
#include "progression/story_manager.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "data/int_array_record.h"
#include "data/preference_keys.h"
#include "platform/log.h"
#include "platform/world.h"
#include "support/fake_preference_store.h"

namespace tf {
namespace {

constexpr float kFrame = 0.02f;

class StoryManagerTest : public ::testing::Test {
protected:
    StoryManagerTest() {
        auto fake = std::make_unique<FakePreferenceStore>();
        store = fake.get();
        world.SetPreferenceStore(std::move(fake));
        // levelList keeps pointers to these elements, so the vector must have its final size
        // before MakeStory runs; it is declared ahead of the world and so outlives it.
        levels.resize(4);
    }
    // Runs even when an ASSERT leaves a test early, so a silenced log does not carry over to the
    // next test.
    ~StoryManagerTest() override { Log::SetEcho(true); }

    // The story record as the scene makes it; its progress is read at the first frame.
    StoryManager& MakeStory() {
        StoryManager& story = world.CreateObject("StoryManager").AddComponent<StoryManager>();
        for (const LevelData& level : levels) story.levelList.push_back(&level);
        return story;
    }
    StoryManager& StartStory() {
        StoryManager& story = MakeStory();
        world.Step(kFrame);
        return story;
    }
    void StoreStars(std::initializer_list<std::int32_t> stars) {
        SetIntArray(*store, prefs::kLevelStars, std::vector<std::int32_t>(stars));
    }
    // The fallback length is 0, so a missing record does not read back as a full list of zeros.
    std::vector<std::int32_t> StoredStars() const { return GetIntArray(*store, prefs::kLevelStars, -1, 0); }

    std::vector<LevelData> levels;
    World world;
    FakePreferenceStore* store = nullptr;  // owned by the world
};

TEST_F(StoryManagerTest, AFreshInstallationOpensLevelOneWithNoStars) {
    StoryManager& story = MakeStory();
    EXPECT_EQ(story.currentLevelID, -1);  // not yet: read when the component starts
    EXPECT_TRUE(story.startList.empty());

    world.Step(kFrame);
    EXPECT_EQ(story.currentLevelID, 0);
    EXPECT_EQ(story.startList, std::vector<std::int32_t>(1000, 0));
    EXPECT_FALSE(store->HasKey(prefs::kLevelID));  // reading stores nothing
    EXPECT_FALSE(store->HasKey(prefs::kLevelStars));
}

TEST_F(StoryManagerTest, StartReadsTheSavedProgress) {
    store->SetInt(prefs::kLevelID, 2);
    StoreStars({3, 3, 0, 1});
    StoryManager& story = StartStory();
    EXPECT_EQ(story.currentLevelID, 2);
    EXPECT_EQ(story.startList, (std::vector<std::int32_t>{3, 3, 0, 1}));
    EXPECT_EQ(story.GetStars(1), 3);
}

TEST_F(StoryManagerTest, EverySetterStoresItsValueAtOnce) {
    StoryManager& story = StartStory();
    story.SetCurrentLevelID(1);
    EXPECT_EQ(story.currentLevelID, 1);
    EXPECT_EQ(store->GetInt(prefs::kLevelID), 1);

    story.SetStarToLevelID(0, 3);
    std::vector<std::int32_t> expected(1000, 0);
    expected[0] = 3;
    EXPECT_EQ(story.startList, expected);
    EXPECT_EQ(StoredStars(), expected);  // the whole array, not just the entry

    // A new run of the game finds the same progress.
    StoryManager& again = StartStory();
    // The second component lives in the same world as the first, so the store is what carries the
    // progress over.
    EXPECT_EQ(again.currentLevelID, 1);
    EXPECT_EQ(again.GetStars(0), 3);
}

// Winning a level again opens nothing new and adds no star: neither record is written again.
TEST_F(StoryManagerTest, WinningALevelAgainWritesNothing) {
    StoryManager& story = StartStory();
    story.RecordWin(0);
    EXPECT_EQ(store->GetInt(prefs::kLevelID), 1);
    const int writesAfterTheFirstWin = store->writes;
    // One write is the next level's index, the other the star array.
    EXPECT_EQ(writesAfterTheFirstWin, 2);
    story.RecordWin(0);
    EXPECT_EQ(store->writes, writesAfterTheFirstWin);
    story.RecordWin(1);  // a new level writes both again
    EXPECT_EQ(store->writes, writesAfterTheFirstWin + 2);
    EXPECT_EQ(store->GetInt(prefs::kLevelID), 2);
}

// A record that reads as empty (damaged) or too short must neither crash nor lose a later win.
struct DamagedCase {
    const char* name;
    std::string storedText;
    bool logsAnError;
};
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class StoryManagerDamagedTest : public StoryManagerTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(StoryManagerDamagedTest, AShortStarArrayReadsAsNoStarsAndGrowsWhenALevelIsWon) {
    Log::SetEcho(false);
    Log::Clear();
    store->SetString(prefs::kLevelStars, GetParam().storedText);
    StoryManager& story = StartStory();
    EXPECT_EQ(!Log::Errors().empty(), GetParam().logsAnError);

    // The range runs one past each end, from -1 to 4, and the record may hold fewer entries still;
    // each of these indexes must read as 0.
    for (int level = -1; level <= static_cast<int>(levels.size()); ++level) EXPECT_EQ(story.GetStars(level), 0);
    story.SetStarToLevelID(3, 3);
    EXPECT_EQ(story.GetStars(3), 3);
    EXPECT_EQ(story.GetStars(4), 0);
    const std::vector<std::int32_t> stored = StoredStars();
    // The array grows only as far as index 3 needs, to 4 entries, with zeros in the gap: [0]
    // becomes [0, 0, 0, 3].
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[3], 3);
    EXPECT_EQ(stored[0], 0);
}

// A record that cannot be decoded logs an error; an empty or short one is well formed and stays
// silent.
INSTANTIATE_TEST_SUITE_P(
    Records, StoryManagerDamagedTest,
    ::testing::Values(DamagedCase{"WrongLength", "AQMA", true},     // bytes 01 03 00
                      DamagedCase{"WrongTag", "AgMAAAA=", true},    // tag 2
                      DamagedCase{"NotBase64", "not a record!", true},
                      DamagedCase{"EmptyArray", "AQ==", false},
                      DamagedCase{"OneEntry", "AQAAAAA=", false}),  // [0]
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoryManagerTest, AnIndexNoLevelCanHaveIsIgnored) {
    StoreStars({1, 2});
    StoryManager& story = StartStory();
    const std::string before = store->GetString(prefs::kLevelStars);
    // 1000 is the first index past a fresh list of 1000 entries, and 1 << 30 would demand a huge
    // array if the list were grown to fit it.
    for (const int levelID : {-1, -1000, 1000, 1 << 30}) {
        story.SetStarToLevelID(levelID, 3);
        EXPECT_EQ(story.GetStars(levelID), 0) << levelID;
    }
    EXPECT_EQ(story.startList, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(store->GetString(prefs::kLevelStars), before);
}

TEST_F(StoryManagerTest, ResetProgressionKeepsOnlyLevelOneOpenAndNoStars) {
    store->SetInt(prefs::kLevelID, 3);
    StoreStars({3, 3, 3, 2, 1});
    StoryManager& story = StartStory();
    story.ResetProgression();
    EXPECT_EQ(story.currentLevelID, 0);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store->GetInt(prefs::kLevelID, -1), 0);
    // The list keeps its length of 5: its entries are zeroed, not replaced by the default 1000.
    EXPECT_EQ(story.startList, std::vector<std::int32_t>(5, 0));
    EXPECT_EQ(StoredStars(), std::vector<std::int32_t>(5, 0));
}

TEST_F(StoryManagerTest, ResetProgressionOfADamagedRecordStillClosesTheLevels) {
    Log::SetEcho(false);
    store->SetInt(prefs::kLevelID, 3);
    // The star list reads as empty here, so the reset has no entries to clear but must still put
    // the level index back to 0.
    store->SetString(prefs::kLevelStars, "AQMA");
    StoryManager& story = StartStory();
    story.ResetProgression();
    EXPECT_EQ(story.currentLevelID, 0);
    EXPECT_EQ(store->GetInt(prefs::kLevelID, -1), 0);
    EXPECT_EQ(story.GetStars(0), 0);
}

// The hidden chord: O and P must go down in the same frame, and then it only asks.
struct ChordCase {
    const char* name;
    // One inner list per frame, holding the keys that go down in it; an empty list is an idle
    // frame.
    std::vector<std::vector<Key>> framesOfKeys;
    int asks;
};
void PrintTo(const ChordCase& c, std::ostream* out) { *out << c.name; }

class StoryManagerChordTest : public StoryManagerTest, public ::testing::WithParamInterface<ChordCase> {};

TEST_P(StoryManagerChordTest, AsksOnlyWhenBothKeysGoDownTogetherAndResetsNothing) {
    store->SetInt(prefs::kLevelID, 2);
    StoreStars({3, 3, 0});
    StoryManager& story = StartStory();
    int asks = 0;
    story.askToResetProgression = [&asks] { ++asks; };
    for (const std::vector<Key>& keys : GetParam().framesOfKeys) {
        for (const Key key : keys) world.input().QueueKeyDown(key);
        // Stepping after each list is what separates the frames: keys queued before the same step
        // count as pressed together.
        world.Step(kFrame);
    }
    EXPECT_EQ(asks, GetParam().asks);
    EXPECT_EQ(story.currentLevelID, 2);
    EXPECT_EQ(story.GetStars(0), 3);
    EXPECT_EQ(store->GetInt(prefs::kLevelID), 2);
    EXPECT_EQ(StoredStars(), (std::vector<std::int32_t>{3, 3, 0}));
}

const Key kO = KeyFromChar('o');
const Key kP = KeyFromChar('p');

// No key release is queued in these cases, so OThenPNextFrame shows that an O pressed a frame
// earlier does not count, and TwiceInTwoFrames that a repeated key down asks again.
INSTANTIATE_TEST_SUITE_P(
    Keys, StoryManagerChordTest,
    ::testing::Values(ChordCase{"OAndPTogether", {{kO, kP}}, 1},
                      ChordCase{"PAndOTogether", {{}, {kP, kO}}, 1},
                      ChordCase{"UpperCaseLetters", {{KeyFromChar('O'), KeyFromChar('P')}}, 1},
                      ChordCase{"TwiceInTwoFrames", {{kO, kP}, {kO, kP}}, 2},
                      ChordCase{"OnlyO", {{kO}}, 0},
                      ChordCase{"OnlyP", {{kP}, {kP}}, 0},
                      ChordCase{"OThenPNextFrame", {{kO}, {kP}}, 0},
                      ChordCase{"OtherKeys", {{KeyFromChar('i'), kP}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing wired to ask (a story record outside the game scene): the chord wipes nothing.
TEST_F(StoryManagerTest, TheChordWithNoWayToAskWipesNothing) {
    store->SetInt(prefs::kLevelID, 2);
    StoreStars({3, 3, 0});
    StoryManager& story = StartStory();
    // The full chord is pressed while askToResetProgression is left unset, so the step must get
    // through without a callback and without falling back to a reset.
    world.input().QueueKeyDown(kO);
    world.input().QueueKeyDown(kP);
    world.Step(kFrame);
    EXPECT_EQ(story.currentLevelID, 2);
    EXPECT_EQ(store->GetInt(prefs::kLevelID), 2);
    EXPECT_EQ(StoredStars(), (std::vector<std::int32_t>{3, 3, 0}));
}

}  // namespace
}  // namespace tf
