/*
 * Checks that three volume sliders, the audio mixer and the preference store stay in step. Moving
 * a slider calls the manager, which turns the linear value into decibels for the mixer and stores
 * the linear value; at start-up the stored or default values travel back to sliders and mixer.
 * Only the effects slider also plays a test sound, and restoring volumes must not set it off. The
 * scenes use a store in memory, or a real file for the restart test.
 */
#include "services/sound_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "data/preference_keys.h"
#include "platform/assets.h"
#include "platform/audio_mixer.h"
#include "platform/audio_source.h"
#include "platform/preference_store.h"
#include "platform/tap_routing.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/widget_scene.h"
#include "platform/world.h"
#include "services/temp_folder.h"
#include "support/fake_preference_store.h"

namespace tf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The options screen as authored: three sliders bound to the set-volume operations, the test
// source routed to the effects group, all built in one scene so every field is set before Awake.
class SoundScene {
public:
    explicit SoundScene(std::unique_ptr<PreferenceStore> store, float authoredSliderValue = 0.0f)
        : authoredSliderValue_(authoredSliderValue) {
        world.SetPreferenceStore(std::move(store));
        world.RegisterScene("Options", [this](World& w) { Build(w); });
        world.LoadScene("Options");
    }

    float Level(const char* parameter) const {
        // NaN equals nothing, so a level that the mixer does not fill in fails the comparison
        // instead of passing as 0 dB.
        float decibels = std::numeric_limits<float>::quiet_NaN();
        mixer().GetFloat(parameter, decibels);
        return decibels;
    }
    AudioMixer& mixer() const { return world.service<AudioMixer>(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }

    // Declared before the world so that it is destroyed after it, since the audio source in the
    // world points to this clip.
    AudioClip seClip{"se-test", "se-test.wav", 0.5f};
    mutable World world;
    SoundManager* sound = nullptr;
    Slider* bgm = nullptr;
    Slider* bgs = nullptr;
    Slider* se = nullptr;
    AudioSource* source = nullptr;

private:
    void Build(World& w) {
        test::WidgetScene widgets(w);
        bgm = &MakeSlider(widgets, "Music", 500.0f);
        bgs = &MakeSlider(widgets, "Ambience", 400.0f);
        se = &MakeSlider(widgets, "Effects", 300.0f);
        GameObject& object = w.CreateObject("SoundManager");
        source = &object.AddComponent<AudioSource>();
        source->outputAudioMixerGroup = mixer().FindGroup("SE");
        sound = &object.AddComponent<SoundManager>();
        sound->mixer = &mixer();
        sound->sliderBGMSound = bgm;
        sound->sliderBGSSound = bgs;
        sound->sliderSESound = se;
        sound->SESource = source;
        sound->SEClip = &seClip;
        // The listeners are bound once the manager exists, because Bind takes its weak reference
        // from the sound pointer at that moment.
        Bind(*bgm, &SoundManager::SetBGMVolume);
        Bind(*bgs, &SoundManager::SetBGSVolume);
        Bind(*se, &SoundManager::SetSEVolume);
    }

    Slider& MakeSlider(test::WidgetScene& widgets, const std::string& name, float y) {
        RectTransform& rect = widgets.Rect(name, nullptr, {70.0f, y}, {400.0f, 40.0f});
        rect.gameObject().AddComponent<Image>();
        Slider& slider = rect.gameObject().AddComponent<Slider>();
        // Sets the authored position without a change event, as if it had been saved in the scene.
        slider.SetValueWithoutNotify(authoredSliderValue_);
        return slider;
    }

    // Takes the manager's method as a member pointer, so one listener serves all three sliders. A
    // slider that outlives the manager calls nothing.
    void Bind(Slider& slider, void (SoundManager::*handler)(float)) {
        slider.onValueChanged.AddListener([manager = Weak<SoundManager>(sound), handler](float value) {
            if (manager) (manager.Get()->*handler)(value);
        });
    }

    float authoredSliderValue_;
};

class SoundManagerTest : public testing::Test {
protected:
    SoundManagerTest() : scene(TakeStore()) {}

    std::unique_ptr<PreferenceStore> TakeStore() {
        auto fake = std::make_unique<FakePreferenceStore>();
        store = fake.get();
        return fake;
    }

    // Must come before the scene, whose construction calls TakeStore to set it; declared later, it
    // would be reset to null.
    FakePreferenceStore* store = nullptr;  // owned by the world
    SoundScene scene;
};

TEST_F(SoundManagerTest, AFirstRunShowsTheDefaultVolumesAndNoTestSoundIsHeard) {
    scene.Step();
    EXPECT_FLOAT_EQ(scene.bgm->value(), 0.3f);
    EXPECT_FLOAT_EQ(scene.bgs->value(), 0.1f);
    EXPECT_FLOAT_EQ(scene.se->value(), 1.0f);
    // Decibels are 20 times the base-10 logarithm of the value: 0.3 gives -10.4576, 0.1 gives -20
    // and 1 gives 0.
    EXPECT_NEAR(scene.Level("BGM"), -10.4576f, 1e-3f);
    EXPECT_FLOAT_EQ(scene.Level("BGS"), -20.0f);
    EXPECT_FLOAT_EQ(scene.Level("SE"), 0.0f);
    EXPECT_FLOAT_EQ(store->GetFloat(prefs::kBGM), 0.3f);
    EXPECT_FLOAT_EQ(store->GetFloat(prefs::kBGS), 0.1f);
    EXPECT_FLOAT_EQ(store->GetFloat(prefs::kSE), 1.0f);
    EXPECT_FALSE(scene.source->isPlaying());
    // A few more frames would catch a test sound that starts late.
    scene.Step(5);
    EXPECT_FALSE(scene.source->isPlaying());
}

TEST_F(SoundManagerTest, TheEffectsSliderPlaysTheTestSoundOnceAndDoesNotRestartItWhilePlaying) {
    scene.Step();
    const auto playsBefore = scene.source->playCount();
    scene.se->SetValue(0.8f);
    EXPECT_TRUE(scene.source->isPlaying());
    EXPECT_EQ(scene.source->playingClip(), &scene.seClip);
    EXPECT_EQ(scene.source->playCount(), playsBefore + 1);  // SetSEVolume and PlaySE both heard it

    scene.Step(12);  // 0.2 s into the half-second test sound
    const float elapsed = scene.source->time();
    ASSERT_GT(elapsed, 0.0f);
    scene.se->SetValue(0.6f);
    EXPECT_EQ(scene.source->playCount(), playsBefore + 1);
    // An unchanged play position shows that the running sound was left alone; the count alone
    // would miss a restart that is not counted. The volume itself still follows the slider.
    EXPECT_FLOAT_EQ(scene.source->time(), elapsed);
    EXPECT_FLOAT_EQ(scene.Level("SE"), LinearToDecibels(0.6f));
    EXPECT_FLOAT_EQ(store->GetFloat(prefs::kSE), 0.6f);

    // Another 0.5 s brings the total to 0.7 s, past the end of the clip, so the next move may play
    // it again.
    scene.Step(30);
    ASSERT_FALSE(scene.source->isPlaying());
    scene.se->SetValue(0.4f);
    EXPECT_TRUE(scene.source->isPlaying());
    EXPECT_EQ(scene.source->playCount(), playsBefore + 2);
}

// Only moving the effects slider makes the test sound: music and ambience are heard as they are.
TEST_F(SoundManagerTest, TheOtherSlidersPlayNoTestSound) {
    scene.Step();
    scene.bgm->SetValue(0.9f);
    scene.bgs->SetValue(0.9f);
    EXPECT_FALSE(scene.source->isPlaying());
}

struct VolumeCase {
    const char* name;
    // A pointer to the scene's member and not to a slider, since the cases are made before any
    // scene exists. The key next to it names both the mixer parameter and the stored preference.
    Slider* SoundScene::*slider;
    const char* key;
    float sliderValue;
    float decibels;
};
void PrintTo(const VolumeCase& c, std::ostream* out) { *out << c.name; }

class SoundManagerVolumeTest : public SoundManagerTest, public testing::WithParamInterface<VolumeCase> {};

TEST_P(SoundManagerVolumeTest, ASliderSetsItsMixerLevelInDecibelsAndStoresItsValue) {
    const VolumeCase& c = GetParam();
    scene.Step();
    (scene.*c.slider)->SetValue(c.sliderValue);
    // Subtracting infinity from infinity gives NaN, so a nearness check would fail even for the
    // right level; infinity is compared for equality.
    if (std::isinf(c.decibels)) {
        EXPECT_EQ(scene.Level(c.key), c.decibels);
    } else {
        EXPECT_NEAR(scene.Level(c.key), c.decibels, 1e-3f);
    }
    // The default of -1 is outside the sliders' values here, so a missing key cannot pass for the
    // stored 0 of the silent case.
    EXPECT_FLOAT_EQ(store->GetFloat(c.key, -1.0f), c.sliderValue);
}

// Halving the value costs about 6 dB, as 20 * log10(0.5) is -6.0206, and 0.0001 gives -80.
INSTANTIATE_TEST_SUITE_P(
    Channels, SoundManagerVolumeTest,
    testing::Values(VolumeCase{"MusicHalf", &SoundScene::bgm, "BGM", 0.5f, -6.0206f},
                    VolumeCase{"MusicFull", &SoundScene::bgm, "BGM", 1.0f, 0.0f},
                    VolumeCase{"AmbienceHalf", &SoundScene::bgs, "BGS", 0.5f, -6.0206f},
                    VolumeCase{"EffectsNearSilent", &SoundScene::se, "SE", 0.0001f, -80.0f},
                    // No floor: the bottom of the slider is minus infinity, which the mixer hears as silence.
                    VolumeCase{"MusicAtZero", &SoundScene::bgm, "BGM", 0.0f,
                               -std::numeric_limits<float>::infinity()}),
    [](const auto& info) { return std::string(info.param.name); });

// A slider authored at the stored value raises no change event; the mixer must still follow.
TEST(SoundManagerRestoreTest, TheMixerReachesAStoredVolumeEqualToTheSlidersAuthoredValue) {
    auto fake = std::make_unique<FakePreferenceStore>();
    fake->SetFloat(prefs::kBGM, 0.5f);
    fake->SetFloat(prefs::kBGS, 0.5f);
    fake->SetFloat(prefs::kSE, 0.5f);
    // The authored value matches all three stored ones, so the levels below cannot have come from
    // a change event of the sliders.
    SoundScene scene(std::move(fake), 0.5f);
    scene.Step();
    EXPECT_NEAR(scene.Level("BGM"), -6.0206f, 1e-3f);
    EXPECT_NEAR(scene.Level("BGS"), -6.0206f, 1e-3f);
    EXPECT_NEAR(scene.Level("SE"), -6.0206f, 1e-3f);
    EXPECT_FALSE(scene.source->isPlaying());
}

TEST(SoundManagerRestoreTest, TheThreeVolumesSurviveARestart) {
    test::TempFolder folder("twinflip-sound");
    const auto file = folder.path() / "prefs.db";
    {
        SoundScene scene(PreferenceStore::Open(file));
        scene.Step();
        scene.bgm->SetValue(0.5f);
        scene.bgs->SetValue(0.25f);
        scene.se->SetValue(0.75f);
    }
    // The first scene and its store are gone by now, so these volumes are read from the file. The
    // three values differ from each other and from the defaults, which would reveal a mixed-up key
    // or a failed read.
    SoundScene scene(PreferenceStore::Open(file));
    ASSERT_TRUE(scene.world.prefs().IsPersistent());
    scene.Step();
    EXPECT_FLOAT_EQ(scene.bgm->value(), 0.5f);
    EXPECT_FLOAT_EQ(scene.bgs->value(), 0.25f);
    EXPECT_FLOAT_EQ(scene.se->value(), 0.75f);
    EXPECT_FLOAT_EQ(scene.Level("BGM"), LinearToDecibels(0.5f));
    EXPECT_FLOAT_EQ(scene.Level("BGS"), LinearToDecibels(0.25f));
    EXPECT_FLOAT_EQ(scene.Level("SE"), LinearToDecibels(0.75f));
    EXPECT_FALSE(scene.source->isPlaying());
}

// The player's finger on the effects slider goes through the real tap path.
TEST_F(SoundManagerTest, ATapOnTheEffectsSliderSetsTheLevelAndPlaysTheTestSound) {
    // Without routing, a tap given by screen place would not find the slider.
    InstallTapRouting(scene.world);
    scene.Step();
    // The slider starts at x 70 and is 400 wide, so 170 gives (170 - 70) / 400 = 0.25; y 320 is
    // the middle of its height from 300 to 340.
    scene.world.input().QueueTap(glm::vec2{170.0f, 320.0f});  // a quarter along the slider
    scene.Step();
    EXPECT_FLOAT_EQ(scene.se->value(), 0.25f);
    EXPECT_FLOAT_EQ(scene.Level("SE"), LinearToDecibels(0.25f));
    EXPECT_FLOAT_EQ(store->GetFloat(prefs::kSE), 0.25f);
    EXPECT_TRUE(scene.source->isPlaying());
}

}  // namespace
}  // namespace tf
