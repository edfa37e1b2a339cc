/*
 * Exercises the preference store against real SQLite files in throwaway folders, mostly by writing
 * through one store and checking through another opened later on the same path. Around that
 * pattern sit the hard cases: forked writers that are killed, two stores merging into one file,
 * files that are damaged, foreign, newer or unwritable, and a lock held by another connection. The
 * log is shared by the whole process, so the fixture clears it around each test and some tests
 * clear it again after preparing a file, because they count its error lines. Root ignores
 * permission bits, so the tests that rely on them skip there.
 */
#include "platform/preference_store.h"

#include <gmock/gmock.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <csignal>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "platform/log.h"

namespace tf {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// A folder of its own for each test, removed with everything in it afterwards.
class TempFolder {
public:
    // The process id keeps test programs running side by side apart, the counter separates folders
    // within one process, and the random number guards against a leftover folder from an earlier
    // process with the same id.
    TempFolder() {
        static std::atomic<int> counter{0};
        std::random_device seed;
        path_ = fs::temp_directory_path() /
                ("twinflip-prefs-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
                 std::to_string(seed()));
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code error;
        // Read-only folders made by a test must be writable again before they can be removed.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
        // The walk enters a folder only when it moves on from it, so a locked folder gets its
        // permissions back here before its contents are listed.
        for (const auto& entry : fs::recursive_directory_iterator(path_, error)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
        // The result in `error` is ignored: a folder that cannot be removed does not fail the
        // test, and this call does not throw out of the destructor.
        fs::remove_all(path_, error);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Replaces whatever the file held. The length comes from the string, so zero bytes are written
// too, and the stream closes on return, so the bytes are in the file before a store opens it.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that is missing or cannot be opened reads as an empty string, so callers that need the
// file to exist must check that separately.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The same count and seed give the same bytes each time, so a test can call this again to check a
// file's content instead of keeping a copy.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator() & 0xff);
    return bytes;
}

// Uses the effective user, since that is the one file permissions are checked against.
bool RunningAsRoot() { return geteuid() == 0; }

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override { Log::Clear(); }

    fs::path File() const { return folder_.Path() / "prefs.db"; }
    std::unique_ptr<PreferenceStore> OpenFile() const { return PreferenceStore::Open(File()); }

    // Outlives the stores a test body holds in local variables, so they are closed before their
    // files are removed.
    TempFolder folder_;
};

TEST_F(PreferenceStoreTest, EachKindSurvivesReopening) {
    {
        auto store = OpenFile();
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->SetInt("LevelID", 12));
        EXPECT_TRUE(store->SetFloat("BGM", 0.75f));
        EXPECT_TRUE(store->SetString("LevelStars", "AQMAAAA="));
    }
    auto store = OpenFile();
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("LevelID"), 12);
    // 0.75 has an exact binary form, so this test would not notice rounding;
    // FloatsComeBackBitForBit covers values that have none.
    EXPECT_EQ(store->GetFloat("BGM"), 0.75f);
    EXPECT_EQ(store->GetString("LevelStars"), "AQMAAAA=");
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(PreferenceStoreTest, AbsentKeysGiveTheDefaults) {
    auto store = OpenFile();
    EXPECT_EQ(store->GetInt("AlreadyLaunched"), 0);
    EXPECT_EQ(store->GetInt("ShowCardName", 1), 1);
    EXPECT_EQ(store->GetFloat("BGS", 0.1f), 0.1f);
    EXPECT_EQ(store->GetString("LevelStars", "none"), "none");
    EXPECT_EQ(store->GetString("LevelStars"), "");
    // Asked after GetInt read the same key, so it also shows that reading an absent key does not
    // create it.
    EXPECT_FALSE(store->HasKey("AlreadyLaunched"));
}

TEST_F(PreferenceStoreTest, AKeyOfAnotherKindReadsAsDefaultButExists) {
    {
        auto store = OpenFile();
        store->SetInt("asInt", 3);
        store->SetFloat("asFloat", 2.5f);
        // Text that looks like a number is the tempting case: GetInt must give its default here
        // and not turn "7" into 7.
        store->SetString("asText", "7");
    }
    auto store = OpenFile();
    // HasKey looks at the key alone, whatever kind of value it holds.
    for (const char* key : {"asInt", "asFloat", "asText"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store->HasKey(key));
    }
    EXPECT_EQ(store->GetFloat("asInt", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("asInt", "d"), "d");
    EXPECT_EQ(store->GetInt("asFloat", -1), -1);
    EXPECT_EQ(store->GetString("asFloat", "d"), "d");
    EXPECT_EQ(store->GetInt("asText", -1), -1);
    EXPECT_EQ(store->GetFloat("asText", -1.0f), -1.0f);
}

TEST_F(PreferenceStoreTest, WritingAnotherKindReplacesTheValue) {
    {
        auto store = OpenFile();
        store->SetInt("LocaleKey", 2);
        store->SetString("LocaleKey", "es");
        // A key holds one value, not one for each kind. This is checked in the store that wrote it
        // and again after reopening, so the values in memory and in the file must follow the same
        // rule.
        EXPECT_EQ(store->GetInt("LocaleKey", -1), -1);
        EXPECT_EQ(store->GetString("LocaleKey"), "es");
    }
    auto store = OpenFile();
    EXPECT_EQ(store->GetInt("LocaleKey", -1), -1);
    EXPECT_EQ(store->GetString("LocaleKey"), "es");
    store->SetFloat("LocaleKey", 1.5f);
    EXPECT_EQ(store->GetString("LocaleKey", "gone"), "gone");
    EXPECT_EQ(store->GetFloat("LocaleKey"), 1.5f);
}

TEST_F(PreferenceStoreTest, TheLastWriteWins) {
    {
        auto store = OpenFile();
        store->SetInt("PersonalHighScore_0", 100);
        store->SetInt("PersonalHighScore_0", 250);
        EXPECT_EQ(store->GetInt("PersonalHighScore_0"), 250);
    }
    EXPECT_EQ(OpenFile()->GetInt("PersonalHighScore_0"), 250);
}

TEST_F(PreferenceStoreTest, KeysAreExactAndCaseSensitive) {
    auto store = OpenFile();
    store->SetInt("BGM", 1);
    // Covers other letter case, a space at either end, a shorter prefix and the empty key, none of
    // which may match "BGM".
    for (const char* other : {"bgm", "Bgm", "BGM ", " BGM", "BG", ""}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(store->HasKey(other));
    }
}

TEST_F(PreferenceStoreTest, IntegersKeepTheirWholeRange) {
    const int values[] = {0, -1, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    {
        auto store = OpenFile();
        for (int value : values) store->SetInt("int" + std::to_string(value), value);
    }
    auto store = OpenFile();
    // The default 42 is not among the values, so a lost key cannot pass for a stored one.
    for (int value : values) EXPECT_EQ(store->GetInt("int" + std::to_string(value), 42), value);
}

TEST_F(PreferenceStoreTest, FloatsComeBackBitForBit) {
    const float values[] = {0.3f,
                            0.1f,
                            1.0f,
                            -0.0f,
                            1e-7f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    {
        auto store = OpenFile();
        // Keys are built from the position in the array, because printed floats could round and
        // make two keys equal.
        for (size_t i = 0; i < std::size(values); ++i) store->SetFloat(fmt::format("f{}", i), values[i]);
        // NaN is kept out of the array because its exact bits are not required to survive, only
        // that it still reads as NaN.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }
    auto store = OpenFile();
    for (size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(values[i]);
        float read = store->GetFloat(fmt::format("f{}", i), 42.0f);
        // Compares bits because == calls -0.0f and 0.0f equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(values[i]));
    }
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 42.0f)));
}

TEST_F(PreferenceStoreTest, KeysAndValuesAreStoredLiterally) {
    // The pairs hold text that would change a statement if pasted into it, parameter markers,
    // empty strings and characters outside ASCII. The pair with zero bytes needs explicit lengths,
    // as the plain constructor stops at the first zero: "nul", the zero and "inside" make 3 + 1 +
    // 6 = 10, and "va", the zero and "lue" make 2 + 1 + 3 = 6.
    const std::pair<std::string, std::string> cases[] = {
        {"'; DROP TABLE prefs; --", "'); DROP TABLE prefs; --"},
        {"key\" OR 1=1 --", "value' OR '1'='1"},
        {"?1 :key @key $key", "?5"},
        {"", "the empty key"},
        {"empty value", ""},
        {std::string("nul\0inside", 10), std::string("va\0lue", 6)},
        {"Espa\xc3\xb1ol \xe2\x9c\x93", "\xe6\x97\xa5\xe6\x9c\xac line\nbreak\ttab"},
    };
    {
        auto store = OpenFile();
        for (const auto& [key, value] : cases) EXPECT_TRUE(store->SetString(key, value));
    }
    auto store = OpenFile();
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store->GetString(key, "absent"), value);
    }
    // Had the key with the zero byte been cut there, it would be stored as "nul".
    EXPECT_FALSE(store->HasKey("nul"));
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(PreferenceStoreTest, SaveFoldsTheWriteAheadLogIntoTheFile) {
    auto store = OpenFile();
    for (int i = 0; i < 20; ++i) store->SetInt(fmt::format("k{}", i), i);
    // SQLite keeps its write-ahead log beside the database under this name. The store must stay
    // open during the test, since closing the last connection normally folds the log in and
    // removes it.
    fs::path log = fs::path(File()).concat("-wal");
    ASSERT_GT(fs::file_size(log), 0u);
    store->Save();
    // A length of zero is more than a copy into the main file: a checkpoint that does not truncate
    // would leave the log at its old size.
    EXPECT_EQ(fs::file_size(log), 0u);
    EXPECT_EQ(store->GetInt("k19"), 19);
}

TEST_F(PreferenceStoreTest, MissingFoldersAreCreated) {
    // Two levels are missing, "data" and "twinflip", so creating only the last folder would not be
    // enough.
    fs::path file = folder_.Path() / "data" / "twinflip" / "prefs.db";
    {
        auto store = PreferenceStore::Open(file);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->SetInt("LevelID", 4));
    }
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("LevelID"), 4);
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(PreferenceStoreTest, AZeroLengthFileIsAnEmptyStore) {
    // SQLite takes an empty file for a new database, so this must be neither reported nor moved
    // aside as damaged.
    WriteBytes(File(), "");
    {
        auto store = OpenFile();
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_FALSE(store->HasKey("BGM"));
        EXPECT_TRUE(store->SetFloat("BGM", 0.5f));
    }
    EXPECT_EQ(OpenFile()->GetFloat("BGM"), 0.5f);
    EXPECT_TRUE(Log::Errors().empty());
    EXPECT_FALSE(fs::exists(fs::path(File()).concat(".broken-1")));
}

TEST(MemoryPreferenceStore, HoldsValuesWithTheSameRules) {
    Log::SetEcho(false);
    Log::Clear();
    auto store = PreferenceStore::InMemory();
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->SetInt("LevelID", 3));
    EXPECT_TRUE(store->SetFloat("SE", 0.3f));
    EXPECT_EQ(store->GetInt("LevelID"), 3);
    EXPECT_EQ(store->GetFloat("LevelID", 9.0f), 9.0f);
    EXPECT_EQ(store->GetFloat("SE"), 0.3f);
    EXPECT_TRUE(store->HasKey("SE"));
    EXPECT_FALSE(store->HasKey("se"));
    store->Save();
    // Looks at all entries and not only at errors: a store asked to live in memory has nothing to
    // report, even when told to save.
    EXPECT_TRUE(Log::Entries().empty());
}

// Durability: a child writes values one by one and reports each acknowledged write; the
// parent kills it at once after a chosen number of reports, then checks every reported value.
constexpr int kChildWrites = 200;

std::string DurableKey(int index) { return "key" + std::to_string(index); }

// Key, kind and value all follow from the index, so the parent can work out what to expect without
// hearing it from the child. Index 3 stores the integer 3 * 7919 = 23757, index 4 the float 4 / 7,
// index 5 the text "value 5". The largest index in use, 5999, would give about 47.5 million, well
// within an int.
bool WriteDurable(PreferenceStore& store, int index) {
    switch (index % 3) {
        case 0: return store.SetInt(DurableKey(index), index * 7919);
        case 1: return store.SetFloat(DurableKey(index), static_cast<float>(index) / 7.0f);
        default: return store.SetString(DurableKey(index), "value " + std::to_string(index));
    }
}

// Must mirror WriteDurable case by case. The default of -1 matters for index 0, whose stored value
// is 0: with a default of 0 a lost write would look kept. The floats may be compared with ==,
// because both sides do the same division.
bool HoldsDurable(const PreferenceStore& store, int index) {
    switch (index % 3) {
        case 0: return store.GetInt(DurableKey(index), -1) == index * 7919;
        case 1: return store.GetFloat(DurableKey(index), -1.0f) == static_cast<float>(index) / 7.0f;
        default: return store.GetString(DurableKey(index)) == "value " + std::to_string(index);
    }
}

// Runs in the forked child only: no test macros, and `_exit` so no teardown runs twice.
[[noreturn]] void WriteAndAcknowledge(const fs::path& file, int acknowledgements) {
    auto store = PreferenceStore::Open(file);
    if (!store->IsPersistent()) _exit(2);
    for (int index = 0; index < kChildWrites; ++index) {
        if (!WriteDurable(*store, index)) _exit(3);
        // The index is sent only after the write returned true, so a report never runs ahead of
        // the value it stands for. Swapping the two steps would make the parent expect values that
        // were never written.
        if (write(acknowledgements, &index, sizeof index) != sizeof index) _exit(4);
    }
    // Leaves without destroying the store, so even a child that finishes all its writes never
    // closes the database in an orderly way.
    _exit(0);
}

// Reads reports until `wanted` arrived, kills the child there and returns how many it saw.
int KillAfterAcknowledgements(pid_t child, int acknowledgements, int wanted) {
    // If the child stops early, the read meets the end of the pipe and the loop ends with a count
    // below `wanted`, which the caller checks.
    int seen = 0;
    int index = 0;
    while (seen < wanted && read(acknowledgements, &index, sizeof index) == sizeof index) ++seen;
    kill(child, SIGKILL);
    int status = 0;
    // Waiting here matters beyond collecting the child: only once it is gone are its file locks
    // released and the file free for the parent to open.
    waitpid(child, &status, 0);
    return seen;
}

class PreferenceStoreDurability : public PreferenceStoreTest, public ::testing::WithParamInterface<int> {};

TEST_P(PreferenceStoreDurability, EveryAcknowledgedWriteSurvivesAKill) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never returns from this branch, as WriteAndAcknowledge ends the process; otherwise
    // two processes would go on running the tests.
    if (child == 0) {
        close(pipeEnds[0]);
        WriteAndAcknowledge(File(), pipeEnds[1]);
    }
    // The parent must drop its own copy of the write end. While it is open, a read after the
    // child's death would wait for ever instead of reporting the end of the pipe.
    close(pipeEnds[1]);
    int acknowledged = KillAfterAcknowledgements(child, pipeEnds[0], GetParam());
    close(pipeEnds[0]);
    ASSERT_EQ(acknowledged, GetParam()) << "the child stopped before it was killed";

    auto store = OpenFile();
    ASSERT_TRUE(store->IsPersistent());
    // Reports arrive in index order from 0, so a count of 37 stands for the indexes 0 to 36.
    for (int index = 0; index < acknowledged; ++index) EXPECT_TRUE(HoldsDurable(*store, index)) << index;
    // A write cut short is either wholly there or absent, never half written.
    for (int index = acknowledged; index < kChildWrites; ++index) {
        EXPECT_TRUE(!store->HasKey(DurableKey(index)) || HoldsDurable(*store, index)) << index;
    }
    EXPECT_TRUE(Log::Errors().empty());
}

// Each number must stay at or below kChildWrites, or the child would run out of writes before the
// parent had counted enough reports.
INSTANTIATE_TEST_SUITE_P(KillPoints, PreferenceStoreDurability, ::testing::Values(1, 37, 100, 173),
                         [](const auto& info) { return "After" + std::to_string(info.param); });

// The same over 1,000 writes per run, killed at random points that land anywhere, also inside a
// write: every round reopens what the last one left and must find all it acknowledged.
constexpr int kSoakWrites = 1000;
// With 1,000 writes a round, six rounds use the indexes 0 to 5999.
constexpr int kSoakRounds = 6;

[[noreturn]] void WriteRoundAndAcknowledge(const fs::path& file, int round, int acknowledgements) {
    auto store = PreferenceStore::Open(file);
    if (!store->IsPersistent()) _exit(2);
    // Each round has its own range, round 2 writing 2000 to 2999, so no round overwrites a key
    // that an earlier one acknowledged and all of them can be checked again later.
    for (int index = round * kSoakWrites; index < (round + 1) * kSoakWrites; ++index) {
        if (!WriteDurable(*store, index)) _exit(3);
        if (write(acknowledgements, &index, sizeof index) != sizeof index) _exit(4);
    }
    _exit(0);
}

// Reads acknowledgements until `wanted`, lets the child run on for up to `grace`, then kills it;
// returns the highest acknowledged index, or -1.
int KillSomewhereAfter(pid_t child, int acknowledgements, int wanted, std::chrono::microseconds grace) {
    int seen = 0;
    int index = -1;
    // Holds an index, not a count: five reports in round 2 give 2004. It stays -1 if no report
    // arrives, and the caller's checking loop then has nothing to do for that round.
    int last = -1;
    while (seen < wanted && read(acknowledgements, &index, sizeof index) == sizeof index) {
        ++seen;
        last = index;
    }
    // Without this pause the kill would tend to follow right after a report; the random wait lets
    // it fall at other points of a write.
    std::this_thread::sleep_for(grace);
    kill(child, SIGKILL);
    // Acknowledgements sent before the kill still count: the writes behind them were done.
    while (read(acknowledgements, &index, sizeof index) == sizeof index) last = index;
    int status = 0;
    waitpid(child, &status, 0);
    // The drain above ends only because the caller closed its write end and the child is dead, so
    // the pipe has no writer left.
    return last;
}

TEST_F(PreferenceStoreTest, ThousandsOfWritesKilledAtRandomLoseNothingAcknowledged) {
    // The fixed seed repeats the chosen counts and pauses from run to run; the exact moment of
    // each kill still depends on scheduling.
    std::mt19937 random(20261223);
    std::vector<int> lastAcknowledged;  // by round; -1 when the kill came before the first
    for (int round = 0; round < kSoakRounds; ++round) {
        // May be 0, in which case only the pause decides when the kill comes.
        const int wanted = std::uniform_int_distribution<int>(0, kSoakWrites - 1)(random);
        const std::chrono::microseconds grace(std::uniform_int_distribution<int>(0, 300)(random));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            WriteRoundAndAcknowledge(File(), round, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        lastAcknowledged.push_back(KillSomewhereAfter(child, pipeEnds[0], wanted, grace));
        close(pipeEnds[0]);

        // Opened after the fork and closed at the end of the round, so no open SQLite connection
        // is carried into the next child.
        auto store = OpenFile();
        ASSERT_TRUE(store->IsPersistent()) << "round " << round;
        // Goes back over all earlier rounds, since recovering from one kill must not lose what
        // survived another. If the last indexes were 412 and 1730, round 1 checks 0 to 412 and
        // 1000 to 1730.
        for (int done = 0; done <= round; ++done) {
            for (int index = done * kSoakWrites; index <= lastAcknowledged[done]; ++index)
                ASSERT_TRUE(HoldsDurable(*store, index)) << "round " << round << ", write " << index;
        }
        ASSERT_TRUE(Log::Errors().empty()) << "round " << round << ": " << Log::Errors().front();
    }
}

// A merge that keeps what the file holds (a lower score, a level won again) writes nothing to it.
TEST_F(PreferenceStoreTest, AMergeThatKeepsTheStoredValueWritesNothing) {
    auto store = OpenFile();
    ASSERT_TRUE(store->SetInt("Best", 900));
    const fs::path log = fs::path(File()) += "-wal";
    // The size after one real write is the baseline: a further write appends to the log and shows
    // as growth, even if it stores the same value again.
    const auto logSize = fs::file_size(log);
    // Builds a merge function that keeps the larger of the stored value, or 0 if there is none,
    // and its own. Over a stored 900, 500 gives 900 and leaves the file alone, while 1000 gives
    // 1000 and is written.
    auto atLeast = [](int value) { return [value](std::optional<int> stored) { return std::max(stored.value_or(0), value); }; };
    EXPECT_TRUE(store->MergeInt("Best", atLeast(500)));
    EXPECT_EQ(fs::file_size(log), logSize);
    EXPECT_EQ(store->GetInt("Best"), 900);
    EXPECT_TRUE(store->MergeInt("Best", atLeast(1000)));
    EXPECT_GT(fs::file_size(log), logSize);
    EXPECT_EQ(OpenFile()->GetInt("Best"), 1000);
    // An absent key is written, whatever the merge makes of nothing.
    EXPECT_TRUE(store->MergeString("Absent", [](std::optional<std::string> stored) { return stored.value_or(""); }));
    // The merge gives an empty string, which is also what GetString returns for an absent key, so
    // only HasKey can tell that it was written.
    EXPECT_TRUE(OpenFile()->HasKey("Absent"));
}

// Two stores on one file, as two copies of the game: a merge reads what the other wrote since,
// not the value its own store loaded; a store in memory merges its own values.
TEST_F(PreferenceStoreTest, AMergeReadsWhatAnotherStoreWroteSince) {
    struct Case {
        const char* name;
        std::function<void(PreferenceStore& other)> write;
        // What the merge function should be handed; empty means that it should find nothing
        // stored.
        std::optional<int> seen;
    };
    const Case cases[] = {
        {"written since", [](PreferenceStore& other) { other.SetInt("Best", 900); }, 900},
        {"absent", [](PreferenceStore&) {}, std::nullopt},
        {"other kind", [](PreferenceStore& other) { other.SetString("Best", "900"); }, std::nullopt},
    };
    for (const Case& c : cases) {
        // Each case starts without a file. The stores of the case before are already closed, since
        // they went out of scope with its loop body.
        fs::remove(File());
        auto mine = OpenFile();
        // Both stores must be open before the write below: `mine` has then loaded a state without
        // it and can learn of it only by reading the file during the merge.
        auto other = OpenFile();
        c.write(*other);
        // Starting at -1, which no case expects, makes a merge that never calls the function or
        // never fills in `from` fail, even where the expected answer is empty.
        std::optional<int> seen = -1;
        std::optional<int> from = -1;
        EXPECT_TRUE(mine->MergeInt("Best", [&seen](std::optional<int> stored) {
            seen = stored;
            return std::max(stored.value_or(0), 500);
        }, &from)) << c.name;
        EXPECT_EQ(seen, c.seen) << c.name;
        EXPECT_EQ(from, c.seen) << c.name;
        // With 900 written by the other store the larger value stays, max(900, 500) = 900. In the
        // other two cases nothing counts as stored, so max(0, 500) = 500 is written, replacing the
        // text "900" in the last one.
        EXPECT_EQ(mine->GetInt("Best"), std::max(c.seen.value_or(0), 500)) << c.name;
        EXPECT_EQ(OpenFile()->GetInt("Best"), std::max(c.seen.value_or(0), 500)) << c.name;
    }
    auto mine = OpenFile();
    auto other = OpenFile();
    // The appended "+" shows that the merge worked on the other store's text; starting from
    // nothing would have left just "+".
    other->SetString("Stars", "from the other copy");
    EXPECT_TRUE(mine->MergeString("Stars", [](std::optional<std::string> stored) { return stored.value_or("") + "+"; }));
    EXPECT_EQ(OpenFile()->GetString("Stars"), "from the other copy+");
    auto memory = PreferenceStore::InMemory();
    memory->SetInt("Best", 700);
    memory->MergeInt("Best", [](std::optional<int> stored) { return stored.value_or(0) + 1; });
    EXPECT_EQ(memory->GetInt("Best"), 701);
    EXPECT_TRUE(Log::Errors().empty());
}

// What an earlier version kept is read as it stands, its log included; a damaged file reads as
// nothing, with the reason, and is left where it was.
TEST_F(PreferenceStoreTest, AStoreFileIsReadWithItsLogOrNotAtAll) {
    {
        auto store = OpenFile();
        store->SetInt("LevelID", 7);
        store->SetFloat("BGM", 0.5f);
        store->SetString("LevelStars", std::string("a\0b", 3));
        // Makes sure that there is something in the log to read. The store stays open while
        // ReadStoreFile runs, because closing it would fold the log into the main file and the
        // case would no longer be tested.
        ASSERT_GT(fs::file_size(fs::path(File()) += "-wal"), 0u);
        std::string why;
        const auto values = ReadStoreFile(File(), why);
        ASSERT_TRUE(values) << why;
        EXPECT_EQ(values->size(), 3u);
        // std::get throws if the value is of another kind, so these lines check the kind as well
        // as the value.
        EXPECT_EQ(std::get<int>(values->at("LevelID")), 7);
        EXPECT_EQ(std::get<float>(values->at("BGM")), 0.5f);
        EXPECT_EQ(std::get<std::string>(values->at("LevelStars")), std::string("a\0b", 3));
    }
    const fs::path damaged = folder_.Path() / "damaged.db";
    std::ofstream(damaged) << std::string(4096, 'x');
    std::string why;
    EXPECT_FALSE(ReadStoreFile(damaged, why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(ReadStoreFile(folder_.Path() / "absent.db", why));
    // The size shows that the failed read neither moved, emptied nor replaced the damaged file.
    EXPECT_EQ(fs::file_size(damaged), 4096u);
}

// Damaged files: each is moved aside with one error line and a fresh store takes its place.
struct BrokenFile {
    const char* name;
    // Creates the damaged file at the path it is given, which is the one the store will open.
    std::function<void(const fs::path&)> make;
};

void MakeTruncatedDatabase(const fs::path& file) {
    {
        auto store = PreferenceStore::Open(file);
        // 2000 rows of 100 characters make at least 200,000 bytes, so the file spans many pages
        // and cutting it in half removes real content.
        for (int i = 0; i < 2000; ++i) store->SetString("row" + std::to_string(i), std::string(100, 'x'));
        store->Save();
    }
    // Cut only after the store is saved and closed, so that no log is left to supply the missing
    // half. The header still describes the longer file.
    fs::resize_file(file, fs::file_size(file) / 2);
}

// Makes a sound SQLite database that has a table with the store's name but other columns, so a
// check for damage alone would not find it.
void MakeForeignDatabase(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs(name, score); INSERT INTO prefs VALUES('a', 1);", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}

// GoogleTest calls this to print the parameter; without it the raw bytes of the struct would be
// shown.
void PrintTo(const BrokenFile& file, std::ostream* out) { *out << file.name; }

const BrokenFile kBrokenFiles[] = {
    {"Garbage", [](const fs::path& file) { WriteBytes(file, RandomBytes(8192, 1)); }},
    {"TextFile", [](const fs::path& file) { WriteBytes(file, "[sound]\nBGM=0.3\nBGS=0.1\n"); }},
    {"HeaderThenGarbage",
     [](const fs::path& file) {
         // The 15 visible characters and the zero byte make up SQLite's 16-byte file header
         // string, so the start looks right and the rest does not. 16 + 8176 gives 8192 bytes, the
         // same size as the plain garbage.
         WriteBytes(file, std::string("SQLite format 3\0", 16) + RandomBytes(8176, 2));
     }},
    {"TruncatedDatabase", MakeTruncatedDatabase},
    {"ForeignDatabase", MakeForeignDatabase},
};

class PreferenceStoreBrokenFile : public PreferenceStoreTest,
                                  public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(PreferenceStoreBrokenFile, IsMovedAsideAndReplacedByAFreshStore) {
    GetParam().make(File());
    // MakeTruncatedDatabase runs a store of its own, so the log is emptied before the lines that
    // count.
    Log::Clear();
    std::string original = ReadBytes(File());
    fs::path aside = fs::path(File()).concat(".broken-1");
    {
        auto store = OpenFile();
        EXPECT_TRUE(store->IsPersistent());
        // "row0" comes from the truncated database and "BGM" from the text file: nothing may be
        // salvaged from either into the fresh store.
        EXPECT_FALSE(store->HasKey("row0"));
        EXPECT_FALSE(store->HasKey("BGM"));
        EXPECT_EQ(store->GetInt("LevelID", 5), 5);
        EXPECT_TRUE(store->SetInt("LevelID", 8));
    }
    std::vector<std::string> errors = Log::Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(File().string()));
    EXPECT_THAT(errors[0], HasSubstr(aside.string()));
    ASSERT_TRUE(fs::exists(aside));
    // Compared inside EXPECT_TRUE so that a failure prints the message and not kilobytes of binary
    // data.
    EXPECT_TRUE(ReadBytes(aside) == original) << "the damaged file changed on its way aside";

    auto reopened = OpenFile();
    EXPECT_TRUE(reopened->IsPersistent());
    EXPECT_EQ(reopened->GetInt("LevelID"), 8);
    // Still the one line from the first opening: the fresh file is accepted as sound and not moved
    // aside again.
    EXPECT_EQ(Log::Errors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferenceStoreBrokenFile, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, AnEarlierBrokenCopyIsNotOverwritten) {
    // The first free name is taken up beforehand, so the store has to count on to ".broken-2"
    // instead of replacing the older copy.
    fs::path first = fs::path(File()).concat(".broken-1");
    WriteBytes(first, "kept from last time");
    WriteBytes(File(), RandomBytes(4096, 3));
    auto store = OpenFile();
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(ReadBytes(first), "kept from last time");
    EXPECT_TRUE(ReadBytes(fs::path(File()).concat(".broken-2")) == RandomBytes(4096, 3));
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_THAT(Log::Errors()[0], HasSubstr(".broken-2"));
}

// A log left beside the fresh file would be replayed into it.
TEST_F(PreferenceStoreTest, ABrokenFileLeavesNoStaleLogBehind) {
    fs::path log = fs::path(File()).concat("-wal");
    const std::string staleLog = RandomBytes(4096, 5);
    WriteBytes(File(), RandomBytes(4096, 4));
    WriteBytes(log, staleLog);
    {
        auto store = OpenFile();
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(fs::exists(fs::path(File()).concat(".broken-1")));
        // Passes if the log is gone, since ReadBytes then gives an empty string, and also if a new
        // one took its place; only the old bytes fail.
        EXPECT_FALSE(ReadBytes(log) == staleLog);
        EXPECT_TRUE(store->SetInt("LevelID", 1));
    }
    EXPECT_EQ(OpenFile()->GetInt("LevelID"), 1);
    EXPECT_EQ(Log::Errors().size(), 1u);
}

// A store a later version wrote, whose schema holds what this SQLite cannot run, is sound: it is
// read for the keys this version knows and left as it is, never moved aside as damaged.
struct NewerSchema {
    const char* name;
    const char* sql;  // run with `future_fn`, a function this build does not have
};

void PrintTo(const NewerSchema& schema, std::ostream* out) { *out << schema.name; }

// The cases reach from a trigger that gets in the way only when a row is inserted to a table
// definition the parser cannot read at all. That last one is put into sqlite_master as plain text
// with writable_schema on, because SQLite would refuse to run it as a statement.
const NewerSchema kNewerSchemas[] = {
    {"TriggerCallingANewFunction",
     "CREATE TRIGGER stamp AFTER INSERT ON prefs BEGIN SELECT future_fn(new.key); END"},
    {"IndexOnANewFunction", "CREATE INDEX by_future ON prefs(future_fn(key))"},
    {"GeneratedColumnOfANewFunction", "ALTER TABLE prefs ADD COLUMN future AS (future_fn(key))"},
    {"CheckCallingANewFunction", "CREATE TABLE profiles(name CHECK(future_fn(name)))"},
    {"NewerSyntax",
     "PRAGMA writable_schema=ON; INSERT INTO sqlite_master VALUES('table', 'profiles', 'profiles', 0, "
     "'CREATE TABLE profiles(name) FUTURE OPTIONS');"},
};

// Gives 1 whatever the argument, so the CHECK built on it holds; the tests depend only on the name
// being unknown to the store.
void FutureFunction(sqlite3_context* context, int, sqlite3_value**) { sqlite3_result_int(context, 1); }

// Runs `sql` as the later version would, with its function; returns the schema it leaves.
std::string WithFutureFunction(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // The function has to be declared deterministic, because SQLite accepts no other kind in an
    // index or a generated column.
    sqlite3_create_function(db, "future_fn", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, FutureFunction,
                            nullptr, nullptr);
    char* error = nullptr;
    // A null `sql` changes nothing and only reads the schema back, which is how the test looks at
    // the file a second time.
    if (sql) sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(error, nullptr) << error;
    sqlite3_free(error);
    std::string schema;
    // With writable_schema on, SQLite puts up with definitions it cannot parse, so the schema can
    // be read in the NewerSyntax case too. group_concat joins all definitions into one row, so the
    // callback has a single value to store.
    sqlite3_exec(db, "PRAGMA writable_schema=ON; SELECT group_concat(sql, ';') FROM sqlite_master",
                 [](void* out, int, char** values, char**) {
                     *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                     // Any other result would make sqlite3_exec stop the query with an error.
                     return 0;
                 },
                 &schema, nullptr);
    sqlite3_close(db);
    return schema;
}

class PreferenceStoreNewerSchema : public PreferenceStoreTest,
                                   public ::testing::WithParamInterface<NewerSchema> {};

TEST_P(PreferenceStoreNewerSchema, IsReadAndLeftAsItIs) {
    {
        auto store = OpenFile();
        store->SetInt("LevelID", 28);
        store->SetString("LevelStars", "AQMAAAA=");
        store->SetInt("FutureKey", 5);
    }
    // Runs after the first store is closed and keeps the schema text, to be compared with what is
    // there once the store has opened the file again.
    const std::string schema = WithFutureFunction(File(), GetParam().sql);
    Log::Clear();
    {
        auto store = OpenFile();
        EXPECT_EQ(store->GetInt("LevelID"), 28);
        EXPECT_EQ(store->GetString("LevelStars"), "AQMAAAA=");
        EXPECT_FALSE(store->IsPersistent());
        // Writing 0 over the 28 is what gives the last check its meaning: had the write reached
        // the file, the next opening would not find 28.
        EXPECT_TRUE(store->SetInt("LevelID", 0)) << "held for the run";
        EXPECT_EQ(store->GetInt("LevelID"), 0);
    }
    EXPECT_FALSE(fs::exists(fs::path(File()).concat(".broken-1")));
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_THAT(Log::Errors()[0], HasSubstr(File().string()));
    // One error line is expected, since values are not being kept, but it must not call a sound
    // file damaged.
    EXPECT_THAT(Log::Errors()[0], Not(HasSubstr("damaged")));
    EXPECT_EQ(WithFutureFunction(File(), nullptr), schema) << "the later version's parts are kept";
    EXPECT_EQ(OpenFile()->GetInt("LevelID"), 28) << "and so are its values";
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferenceStoreNewerSchema, ::testing::ValuesIn(kNewerSchemas),
                         [](const auto& info) { return std::string(info.param.name); });

// Unwritable places: the store keeps values in memory and says so once.
struct UnwritablePlace {
    const char* name;
    bool needsNonRoot;  // root writes through permission bits
    // Puts the obstacle into the given folder and returns the path that the store is then asked to
    // open.
    std::function<fs::path(const fs::path& folder)> make;
};

void PrintTo(const UnwritablePlace& place, std::ostream* out) { *out << place.name; }

const UnwritablePlace kUnwritablePlaces[] = {
    {"ParentIsAFile", false,
     [](const fs::path& folder) {
         WriteBytes(folder / "blocker", "a file where a folder should be");
         // "blocker" is a plain file, so the folder "twinflip" below it cannot be created.
         return folder / "blocker" / "twinflip" / "prefs.db";
     }},
    {"PathIsAFolder", false,
     [](const fs::path& folder) {
         fs::create_directories(folder / "prefs.db");
         return folder / "prefs.db";
     }},
    // Reading a FIFO waits for a writer: the start blocked for ever.
    {"PathIsAFifo", false,
     [](const fs::path& folder) {
         mkfifo((folder / "prefs.db").c_str(), 0600);
         return folder / "prefs.db";
     }},
    {"LogIsAFifo", false,
     [](const fs::path& folder) {
         // Here the database path itself is free, and the pipe sits under the name SQLite would
         // use for the log. Looking only at the main file would miss it.
         mkfifo((folder / "prefs.db-wal").c_str(), 0600);
         return folder / "prefs.db";
     }},
    {"ReadOnlyFolder", true,
     [](const fs::path& folder) {
         fs::create_directories(folder / "locked");
         // Read and execute let the folder be listed and entered; without write, no file can be
         // made in it.
         fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
         return folder / "locked" / "prefs.db";
     }},
    {"ReadOnlyFolderBelow", true,
     [](const fs::path& folder) {
         fs::create_directories(folder / "locked");
         fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
         // Differs from the case above in where it fails: the folder "twinflip" is missing and
         // cannot be created, so the store does not even get as far as the file.
         return folder / "locked" / "twinflip" / "prefs.db";
     }},
};

class PreferenceStoreUnwritable : public PreferenceStoreTest,
                                  public ::testing::WithParamInterface<UnwritablePlace> {};

TEST_P(PreferenceStoreUnwritable, RunsInMemoryAndSaysSoOnce) {
    if (GetParam().needsNonRoot && RunningAsRoot()) GTEST_SKIP() << "root can write here anyway";
    fs::path file = GetParam().make(folder_.Path());
    auto store = PreferenceStore::Open(file);
    EXPECT_FALSE(store->IsPersistent());
    std::vector<std::string> errors = Log::Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(file.string()));

    // Writes report success although nothing reaches a disk, because memory is where this store
    // keeps its values.
    EXPECT_TRUE(store->SetInt("LevelID", 6));
    EXPECT_TRUE(store->SetString("LevelStars", "AQ=="));
    store->Save();
    EXPECT_EQ(store->GetInt("LevelID"), 6);
    EXPECT_EQ(store->GetString("LevelStars"), "AQ==");
    // Neither the writes nor Save may add to the single line logged at opening, or the log would
    // grow with each change of a setting.
    EXPECT_EQ(Log::Errors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferenceStoreUnwritable, ::testing::ValuesIn(kUnwritablePlaces),
                         [](const auto& info) { return std::string(info.param.name); });

// SQLite took a name starting with "file:" as a URI, and "mode=memory" silently kept nothing.
TEST_F(PreferenceStoreTest, ANameLikeAUriIsAPlainFileName) {
    const fs::path before = fs::current_path();
    // The name must be relative, since only a name that begins with "file:" looks like a URI; a
    // full path would hide the case. The working folder belongs to the whole process, so it is put
    // back below. Only EXPECT checks stand in between, as a failing ASSERT would return early and
    // skip that step.
    fs::current_path(folder_.Path());
    const std::string name = "file:prefs.db?mode=memory";
    {
        auto store = PreferenceStore::Open(name);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->SetInt("LevelID", 7));
    }
    // The part from the question mark on must belong to the file's name, not be taken as an
    // option.
    EXPECT_TRUE(fs::is_regular_file(folder_.Path() / name));
    EXPECT_EQ(PreferenceStore::Open(name)->GetInt("LevelID"), 7);
    fs::current_path(before);
    EXPECT_TRUE(Log::Errors().empty());
}

// Write permission taken away after a first run: from the file, or from its folder.
class PreferenceStoreReadOnly : public PreferenceStoreTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PreferenceStoreReadOnly, StillGivesTheStoredValues) {
    if (RunningAsRoot()) GTEST_SKIP() << "root can write the file anyway";
    // Characters that mean something in a database URI must not cut the name short.
    fs::path file = folder_.Path() / "odd ?#% name.db";
    {
        auto store = PreferenceStore::Open(file);
        store->SetInt("LevelID", 9);
    }
    // The parameter picks the target, true for the folder and false for the file. The execute bit
    // matters for the folder, which could not be entered without it.
    fs::permissions(GetParam() ? folder_.Path() : file, fs::perms::owner_read | fs::perms::owner_exec);
    auto store = PreferenceStore::Open(file);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("LevelID"), 9);
    // The new value lives in memory for this run, so it is read back although the file cannot be
    // written.
    EXPECT_TRUE(store->SetInt("LevelID", 10));
    EXPECT_EQ(store->GetInt("LevelID"), 10);
    EXPECT_EQ(Log::Errors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferenceStoreReadOnly, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Folder" : "File"; });

// On a read-only medium the log cannot get its shared-memory index; reading the main file alone
// showed the values from before the last writes.
TEST_F(PreferenceStoreTest, AReadOnlyStoreWithALogButNoIndexShowsTheLatestValues) {
    if (RunningAsRoot()) GTEST_SKIP() << "root can write the folder anyway";
    // This store is closed at the end of the statement, which leaves 9 in the main file as the
    // older value.
    PreferenceStore::Open(File())->SetInt("LevelID", 9);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto writer = PreferenceStore::Open(File());
        writer->SetInt("LevelID", 11);
        // Killing itself keeps the child from closing the store, so 11 stays in the log and is not
        // folded into the main file. It also keeps the child from running on into the rest of the
        // test.
        kill(getpid(), SIGKILL);
    }
    waitpid(child, nullptr, 0);
    ASSERT_GT(fs::file_size(File().string() + "-wal"), 0u);
    fs::remove(File().string() + "-shm");
    // Comes after the index is removed, since removing a file needs write permission on its
    // folder. From here on SQLite cannot create a new index there either.
    fs::permissions(folder_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    auto store = OpenFile();
    EXPECT_FALSE(store->IsPersistent());
    // 9 here would mean that the main file was read without its log.
    EXPECT_EQ(store->GetInt("LevelID"), 11);
}

// Another connection holding the write lock makes every write of the store fail for a while.
class WriteLock {
public:
    explicit WriteLock(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait until the first
        // statement needs it.
        sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    ~WriteLock() { Release(); }
    void Release() {
        // Lets Release run twice: the test calls it early and the destructor calls it again.
        if (db_ == nullptr) return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(PreferenceStoreTest, AFailedWriteIsKeptReportedOnceAndSavedLater) {
    auto store = OpenFile();
    // A write that works before the lock is taken shows that the failures below come from the lock
    // and not from the store.
    ASSERT_TRUE(store->SetInt("LevelID", 1));
    WriteLock lock(File());
    EXPECT_FALSE(store->SetInt("LevelID", 2));
    EXPECT_FALSE(store->SetString("LevelStars", "AQ=="));
    // A failed write returns false but still counts for this run: both new values are read back
    // while the file holds the old state.
    EXPECT_EQ(store->GetInt("LevelID"), 2);
    EXPECT_EQ(store->GetString("LevelStars"), "AQ==");
    std::vector<std::string> errors = Log::Errors();
    ASSERT_EQ(errors.size(), 1u);
    // Two writes failed but one line was logged, and it names the key of the first.
    EXPECT_THAT(errors[0], HasSubstr("LevelID"));
    EXPECT_THAT(errors[0], HasSubstr(File().string()));

    // The order matters: Save needs the write lock, so the other connection must let go first, and
    // the store is closed before the file is opened again to see what was kept.
    lock.Release();
    store->Save();
    store.reset();
    auto reopened = OpenFile();
    EXPECT_EQ(reopened->GetInt("LevelID"), 2);
    EXPECT_EQ(reopened->GetString("LevelStars"), "AQ==");
}

// Environment variables are process-wide: each test restores what it changed.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string, because the pointer from getenv may no longer be
        // valid once the variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        // An empty optional removes the variable, while an empty string leaves it set with no
        // content; the path cases need both.
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as the string literals
    // passed here do.
    const char* name_;
    std::optional<std::string> old_;
};

struct PathCase {
    const char* name;
    // No value means that the variable is not set at all, which is a separate case from an empty
    // one.
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    fs::path expected;
};

void PrintTo(const PathCase& path, std::ostream* out) { *out << path.name; }

// The data folder counts only when it is an absolute path. Unset, empty and relative values such
// as "data" all lead to ".local/share" under the home folder, so the file does not depend on where
// the game was started.
const PathCase kPathCases[] = {
    {"DataHomeWins", "/srv/data", "/home/ann", "/srv/data/twinflip/prefs.db"},
    {"NoDataHome", std::nullopt, "/home/ann", "/home/ann/.local/share/twinflip/prefs.db"},
    {"EmptyDataHome", "", "/home/ann", "/home/ann/.local/share/twinflip/prefs.db"},
    {"RelativeDataHome", "data", "/home/ann", "/home/ann/.local/share/twinflip/prefs.db"},
};

class DefaultPreferencePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(DefaultPreferencePathTest, FollowsTheDataFolderRules) {
    // Both variables are replaced for every case, so the machine's own settings cannot leak into
    // the result.
    ScopedVariable dataHome("XDG_DATA_HOME", GetParam().dataHome);
    ScopedVariable home("HOME", GetParam().home);
    EXPECT_EQ(DefaultPreferencePath(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultPreferencePathTest, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultPreferencePath, WithoutAnyHomeItIsStillUsable) {
    ScopedVariable dataHome("XDG_DATA_HOME", std::nullopt);
    ScopedVariable home("HOME", std::nullopt);
    fs::path path = DefaultPreferencePath();
    // Two answers are accepted: an absolute path found in some other way, or the bare file name,
    // which is relative to the working folder.
    EXPECT_TRUE(path.is_absolute() || path == "twinflip-prefs.db") << path;
    // An empty file name would mean that the path ends in a slash and names a folder, which could
    // not be opened as a store.
    EXPECT_NE(path.filename(), "");
}

}  // namespace
}  // namespace tf
