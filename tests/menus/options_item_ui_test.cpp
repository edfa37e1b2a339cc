/*
 * Drives the options panel inside a whole menu scene and checks that the language dropdown and the
 * card-name toggle agree with the preference store, the localization service and the shared game
 * settings. Tests either write to the store, hide and show the panel and read the widgets, or work
 * a widget and read the store. The start-up cases must seed the store before the scene is built,
 * because they read the result straight after construction. The restart test hands one database
 * file through three scenes in turn, so only what reached the file links them.
 */
#include "menus/options_item_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "data/global_datas.h"
#include "data/preference_keys.h"
#include "menus/menu_scene.h"
#include "platform/preference_store.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/toggle.h"
#include "services/locale_selector.h"
#include "services/temp_folder.h"
#include "support/quiet_log.h"

namespace tf {
namespace {

using test::MenuScene;

class OptionsItemUITest : public ::testing::Test {
protected:
    // The panel is hidden first because setting an active object active again would not count as a
    // new showing.
    void Reshow() {
        scene.optionsItem->gameObject().SetActive(false);
        scene.optionsItem->gameObject().SetActive(true);
    }
    // The default of -100 is a value no test stores, so a missing key cannot pass for a stored 0
    // or -1.
    int Stored(std::string_view key) { return scene.world.prefs().GetInt(key, -100); }

    // Declared before the scene, so it is in place while the scene is built and still there while
    // it is destroyed.
    test::QuietLog quiet;
    MenuScene scene;
};

TEST_F(OptionsItemUITest, EachShowingReadsTheStoredLanguageWithoutChangingIt) {
    const int selected = scene.world.localization().SelectedLocaleIndex();
    // Each value differs from the one before it, so a dropdown that kept its last value would
    // fail.
    for (int stored : {2, 1, 0, 2}) {
        scene.world.prefs().SetInt(prefs::kLocaleKey, stored);
        Reshow();
        EXPECT_EQ(scene.localeDropdown->value(), stored);
        EXPECT_FALSE(scene.localeSelector->active);
        EXPECT_EQ(scene.world.localization().SelectedLocaleIndex(), selected);
        EXPECT_EQ(Stored(prefs::kLocaleKey), stored);
    }
}

TEST_F(OptionsItemUITest, AStoredLanguageOutsideTheListShowsAndStoresEnglish) {
    for (int stored : {3, -1, 42}) {
        // Starting at 2 means the expected 0 must come from the showing; leaving out the
        // notification keeps this step from storing a language itself.
        scene.localeDropdown->SetValueWithoutNotify(2);
        scene.world.prefs().SetInt(prefs::kLocaleKey, stored);
        Reshow();
        EXPECT_EQ(scene.localeDropdown->value(), 0) << stored;
        EXPECT_EQ(Stored(prefs::kLocaleKey), 0) << stored;
    }
}

TEST_F(OptionsItemUITest, ChoosingALanguageChangesAndStoresIt) {
    scene.localeDropdown->Choose(2);
    scene.Step();
    EXPECT_EQ(scene.world.localization().SelectedLocaleIndex(), 2);
    EXPECT_EQ(Stored(prefs::kLocaleKey), 2);

    Reshow();
    EXPECT_EQ(scene.localeDropdown->value(), 2);
}

TEST_F(OptionsItemUITest, AChoiceDroppedDuringAChangeIsUndoneAtTheNextShowing) {
    // An unready service holds the first change open, so the second choice arrives while it is
    // pending.
    scene.world.localization().SetReady(false);
    scene.localeDropdown->Choose(1);
    scene.localeDropdown->Choose(2);  // ignored: the first change still waits for the service
    scene.world.localization().SetReady(true);
    scene.Step(2);
    EXPECT_EQ(Stored(prefs::kLocaleKey), 1);
    // The widget shows 2 while the store holds 1; only the next showing brings them together.
    EXPECT_EQ(scene.localeDropdown->value(), 2);

    Reshow();
    EXPECT_EQ(scene.localeDropdown->value(), 1);
}

TEST_F(OptionsItemUITest, SwitchingTheCardNameToggleStoresEveryChange) {
    ASSERT_TRUE(scene.showCardOption->isOn());
    scene.Tap(scene.showCardOption->gameObject());
    EXPECT_EQ(Stored(prefs::kShowCardName), 0);
    EXPECT_FALSE(scene.globalDatas->showCardName);

    scene.Tap(scene.showCardOption->gameObject());
    EXPECT_EQ(Stored(prefs::kShowCardName), 1);
    EXPECT_TRUE(scene.globalDatas->showCardName);
}

// Another tab wrote the choice since the options were last shown: the next showing follows it.
TEST_F(OptionsItemUITest, EachShowingReadsTheStoredCardNameChoice) {
    for (int stored : {0, 1, 0}) {
        scene.world.prefs().SetInt(prefs::kShowCardName, stored);
        Reshow();
        EXPECT_EQ(scene.showCardOption->isOn(), stored == 1) << stored;
        EXPECT_EQ(scene.globalDatas->showCardName, stored == 1) << stored;
        EXPECT_EQ(Stored(prefs::kShowCardName), stored);
    }
}

struct StartupCase {
    const char* name;
    std::optional<int> stored;
    bool authoredOn;
    bool expectedOn;
};

class OptionsItemUIStartupTest : public ::testing::TestWithParam<StartupCase> {};

TEST_P(OptionsItemUIStartupTest, TheCardNameOptionIsOnExactlyWhenTheStoreHoldsOne) {
    const StartupCase& c = GetParam();
    test::QuietLog quiet;
    auto store = PreferenceStore::InMemory();
    // An empty `stored` leaves the key absent, which is not the same as storing 0: absent gives
    // on, 0 gives off.
    if (c.stored) store->SetInt(prefs::kShowCardName, *c.stored);
    MenuScene scene(std::move(store), 1, c.authoredOn);

    EXPECT_EQ(scene.showCardOption->isOn(), c.expectedOn);
    EXPECT_EQ(scene.globalDatas->showCardName, c.expectedOn);
}

// Of the stored numbers only 1 means on, so 2 gives off even where the toggle was authored on.
INSTANTIATE_TEST_SUITE_P(Cases, OptionsItemUIStartupTest,
                         ::testing::Values(StartupCase{"FirstRun", std::nullopt, false, true},
                                           StartupCase{"FirstRunAuthoredOn", std::nullopt, true, true},
                                           StartupCase{"StoredOn", 1, false, true},
                                           StartupCase{"StoredOff", 0, true, false},
                                           StartupCase{"StoredTwo", 2, true, false},
                                           StartupCase{"StoredNegative", -1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OptionsItemUIRestartTest, TheCardNameChoiceSurvivesARestart) {
    test::QuietLog quiet;
    test::TempFolder folder("twinflip-options");
    const auto file = folder.path() / "prefs.db";
    {
        MenuScene first(PreferenceStore::Open(file));
        ASSERT_TRUE(first.world.prefs().IsPersistent());
        EXPECT_TRUE(first.globalDatas->showCardName);
        first.Tap(first.showCardOption->gameObject());
        EXPECT_FALSE(first.globalDatas->showCardName);
    }
    {
        MenuScene second(PreferenceStore::Open(file));
        EXPECT_FALSE(second.showCardOption->isOn());
        EXPECT_FALSE(second.globalDatas->showCardName);
        // Switching on again replaces the stored 0; without that write the third scene would still
        // read off.
        second.Tap(second.showCardOption->gameObject());
    }
    MenuScene third(PreferenceStore::Open(file));
    EXPECT_TRUE(third.showCardOption->isOn());
    EXPECT_TRUE(third.globalDatas->showCardName);
}

}  // namespace
}  // namespace tf
