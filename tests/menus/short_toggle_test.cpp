/*
 * Drives the two-toggle rows of the menu scene and checks their effect on GlobalDatas, the click
 * sound and the option that folds beside them. Group 0 sets the player number, group 1 the pair
 * mode and group 2 the card display. Control runs both ways: a toggle turned on writes its value,
 * clicks and may fold or unfold the option, while showing a pair reads the setting and switches
 * the toggles to match. Fold states change at once, but the scale follows over several frames, so
 * scale checks after a fold need Settle first.
 */
#include "menus/short_toggle.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/global_datas.h"
#include "menus/menu_scene.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/toggle.h"
#include "support/quiet_log.h"

namespace tf {
namespace {

using test::MenuScene;
using test::QuickToggleRow;

class ShortToggleTest : public ::testing::Test {
protected:
    QuickToggleRow& Row(int group) { return scene.quickToggles[group]; }
    std::uint64_t Clicks() const { return scene.audioSourceSE->playCount(); }
    float OptionScale(int group) { return Row(group).option->transform().localScale.y; }
    // Lets a running fold animation play out: 20 frames of 1/60 s outlast it.
    void Settle() { scene.Step(20); }
    // Off and then on, because the pair reads its setting on becoming active; SetActive(true) on a
    // pair already shown would change nothing.
    void Reshow(int group) {
        Row(group).shortToggle->gameObject().SetActive(false);
        Row(group).shortToggle->gameObject().SetActive(true);
    }
    // The setting a pair writes, as one number.
    int Setting(int group) const {
        const GlobalDatas& datas = *scene.globalDatas;
        if (group == 0) return datas.playerNumber;
        return group == 1 ? static_cast<int>(datas.pairMode) : static_cast<int>(datas.displayCardMode);
    }
    void SetSetting(int group, int value) {
        GlobalDatas& datas = *scene.globalDatas;
        if (group == 0) datas.playerNumber = value;
        // The casts are unchecked, which lets cases store numbers such as 5 or -1 that match no
        // known mode.
        if (group == 1) datas.pairMode = static_cast<PairMode>(value);
        if (group == 2) datas.displayCardMode = static_cast<DisplayCard>(value);
    }
    void ExpectClickJustPlayed() const {
        EXPECT_EQ(scene.audioSourceSE->playingClip(), &scene.btnClip);
        EXPECT_GE(scene.audioSourceSE->pitch, 0.9f);
        EXPECT_LE(scene.audioSourceSE->pitch, 1.1f);
    }

    // Declared before scene, so it is in place while the scene is built and until it is torn down.
    test::QuietLog quiet;
    MenuScene scene;
};

struct PairCase {
    const char* name;
    int group;
    int value1;  // what toggle1 writes
    int value2;  // what toggle2 writes
};

class ShortTogglePairTest : public ShortToggleTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(ShortTogglePairTest, EachToggleTurnedOnWritesItsValueWithAClick) {
    const PairCase& c = GetParam();
    QuickToggleRow& row = Row(c.group);
    // The first tap below goes to toggle2, so it counts as a change only if the pair starts on
    // toggle1.
    ASSERT_TRUE(row.toggle1->isOn());

    std::uint64_t clicks = Clicks();
    scene.Tap(row.toggle2->gameObject());
    EXPECT_TRUE(row.toggle2->isOn());
    EXPECT_FALSE(row.toggle1->isOn());
    EXPECT_EQ(Setting(c.group), c.value2);
    EXPECT_EQ(Clicks(), clicks + 1) << "one click for the toggle turned on, none for its partner";
    ExpectClickJustPlayed();

    clicks = Clicks();
    scene.Tap(row.toggle2->gameObject());
    EXPECT_TRUE(row.toggle2->isOn()) << "the pair always keeps one toggle on";
    EXPECT_EQ(Clicks(), clicks);

    scene.Tap(row.toggle1->gameObject());
    EXPECT_EQ(Setting(c.group), c.value1);
    // The count was taken before the tap that changed nothing, so the one extra click belongs to
    // toggle1.
    EXPECT_EQ(Clicks(), clicks + 1);
    ExpectClickJustPlayed();
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortTogglePairTest,
                         ::testing::Values(PairCase{"Players", 0, 1, 2},
                                           PairCase{"PairMode", 1, ImageToImage_Default, ImageToText},
                                           PairCase{"CardDisplay", 2, Hide_Default, Visible}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShortToggleTest, TheClickPitchIsDrawnWithinTenPercent) {
    std::set<float> pitches;
    for (int i = 0; i < 40; ++i) {
        QuickToggleRow& row = Row(i % 3);
        // Taps whichever toggle is off, since tapping the one already on makes no click. The rows
        // take turns through i % 3.
        scene.Tap((row.toggle1->isOn() ? row.toggle2 : row.toggle1)->gameObject());
        ExpectClickJustPlayed();
        pitches.insert(scene.audioSourceSE->pitch);
    }
    EXPECT_GT(pitches.size(), 1u) << "the pitch should vary from click to click";
}

// When one toggle of a pair goes on, its partner goes off and reports false. A handler that acted
// on false would write the partner's value and add a second click.
TEST_F(ShortToggleTest, AHandlerCalledWithFalseDoesNothing) {
    ShortToggle& toggles = *Row(0).shortToggle;
    const std::uint64_t clicks = Clicks();
    scene.globalDatas->playerNumber = 1;
    scene.globalDatas->pairMode = ImageToText;
    scene.globalDatas->displayCardMode = Visible;
    toggles.ToggleValue_Duo(false);
    toggles.ToggleValue_Solo(false);
    toggles.ToggleValue_Image(false);
    toggles.ToggleValue_Text(false);
    toggles.ToggleValue_Hide(false);
    toggles.ToggleValue_Show(false);
    EXPECT_EQ(Clicks(), clicks);
    EXPECT_EQ(scene.globalDatas->playerNumber, 1);
    EXPECT_EQ(scene.globalDatas->pairMode, ImageToText);
    EXPECT_EQ(scene.globalDatas->displayCardMode, Visible);
}

TEST_F(ShortToggleTest, ChoosingWordsUnfoldsTheWordLanguageAndChoosingPicturesFoldsIt) {
    // Changed in the settings alone, so the dropdown can show Spanish after the tap only by
    // reading the setting as the option unfolds.
    scene.globalDatas->wordLangage = Spanish;
    QuickToggleRow& row = Row(1);
    scene.Tap(row.toggle2->gameObject());
    EXPECT_TRUE(row.option->IsInState("Show"));
    EXPECT_EQ(scene.quickWordDropdown->value(), static_cast<int>(Spanish));
    Settle();
    EXPECT_FLOAT_EQ(OptionScale(1), 1.0f);

    scene.quickWordDropdown->Choose(static_cast<int>(French));
    EXPECT_EQ(scene.globalDatas->wordLangage, French);

    scene.Tap(row.toggle1->gameObject());
    EXPECT_TRUE(row.option->IsInState("Hide"));
    Settle();
    // Below kFoldedScale counts as folded, so the check does not ask for exactly zero.
    EXPECT_LT(OptionScale(1), ShortToggle::kFoldedScale);
}

// The option is not shown in two states: Folded, before it was ever opened, and Hide, after it was
// opened and closed. The test goes through both.
TEST_F(ShortToggleTest, PicturesChosenWhileTheOptionIsNotShownClickWithoutFoldingAgain) {
    QuickToggleRow& row = Row(1);
    ASSERT_TRUE(row.option->IsInState("Folded"));
    std::uint64_t clicks = Clicks();
    row.shortToggle->ToggleValue_Image(true);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_TRUE(row.option->IsInState("Folded"));

    scene.Tap(row.toggle2->gameObject());
    scene.Tap(row.toggle1->gameObject());
    Settle();
    ASSERT_TRUE(row.option->IsInState("Hide"));
    clicks = Clicks();
    row.shortToggle->ToggleValue_Image(true);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_TRUE(row.option->IsInState("Hide"));
    // One frame is enough to expose a restarted fold, which would begin again from the unfolded
    // scale.
    scene.Step();
    EXPECT_LT(OptionScale(1), ShortToggle::kFoldedScale) << "the folded option must not unfold to fold again";
}

TEST_F(ShortToggleTest, HiddenCardsUnfoldTheirOptionEvenWhenItIsAlreadyUnfolded) {
    QuickToggleRow& row = Row(2);
    // The scene starts with face-down cards, so the pair unfolded its option when first shown.
    EXPECT_TRUE(row.option->IsInState("Show"));
    Settle();
    EXPECT_FLOAT_EQ(OptionScale(2), 1.0f);

    // Called directly, because toggle1 is already on and a tap on it would not reach the handler.
    row.shortToggle->ToggleValue_Hide(true);
    scene.Step();
    EXPECT_TRUE(row.option->IsInState("Show"));
    // Still at full scale one frame later, so choosing hidden cards again does not make the option
    // unfold from the start.
    EXPECT_FLOAT_EQ(OptionScale(2), 1.0f);

    scene.Tap(row.toggle2->gameObject());
    EXPECT_TRUE(row.option->IsInState("Hide"));
    // Tapped without Settle, so the option has to turn back to Show while its fold is still under
    // way.
    scene.Tap(row.toggle1->gameObject());
    EXPECT_TRUE(row.option->IsInState("Show"));
}

// What showing a pair does with the setting it finds.
struct ShowCase {
    const char* name;
    int group;
    int setting;
    bool optionUnfolded;  // the option's scale when the pair is shown again
    bool toggle2On;       // expected afterwards (toggle1 the opposite)
    // One when showing the pair has to switch a stale toggle, zero when the toggles already match
    // or the setting is unknown.
    int clicks;
    const char* state;    // the option's state afterwards
};

class ShortToggleShowTest : public ShortToggleTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShortToggleShowTest, ShowingThePairFollowsTheSetting) {
    const ShowCase& c = GetParam();
    QuickToggleRow& row = Row(c.group);
    // Hidden during the setup, so the pair meets the prepared option and setting together when it
    // is shown again.
    row.shortToggle->gameObject().SetActive(false);
    row.option->Play("Folded");
    // The state is Folded in each case and just the scale differs. That
    // PicturesFoldAnUnfoldedOption ends in Hide therefore shows that the scale, not the state
    // name, decides whether to fold.
    row.option->transform().localScale.y = c.optionUnfolded ? 1.0f : 0.0f;
    SetSetting(c.group, c.setting);
    scene.globalDatas->wordLangage = Spanish;
    const std::uint64_t clicks = Clicks();

    row.shortToggle->gameObject().SetActive(true);
    EXPECT_EQ(row.toggle2->isOn(), c.toggle2On);
    EXPECT_EQ(row.toggle1->isOn(), !c.toggle2On);
    EXPECT_EQ(Setting(c.group), c.setting);
    EXPECT_EQ(Clicks(), clicks + c.clicks);
    EXPECT_EQ(row.option->CurrentStateName(), c.state);
    if (c.group == 1 && c.setting == ImageToText) {
        EXPECT_EQ(scene.quickWordDropdown->value(), static_cast<int>(Spanish));
    }
}

// Each case starts with toggle1 on, so a click is expected exactly where toggle2On is true.
// HiddenCardsUnfold shows that the option opens even when no toggle has to change. The unknown
// settings keep Folded despite a scale of 1, so they leave the option alone as well as the
// toggles.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortToggleShowTest,
    ::testing::Values(
        // a stale toggle is switched as a tap would, with its click
        ShowCase{"DuoWithStaleToggles", 0, 2, false, true, 1, "Folded"},
        ShowCase{"SoloAsShown", 0, 1, false, false, 0, "Folded"},
        ShowCase{"ThreePlayersLeavesTheToggles", 0, 3, false, false, 0, "Folded"},
        ShowCase{"WordsUnfoldTheLanguage", 1, ImageToText, false, true, 1, "Show"},
        ShowCase{"PicturesFoldAnUnfoldedOption", 1, ImageToImage_Default, true, false, 0, "Hide"},
        ShowCase{"PicturesLeaveAFoldedOption", 1, ImageToImage_Default, false, false, 0, "Folded"},
        ShowCase{"UnknownPairModeLeavesTheToggles", 1, 5, true, false, 0, "Folded"},
        ShowCase{"VisibleFoldsAnUnfoldedOption", 2, Visible, true, true, 1, "Hide"},
        ShowCase{"VisibleLeavesAFoldedOption", 2, Visible, false, true, 1, "Folded"},
        ShowCase{"HiddenCardsUnfold", 2, Hide_Default, false, false, 0, "Show"},
        ShowCase{"UnknownDisplayLeavesTheToggles", 2, -1, true, false, 0, "Folded"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShortToggleTest, AnUnknownGroupDoesNothingWhenShown) {
    QuickToggleRow& row = Row(0);
    row.shortToggle->toggleGroupID = 7;
    // For group 0 this value would switch the pair to toggle2 with a click, so toggle1 staying on
    // shows that group 7 ignores the setting.
    scene.globalDatas->playerNumber = 2;
    const std::uint64_t clicks = Clicks();
    Reshow(0);
    EXPECT_TRUE(row.toggle1->isOn());
    EXPECT_EQ(Clicks(), clicks);
}

}  // namespace
}  // namespace tf
