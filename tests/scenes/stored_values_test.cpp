// Stored preferences are not validated on read; whatever a damaged or hand-edited store holds,
// each key's real reader must keep the game playable. Each case stores one hostile value, lets
// the scene start, and plays through the parts that read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "data/global_datas.h"
#include "data/preference_keys.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "platform/audio_mixer.h"
#include "platform/ui/slider.h"
#include "platform/world.h"
#include "progression/score_manager.h"
#include "progression/story_manager.h"
#include "progression/story_panel_ui.h"
#include "services/sound_manager.h"
#include "support/match_scene.h"
#include "support/quiet_log.h"

namespace tf {
namespace {

using test::MatchScene;

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and has to be unique in the table.
struct StoredValue {
    const char* name;
    std::function<void(PreferenceStore&)> store;
};

// GoogleTest finds this overload by the type's namespace and prints the name of a failing case
// instead of its raw bytes.
void PrintTo(const StoredValue& c, std::ostream* os) { *os << c.name; }

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The cases go through the typed setters, so they cover values out of range as well as a text
// stored under a key whose other cases hold integers.
const StoredValue kStoredValues[] = {
    {"LocaleKeySeven", [](PreferenceStore& s) { s.SetInt(prefs::kLocaleKey, 7); }},
    {"LocaleKeyNegative", [](PreferenceStore& s) { s.SetInt(prefs::kLocaleKey, -1); }},
    {"LocaleKeyLargest", [](PreferenceStore& s) { s.SetInt(prefs::kLocaleKey, INT_MAX); }},
    {"LocaleKeyAsText", [](PreferenceStore& s) { s.SetString(prefs::kLocaleKey, "fr"); }},
    {"AlreadyLaunchedNegative", [](PreferenceStore& s) { s.SetInt(prefs::kAlreadyLaunched, -4); }},
    {"ShowCardNameTwo", [](PreferenceStore& s) { s.SetInt(prefs::kShowCardName, 2); }},
    {"MusicNaN", [](PreferenceStore& s) { s.SetFloat(prefs::kBGM, kNaN); }},
    {"AmbienceNegative", [](PreferenceStore& s) { s.SetFloat(prefs::kBGS, -3.0f); }},
    {"EffectsInfinite", [](PreferenceStore& s) { s.SetFloat(prefs::kSE, kInfinity); }},
    {"EffectsHuge", [](PreferenceStore& s) { s.SetFloat(prefs::kSE, 40.0f); }},
    {"LevelIDNegative", [](PreferenceStore& s) { s.SetInt(prefs::kLevelID, -5); }},
    {"LevelIDPastTheStory", [](PreferenceStore& s) { s.SetInt(prefs::kLevelID, 1000000); }},
    {"LevelIDLargest", [](PreferenceStore& s) { s.SetInt(prefs::kLevelID, INT_MAX); }},
    {"LevelStarsNegative", [](PreferenceStore& s) { s.SetString(prefs::kLevelStars, "Af////8="); }},
    {"LevelStarsNotBase64", [](PreferenceStore& s) { s.SetString(prefs::kLevelStars, "%%%"); }},
    {"HighScoreNegative", [](PreferenceStore& s) { s.SetInt(prefs::PersonalHighScoreKey(0), -100); }},
    {"HighScoreLargest", [](PreferenceStore& s) { s.SetInt(prefs::PersonalHighScoreKey(0), INT_MAX); }},
};

class StoredValuesTest : public ::testing::TestWithParam<StoredValue> {
protected:
    // Starts the scene on the stored value, then plays a story level (the furthest one the
    // story offers) to its results and turns a card of a short game, as a player would.
    void PlayThrough() {
        // The value is written before the first step, so the scene meets it while starting and not
        // as a later change.
        GetParam().store(*scene.prefs);
        scene.Step();
        // Showing the story panel for one step lets its own code run on the stored progress before
        // a level is started.
        scene.storyPanel->gameObject().SetActive(true);
        scene.Step();
        scene.storyPanel->gameObject().SetActive(false);
        const int levels = static_cast<int>(scene.storyManager->levelList.size());
        scene.gameManager->SetStoryGameType();
        // The clamp keeps the index inside the list whatever the ID holds: with ten levels,
        // 1000000 would start level 9 and -5 level 0. It needs at least one level, as an upper
        // bound of -1 would be below the lower one.
        scene.gameManager->StartStoryGame(std::clamp(scene.storyManager->currentLevelID, 0, levels - 1));
        // A failed ASSERT leaves only PlayThrough, so the test body still goes on to its own
        // checks.
        ASSERT_TRUE(scene.FinishOpening());
        // The limit of 20 pairs ends the loop if the board never empties, and ResultsShown then
        // reports it.
        for (int pairs = 0; !scene.gameManager->cardObjectsInBoard.empty() && pairs < 20; ++pairs) scene.PlayPair();
        scene.Step(MatchScene::FramesFor(1.5f) + 60);
        EXPECT_TRUE(scene.ResultsShown());
        scene.TapQuit();
        scene.gameManager->SetShortGameType();
        scene.gameManager->StartShortGame();
        ASSERT_TRUE(scene.FinishOpening());
        // Board().front() needs at least one card.
        ASSERT_FALSE(scene.Board().empty());
        scene.Tap(*scene.Board().front());
        scene.Step(60);
    }

    test::QuietLog quiet;
    MatchScene scene;
};

TEST_P(StoredValuesTest, KeepTheGamePlayableAndItsStateInRange) {
    PlayThrough();
    const GlobalDatas& datas = *scene.globalDatas;
    EXPECT_GE(static_cast<int>(datas.wordLangage), 0);
    EXPECT_LE(static_cast<int>(datas.wordLangage), 2);
    // PlayThrough ends in the short game, so these are the cards of that board and not of the
    // story level.
    for (const CardObject* card : scene.Board()) EXPECT_FALSE(card->localeIdentification.empty());
    EXPECT_GE(scene.storyManager->currentLevelID, 0);
    for (Slider* slider : {scene.soundManager->sliderBGMSound, scene.soundManager->sliderBGSSound,
                           scene.soundManager->sliderSESound}) {
        if (!slider) continue;
        // Comparisons with NaN are false, so a slider left at NaN fails here as well as one out of
        // its range.
        EXPECT_TRUE(slider->value() >= slider->minValue() && slider->value() <= slider->maxValue()) << slider->value();
    }
    for (const char* group : {"BGM", "BGS", "SE"}) {
        // Starting from NaN means a group that GetFloat does not fill in fails the check too,
        // instead of passing on a leftover number.
        float decibels = kNaN;
        scene.world.service<AudioMixer>().GetFloat(group, decibels);
        EXPECT_FALSE(std::isnan(decibels)) << group;
        // Zero decibels is unchanged loudness, so a stored volume of 40 or infinity must not end
        // up amplifying the sound.
        EXPECT_LE(decibels, 0.0f) << group;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredValuesTest, ::testing::ValuesIn(kStoredValues),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf
