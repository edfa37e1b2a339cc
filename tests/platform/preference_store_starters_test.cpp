// Several copies of the game opening one store at the same moment, as a double click at first
// launch starts them: each copy is its own process, released together from a pipe.
#include "platform/preference_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/log.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

// What a starter's exit status says went wrong.
constexpr int kDone = 0;
constexpr int kInMemory = 2;
constexpr int kWriteFailed = 3;
constexpr int kLogged = 4;
constexpr int kNoStart = 5;

const char* Describe(int status) {
    if (!WIFEXITED(status)) return "killed";
    switch (WEXITSTATUS(status)) {
        case kDone: return "done";
        case kInMemory: return "ran in memory";
        case kWriteFailed: return "a write failed";
        case kLogged: return "logged an error";
        default: return "did not start";
    }
}

class Folder {
public:
    Folder() {
        static std::atomic<int> counter{0};
        std::random_device seed;
        path_ = fs::temp_directory_path() / ("twinflip-starters-" + std::to_string(getpid()) + "-" +
                                             std::to_string(counter++) + "-" + std::to_string(seed()));
        fs::create_directories(path_);
    }
    ~Folder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    fs::path File() const { return path_ / "twinflip" / "prefs.db"; }

private:
    fs::path path_;
};

// What one copy does once released; runs in the child only, so no test macros.
using Starter = std::function<bool(PreferenceStore& store, int copy)>;

[[noreturn]] void RunStarter(const fs::path& file, int copy, int gun, const Starter& work) {
    char byte = 0;
    if (read(gun, &byte, 1) != 0) _exit(kNoStart);
    Log::SetEcho(false);
    Log::Clear();
    auto store = PreferenceStore::Open(file);
    if (!store->IsPersistent()) _exit(kInMemory);
    if (!work(*store, copy)) _exit(kWriteFailed);
    store.reset();
    _exit(Log::Errors().empty() ? kDone : kLogged);
}

// Starts `copies` processes that open `file` at the same moment; gives each one's exit status.
std::vector<int> StartTogether(const fs::path& file, int copies, const Starter& work) {
    int gun[2];
    if (pipe(gun) != 0) return {};
    std::vector<pid_t> children;
    for (int copy = 0; copy < copies; ++copy) {
        const pid_t child = fork();
        if (child == 0) {
            close(gun[1]);
            RunStarter(file, copy, gun[0], work);
        }
        children.push_back(child);
    }
    close(gun[0]);
    // Closing the only write end wakes every starter at once.
    close(gun[1]);
    std::vector<int> statuses;
    for (const pid_t child : children) {
        int status = -1;
        if (child > 0) waitpid(child, &status, 0);
        statuses.push_back(status);
    }
    return statuses;
}

// Progress as a win stores it: merged with what the file holds, so it never goes down.
bool WinLevels(PreferenceStore& store, int copy) {
    const int level = 26 + copy;
    const bool merged = store.MergeInt("LevelID", [level](std::optional<int> stored) {
        return std::max(stored.value_or(0), level);
    });
    return merged && store.SetInt("Copy" + std::to_string(copy), copy);
}

struct RaceCase {
    const char* name;
    int copies;
    int trials;
};

void PrintTo(const RaceCase& race, std::ostream* out) { *out << race.name; }

class PreferenceStoreStarters : public ::testing::TestWithParam<RaceCase> {};

// A copy that lost the race for the first set-up ran in memory until it quit, and its wins were
// never written; a file set aside as damaged would take the others' wins with it.
TEST_P(PreferenceStoreStarters, EveryCopyOnANewStoreKeepsWhatItWrites) {
    Log::SetEcho(false);
    const RaceCase& race = GetParam();
    for (int trial = 0; trial < race.trials; ++trial) {
        Folder folder;
        const std::vector<int> statuses = StartTogether(folder.File(), race.copies, WinLevels);
        ASSERT_EQ(statuses.size(), static_cast<size_t>(race.copies));
        for (int copy = 0; copy < race.copies; ++copy) {
            ASSERT_TRUE(WIFEXITED(statuses[copy]) && WEXITSTATUS(statuses[copy]) == kDone)
                << "trial " << trial << ", copy " << copy << ": " << Describe(statuses[copy]);
        }
        Log::Clear();
        auto store = PreferenceStore::Open(folder.File());
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->GetInt("LevelID"), 26 + race.copies - 1) << "trial " << trial;
        for (int copy = 0; copy < race.copies; ++copy)
            EXPECT_EQ(store->GetInt("Copy" + std::to_string(copy), -1), copy) << "trial " << trial;
        EXPECT_FALSE(fs::exists(fs::path(folder.File()).concat(".broken-1"))) << "trial " << trial;
        ASSERT_TRUE(Log::Errors().empty()) << Log::Errors().front();
    }
}

INSTANTIATE_TEST_SUITE_P(Races, PreferenceStoreStarters,
                         ::testing::Values(RaceCase{"TwoCopies", 2, 40}, RaceCase{"FiveCopies", 5, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two copies playing side by side: every win is merged and every setting written while the other
// writes too, and each saves (folding the log into the file) now and then, as on suspend.
constexpr int kRounds = 300;

bool WriteAndSaveAlongside(PreferenceStore& store, int copy) {
    for (int round = 0; round < kRounds; ++round) {
        const int score = round * 2 + copy;
        const bool merged = store.MergeInt("Best", [score](std::optional<int> stored) {
            return std::max(stored.value_or(0), score);
        });
        if (!merged || !store.SetInt("Round" + std::to_string(copy), round)) return false;
        if (round % 10 == copy) store.Save();
    }
    return true;
}

TEST(PreferenceStoreWriters, TwoCopiesSavingAtTheSameMomentLoseNoWrite) {
    Log::SetEcho(false);
    for (const bool fresh : {true, false}) {
        Folder folder;
        if (!fresh) PreferenceStore::Open(folder.File())->SetInt("Best", 0);
        const std::vector<int> statuses = StartTogether(folder.File(), 2, WriteAndSaveAlongside);
        ASSERT_EQ(statuses.size(), 2u);
        for (int copy = 0; copy < 2; ++copy)
            EXPECT_TRUE(WIFEXITED(statuses[copy]) && WEXITSTATUS(statuses[copy]) == kDone)
                << (fresh ? "new store" : "existing store") << ", copy " << copy << ": " << Describe(statuses[copy]);
        auto store = PreferenceStore::Open(folder.File());
        EXPECT_EQ(store->GetInt("Best"), (kRounds - 1) * 2 + 1);
        EXPECT_EQ(store->GetInt("Round0"), kRounds - 1);
        EXPECT_EQ(store->GetInt("Round1"), kRounds - 1);
    }
}

}  // namespace
}  // namespace tf
