// A damaged or unreachable preference file never stops the game: it starts on the defaults,
// says so in one line naming the file, and plays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "data/content.h"
#include "data/global_datas.h"
#include "match/game_manager.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/ui/slider.h"
#include "platform/world.h"
#include "progression/story_manager.h"
#include "scenes/game_scene.h"
#include "services/sound_manager.h"
#include "services/temp_folder.h"
#include "support/match_scene.h"
#include "support/quiet_log.h"

namespace tf {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A store that made progress, then lost the second half of its file.
void MakeTruncatedStore(const fs::path& file) {
    {
        auto store = PreferenceStore::Open(file);
        store->SetInt("LevelID", 2);
        store->SetFloat("BGM", 0.9f);
        for (int i = 0; i < 2000; ++i) store->SetString("filler" + std::to_string(i), std::string(100, 'x'));
        store->Save();
    }
    fs::resize_file(file, fs::file_size(file) / 2);
}

std::string Garbage(std::size_t count) {
    std::mt19937 random(9);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

struct BrokenPrefs {
    const char* name;
    std::function<fs::path(const fs::path& folder)> make;  // returns the file the game is given
    std::size_t logLines;
};

void PrintTo(const BrokenPrefs& c, std::ostream* os) { *os << c.name; }

const BrokenPrefs kBrokenPrefs[] = {
    {"Truncated",
     [](const fs::path& folder) {
         MakeTruncatedStore(folder / "prefs.db");
         return folder / "prefs.db";
     },
     1},
    {"Garbage",
     [](const fs::path& folder) {
         WriteBytes(folder / "prefs.db", Garbage(8192));
         return folder / "prefs.db";
     },
     1},
    // SQLite reads an empty file as an empty database: nothing is wrong, so nothing is said.
    {"ZeroLength",
     [](const fs::path& folder) {
         WriteBytes(folder / "prefs.db", "");
         return folder / "prefs.db";
     },
     0},
    // Unwritable even for root: a file stands where the data folder should be.
    {"UnwritableFolder",
     [](const fs::path& folder) {
         WriteBytes(folder / "twinflip", "not a folder");
         return folder / "twinflip" / "prefs.db";
     },
     1},
};

class BrokenPrefsTest : public ::testing::TestWithParam<BrokenPrefs> {};

TEST_P(BrokenPrefsTest, TheGameStartsOnTheDefaultsAndSaysSoOnce) {
    const test::QuietLog quiet;
    const test::TempFolder folder("twinflip-broken-prefs");
    const fs::path file = GetParam().make(folder.path());
    Log::Clear();

    const Content& content = test::MatchScene::FixtureContent();
    World world(3);
    world.SetPreferenceStore(PreferenceStore::Open(file));
    world.localization() = content.localization;
    GameScene scene;
    RegisterGameScene(world, GameSceneSetupFrom(content), scene);
    ASSERT_TRUE(world.LoadScene(GameScene::kName));
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);

    EXPECT_EQ(scene.storyManager->currentLevelID, 0);
    EXPECT_FLOAT_EQ(scene.soundManager->sliderBGMSound->value(), 0.3f);
    EXPECT_FLOAT_EQ(scene.soundManager->sliderSESound->value(), 1.0f);
    const std::vector<std::string> errors = Log::Errors();
    ASSERT_EQ(errors.size(), GetParam().logLines) << (errors.empty() ? "" : errors.front());
    if (!errors.empty()) {
        EXPECT_THAT(errors.front(), HasSubstr(file.string()));
    }

    // And it plays: a short game opens and takes a tap.
    scene.gameManager->SetShortGameType();
    scene.gameManager->StartShortGame();
    for (int i = 0; i < 600 && !scene.gameManager->gameStarted; ++i) world.Step(1.0f / 60.0f);
    EXPECT_TRUE(scene.gameManager->gameStarted);
    EXPECT_EQ(Log::Errors().size(), GetParam().logLines);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenPrefsTest, ::testing::ValuesIn(kBrokenPrefs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf
