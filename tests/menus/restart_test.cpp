// Everything the player sets or earns survives a restart: a second run on the same store file.
#include <gtest/gtest.h>

#include "data/global_datas.h"
#include "menus/menu_scene.h"
#include "platform/audio_mixer.h"
#include "platform/preference_store.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "progression/score_manager.h"
#include "progression/story_manager.h"
#include "services/sound_manager.h"
#include "services/temp_folder.h"

namespace tf {
namespace {

// One run of the program: the menu scene plus the volume sliders, the story and the scores.
struct ProgramRun {
    explicit ProgramRun(const std::filesystem::path& file) : scene(PreferenceStore::Open(file)) {
        World& w = scene.world;
        GameObject& options = w.CreateObject("VolumeOptions");
        // Goes through the addresses of the three members, so each pointer receives its own slider
        // under the same options object.
        for (Slider** slider : {&bgm, &bgs, &se}) *slider = &w.CreateObject("Slider", &options).AddComponent<Slider>();
        sound = &options.AddComponent<SoundManager>();
        sound->sliderBGMSound = bgm;
        sound->sliderBGSSound = bgs;
        sound->sliderSESound = se;
        // The listeners capture this, so a ProgramRun has to stay where it was built; after a copy
        // or move they would still call through the old address.
        bgm->onValueChanged.AddListener([this](float v) { sound->SetBGMVolume(v); });
        bgs->onValueChanged.AddListener([this](float v) { sound->SetBGSVolume(v); });
        se->onValueChanged.AddListener([this](float v) { sound->SetSEVolume(v); });
        GameObject& progress = w.CreateObject("Progress");
        story = &progress.AddComponent<StoryManager>();
        scores = &progress.AddComponent<ScoreManager>();
        // Runs the first frames once the sliders, listeners and managers are all in place, so the
        // tests see the state after start-up.
        scene.Step(2);
    }

    float MixerDecibels(const char* name) {
        float decibels = 0.0f;
        scene.world.service<AudioMixer>().GetFloat(name, decibels);
        return decibels;
    }

    test::MenuScene scene;
    Slider* bgm = nullptr;
    Slider* bgs = nullptr;
    Slider* se = nullptr;
    SoundManager* sound = nullptr;
    StoryManager* story = nullptr;
    ScoreManager* scores = nullptr;
};

TEST(Restart, LanguageCardNamesVolumesStoryAndHighScoresSurvive) {
    test::TempFolder folder("twinflip-restart");
    const auto file = folder.path() / "prefs.db";
    {
        // The enclosing block ends the first run before the second opens the same file, so values
        // can pass between them through the store alone.
        ProgramRun first(file);
        first.scene.localeDropdown->SetValue(French);
        first.scene.showCardOption->SetIsOn(false);
        first.bgm->SetValue(0.5f);
        first.bgs->SetValue(0.25f);
        first.se->SetValue(0.75f);
        first.story->SetCurrentLevelID(3);
        first.story->SetStarToLevelID(2, 3);
        first.scores->TryScore(480, 0, 1);
        first.scene.Step(3);
        // Confirms that the switch to French took effect in the first run; otherwise a wrong
        // locale in the second would not point to the store.
        ASSERT_EQ(first.scene.world.localization().SelectedLocaleIndex(), French);
    }
    ProgramRun second(file);
    EXPECT_EQ(second.scene.world.localization().SelectedLocaleIndex(), French);
    EXPECT_FALSE(second.scene.globalDatas->showCardName);
    EXPECT_FALSE(second.scene.showCardOption->isOn());
    EXPECT_FLOAT_EQ(second.bgm->value(), 0.5f);
    EXPECT_FLOAT_EQ(second.bgs->value(), 0.25f);
    EXPECT_FLOAT_EQ(second.se->value(), 0.75f);
    // The restored volume has to reach the mixer and not just the slider: 20 * log10(0.5) =
    // -6.0206 dB.
    EXPECT_NEAR(second.MixerDecibels("BGM"), -6.0206f, 1e-3f);
    EXPECT_EQ(second.story->currentLevelID, 3);
    EXPECT_EQ(second.story->GetStars(2), 3);
    EXPECT_EQ(second.scores->GetPersonnalHighScore(1), 480);
    // TryScore(480, 0, 1) counts for index 1, so index 0 must still read zero after the restart.
    EXPECT_EQ(second.scores->GetPersonnalHighScore(0), 0);
}

}  // namespace
}  // namespace tf
