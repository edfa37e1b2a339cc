/*
 * Checks the row whose toggle switches noErrorMode. While the row is shown, a change of the toggle
 * is stored in the settings; each showing sets the toggle from the settings, and hiding removes
 * the listener. Tests change one side while the row is hidden and see which side wins at the next
 * showing.
 */
#include "menus/extrem_mode_item_ui.h"

#include <gtest/gtest.h>

#include "menus/option_rows_scene.h"
#include "platform/tap_routing.h"

namespace tf {
namespace {

class ExtremModeItemUITest : public ::testing::Test {
protected:
    ExtremModeItemUITest() {
        GameObject& object = scene.Row("Extreme");
        toggle = &scene.ToggleOf(object);
        row = &object.AddComponent<ExtremModeItemUI>();
        row->modeToggle = toggle;
    }

    void Tap() {
        // The tap is only queued here and takes effect in the step that follows.
        scene.world.input().QueueTap(toggle->gameObject());
        scene.Step();
    }

    test::OptionRowsScene scene;
    ExtremModeItemUI* row = nullptr;
    Toggle* toggle = nullptr;
};

TEST_F(ExtremModeItemUITest, TapsOnTheToggleSwitchTheModeOnAndOff) {
    InstallTapRouting(scene.world);
    scene.Show();
    scene.Step();
    Tap();
    EXPECT_TRUE(scene.datas->noErrorMode);
    EXPECT_TRUE(toggle->isOn());
    Tap();
    EXPECT_FALSE(scene.datas->noErrorMode);
    EXPECT_FALSE(toggle->isOn());
}

// A toggle left on from an earlier visit follows the settings without writing to them.
TEST_F(ExtremModeItemUITest, ShowingSetsTheToggleFromTheSettingsBeforeListening) {
    scene.Show();
    toggle->SetIsOn(true);
    scene.Hide();
    // The toggle was switched on while the row listened, which stored true. Clearing the setting
    // afterwards makes the two disagree before the next showing.
    scene.datas->noErrorMode = false;
    scene.Show();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(scene.datas->noErrorMode);
    // Exactly one after a second showing, so listeners do not pile up.
    EXPECT_EQ(toggle->onValueChanged.listenerCount(), 1u);
    scene.Hide();
    // The opposite disagreement: the toggle is off and the setting is on.
    scene.datas->noErrorMode = true;
    scene.Show();
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(ExtremModeItemUITest, AHiddenRowLeavesTheModeAlone) {
    scene.Show();
    scene.Hide();
    toggle->SetIsOn(true);
    EXPECT_FALSE(scene.datas->noErrorMode);
    EXPECT_EQ(toggle->onValueChanged.listenerCount(), 0u);
}

TEST_F(ExtremModeItemUITest, SetExtremModeStoresTheModeAndMovesTheToggle) {
    scene.Show();
    // Called directly instead of through the toggle, so the row itself has to bring the toggle
    // along.
    row->SetExtremMode(true);
    EXPECT_TRUE(scene.datas->noErrorMode);
    EXPECT_TRUE(toggle->isOn());
    row->SetExtremMode(false);
    EXPECT_FALSE(scene.datas->noErrorMode);
    EXPECT_FALSE(toggle->isOn());
}

}  // namespace
}  // namespace tf
