// The preference keys as stored text: installed games hold these names, so a renamed key would
// silently lose every player's setting of it on upgrade. The store is written with the names
// spelled out, and every value is read back through the game's own readers.
#include <gtest/gtest.h>

#include <string>

#include "data/content.h"
#include "data/global_datas.h"
#include "data/int_array_record.h"
#include "platform/preference_store.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/score_manager.h"
#include "progression/story_manager.h"
#include "scenes/game_scene.h"
#include "services/sound_manager.h"
#include "services/temp_folder.h"
#include "services/word_speaker.h"
#include "support/shipped_content.h"

namespace tf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Every value differs from what a missing key reads as.
void WriteWithKnownNames(PreferenceStore& store) {
    store.SetInt("AlreadyLaunched", 1);
    store.SetInt("LocaleKey", 1);
    store.SetInt("ShowCardName", 0);
    store.SetFloat("BGM", 0.5f);
    store.SetFloat("BGS", 0.25f);
    store.SetFloat("SE", 0.75f);
    store.SetInt("LevelID", 2);
    const std::int32_t stars[] = {3, 2, 1};
    SetIntArray(store, "LevelStars", stars);
    store.SetInt("SpeakWords", 0);
    store.SetInt("PersonalHighScore_0", 345);
    store.SetInt("PersonalHighScore_1", 67);
}

TEST(StoredKeyNames, AStoreWrittenWithTheKnownNamesIsReadBackWhole) {
    test::TempFolder folder("twinflip-keys");
    const auto file = folder.path() / "prefs.db";
    WriteWithKnownNames(*PreferenceStore::Open(file));

    World world{3};
    // A first run would take the system's language instead of the stored one.
    world.application().SetSystemLanguage(SystemLanguage::Spanish);
    world.SetPreferenceStore(PreferenceStore::Open(file));
    world.localization() = test::ShippedContent().localization;
    GameScene scene;
    RegisterGameScene(world, GameSceneSetupFrom(test::ShippedContent()), scene);
    world.LoadScene(GameScene::kName);
    for (int i = 0; i < 30; ++i) world.Step(kFrame);

    EXPECT_EQ(world.localization().SelectedLocaleIndex(), 1) << "AlreadyLaunched and LocaleKey";
    EXPECT_FALSE(scene.globalDatas->showCardName) << "ShowCardName";
    EXPECT_FLOAT_EQ(scene.soundManager->sliderBGMSound->value(), 0.5f) << "BGM";
    EXPECT_FLOAT_EQ(scene.soundManager->sliderBGSSound->value(), 0.25f) << "BGS";
    EXPECT_FLOAT_EQ(scene.soundManager->sliderSESound->value(), 0.75f) << "SE";
    EXPECT_EQ(scene.storyManager->currentLevelID, 2) << "LevelID";
    for (int level = 0; level < 3; ++level) EXPECT_EQ(scene.storyManager->GetStars(level), 3 - level) << "LevelStars";
    EXPECT_FALSE(scene.wordSpeaker->speakWords) << "SpeakWords";
    EXPECT_EQ(scene.scoreManager->GetPersonnalHighScore(0), 345) << "PersonalHighScore_0";
    EXPECT_EQ(scene.scoreManager->GetPersonnalHighScore(1), 67) << "PersonalHighScore_1";
}

}  // namespace
}  // namespace tf
