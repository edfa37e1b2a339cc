/*
 * Checks how the interface language is chosen at start-up, changed from a dropdown and kept
 * between runs. Loading the scene runs the selector's Awake, which takes the system language on a
 * first run and the stored index on a later one, with index 0 as the fallback. Both this and a
 * later choice go through a change that waits for the localization service, then selects and
 * stores the index. While one waits, the selector's active flag is set and further choices are
 * refused.
 */
#include "services/locale_selector.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "data/global_datas.h"
#include "data/preference_keys.h"
#include "match/game_manager.h"
#include "platform/localization.h"
#include "platform/preference_store.h"
#include "platform/ui/dropdown.h"
#include "platform/world.h"
#include "services/temp_folder.h"
#include "support/fake_preference_store.h"
#include "support/quiet_log.h"

namespace tf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The main scene's start-up as authored: the settings object, the match controller (which marks
// the application as launched in its Start) and, after it, the language selector and the
// interface-language dropdown of the options menu bound to ChangeLocale.
class LocaleScene {
public:
    // The store, the system language and the ready state are all set before LoadScene, because the
    // selector reads them during the load. Set afterwards, they would come too late for the
    // start-up choice.
    LocaleScene(std::unique_ptr<PreferenceStore> store, SystemLanguage systemLanguage, bool ready = true) {
        world.SetPreferenceStore(std::move(store));
        world.application().SetSystemLanguage(systemLanguage);
        world.localization().SetReady(ready);
        world.RegisterScene("Main", [this](World& w) { Build(w); });
        world.LoadScene("Main");
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    int Selected() const { return world.localization().SelectedLocaleIndex(); }
    // Keeps "nothing stored" apart from a stored 0, which is a real choice (English). Reading the
    // integer alone could not tell them apart.
    std::optional<int> StoredLocale() const {
        if (!world.prefs().HasKey(prefs::kLocaleKey)) return std::nullopt;
        return world.prefs().GetInt(prefs::kLocaleKey);
    }

    // Mutable so that the const readers above can use the world's services.
    mutable World world;
    LocaleSelector* selector = nullptr;
    Dropdown* dropdown = nullptr;

private:
    void Build(World& w) {
        GameObject& settings = w.CreateObject("GlobalDatas");
        settings.tag = GlobalDatas::kTag;
        settings.AddComponent<GlobalDatas>();
        w.CreateObject("GameManager").AddComponent<GameManager>();
        selector = &w.CreateObject("LocaleSelector").AddComponent<LocaleSelector>();
        dropdown = &w.CreateObject("LanguageDropdown").AddComponent<Dropdown>();
        dropdown->AddOptions({"English", "Français", "Español"});
        // The weak reference turns a choice made after the selector is gone into no action,
        // instead of a call on a destroyed object.
        dropdown->onValueChanged.AddListener([target = Weak<LocaleSelector>(selector)](int index) {
            if (target) target->ChangeLocale(index);
        });
    }
};

// One start-up: what the store holds before the scene loads and the index expected after it. An
// empty storedLocale means that the key is not written at all.
struct StartupCase {
    const char* name;
    bool launchedBefore;
    std::optional<int> storedLocale;
    SystemLanguage systemLanguage;
    int expected;
};
// GoogleTest finds this by argument type and prints the case's name in failures instead of its raw
// bytes.
void PrintTo(const StartupCase& c, std::ostream* out) { *out << c.name; }

class LocaleSelectorStartupTest : public testing::TestWithParam<StartupCase> {};

TEST_P(LocaleSelectorStartupTest, SelectsAndStoresTheStartupLanguage) {
    const StartupCase& c = GetParam();
    test::QuietLog quiet;
    auto store = std::make_unique<FakePreferenceStore>();
    if (c.launchedBefore) store->SetInt(prefs::kAlreadyLaunched, 1);
    if (c.storedLocale) store->SetInt(prefs::kLocaleKey, *c.storedLocale);
    LocaleScene scene(std::move(store), c.systemLanguage);
    scene.Step();
    EXPECT_EQ(scene.Selected(), c.expected);
    // An empty optional never equals an index, so this also fails if nothing was stored.
    EXPECT_EQ(scene.StoredLocale(), c.expected);
    EXPECT_FALSE(scene.selector->active);
    // The match controller's Start has run since, and the next run counts as a later one.
    EXPECT_EQ(scene.world.prefs().GetInt(prefs::kAlreadyLaunched), 1);
}

// The indices follow the dropdown: 0 English, 1 French, 2 Spanish. On a French device a later run
// with 2 stored gives 2, but with 3 stored it gives 0, not French: a bad index falls back to the
// first language and not to the system's.
INSTANTIATE_TEST_SUITE_P(
    Runs, LocaleSelectorStartupTest,
    testing::Values(StartupCase{"FirstRunFrench", false, std::nullopt, SystemLanguage::French, 1},
                    StartupCase{"FirstRunSpanish", false, std::nullopt, SystemLanguage::Spanish, 2},
                    StartupCase{"FirstRunEnglish", false, std::nullopt, SystemLanguage::English, 0},
                    StartupCase{"FirstRunGerman", false, std::nullopt, SystemLanguage::German, 0},
                    StartupCase{"FirstRunOther", false, std::nullopt, SystemLanguage::Other, 0},
                    // A stored choice without the launched flag is not a later run.
                    StartupCase{"FirstRunIgnoresAStrayStoredChoice", false, 2, SystemLanguage::French, 1},
                    StartupCase{"LaterRunIgnoresTheSystemLanguage", true, 2, SystemLanguage::French, 2},
                    StartupCase{"LaterRunEnglishOnAFrenchDevice", true, 0, SystemLanguage::French, 0},
                    StartupCase{"LaterRunWithNothingStored", true, std::nullopt, SystemLanguage::Spanish, 0},
                    StartupCase{"StoredIndexPastTheList", true, 3, SystemLanguage::French, 0},
                    StartupCase{"StoredNegativeIndex", true, -1, SystemLanguage::Spanish, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocaleSelectorTest, AnUnavailableStoredIndexIsReportedOnce) {
    test::QuietLog quiet;
    auto store = std::make_unique<FakePreferenceStore>();
    store->SetInt(prefs::kAlreadyLaunched, 1);
    store->SetInt(prefs::kLocaleKey, 9);
    LocaleScene scene(std::move(store), SystemLanguage::English);
    // Extra frames would bring out a warning that is repeated on each update.
    scene.Step(3);
    int warnings = 0;
    for (const Log::Entry& entry : Log::Entries()) {
        if (entry.level == Log::Level::Warning && entry.text.find("9") != std::string::npos) ++warnings;
    }
    EXPECT_EQ(warnings, 1);
}

// The selector reads the launched flag in Awake, before any Start, so the match controller's
// Start marking the launch cannot turn a first run into a later one, whatever their order.
TEST(LocaleSelectorTest, TheFirstRunIsDecidedBeforeTheMatchControllerMarksTheLaunch) {
    auto store = std::make_unique<FakePreferenceStore>();
    // The store itself moves into the world, so this plain pointer is kept for looking inside. Its
    // name does not hide the namespace in prefs::kAlreadyLaunched, since a variable is ignored
    // when a name before :: is looked up.
    FakePreferenceStore* prefs = store.get();
    LocaleScene scene(std::move(store), SystemLanguage::French);
    EXPECT_FALSE(prefs->HasKey(prefs::kAlreadyLaunched));  // no Start has run yet
    EXPECT_EQ(scene.Selected(), 1);                        // the service was ready: applied at once
    scene.Step();
    EXPECT_EQ(scene.Selected(), 1);
    EXPECT_EQ(prefs->GetInt(prefs::kAlreadyLaunched), 1);
}

class LocaleSelectorChangeTest : public testing::Test {
protected:
    // Starts each test from a finished first run in English: index 0 is selected and stored, and
    // no change is waiting.
    LocaleSelectorChangeTest() : scene(TakeStore(), SystemLanguage::English) { scene.Step(); }

    std::unique_ptr<PreferenceStore> TakeStore() {
        auto fake = std::make_unique<FakePreferenceStore>();
        store = fake.get();
        return fake;
    }

    // Must stay declared before the scene: TakeStore sets it while the scene is being built, and a
    // later declaration would let the null initialiser wipe it.
    FakePreferenceStore* store = nullptr;  // owned by the world
    LocaleScene scene;
};

TEST_F(LocaleSelectorChangeTest, ADropdownChoiceIsAppliedAndStored) {
    // With the service ready the choice takes effect inside the call, so no frame is stepped
    // before the checks.
    scene.dropdown->Choose(2);
    EXPECT_EQ(scene.Selected(), 2);
    EXPECT_EQ(scene.StoredLocale(), 2);
    EXPECT_FALSE(scene.selector->active);
}

TEST_F(LocaleSelectorChangeTest, OfTwoQuickChoicesBeforeTheServiceIsReadyOnlyTheFirstIsApplied) {
    scene.world.localization().SetReady(false);
    scene.dropdown->Choose(1);
    // Refused and not queued, because the change to 1 is still waiting. Selection and storage both
    // stay at 0 until the service is ready.
    scene.dropdown->Choose(2);
    EXPECT_TRUE(scene.selector->active);
    scene.Step(10);
    EXPECT_EQ(scene.Selected(), 0);
    EXPECT_EQ(scene.StoredLocale(), 0);
    EXPECT_TRUE(scene.selector->active);

    scene.world.localization().SetReady(true);
    scene.Step();
    EXPECT_EQ(scene.Selected(), 1);
    EXPECT_EQ(scene.StoredLocale(), 1);
    EXPECT_FALSE(scene.selector->active);
    scene.Step(10);
    EXPECT_EQ(scene.Selected(), 1);  // the dropped choice does not come back later
}

TEST_F(LocaleSelectorChangeTest, TheSelectedIndexAgainRunsAFullChangeAndStoresItAgain) {
    // With the stored value erased, finding 0 again later proves that it was written anew, though
    // the selected index never changed.
    store->values.erase(std::string(prefs::kLocaleKey));
    scene.world.localization().SetReady(false);
    scene.selector->ChangeLocale(0);
    EXPECT_TRUE(scene.selector->active);
    EXPECT_EQ(scene.StoredLocale(), std::nullopt);
    scene.world.localization().SetReady(true);
    scene.Step();
    EXPECT_FALSE(scene.selector->active);
    EXPECT_EQ(scene.Selected(), 0);
    EXPECT_EQ(scene.StoredLocale(), 0);
}

// A change cut short by hiding the selector must not leave every later choice refused.
TEST_F(LocaleSelectorChangeTest, HidingTheSelectorMidChangeLetsTheNextChoiceThrough) {
    scene.world.localization().SetReady(false);
    scene.selector->ChangeLocale(1);
    // Hiding ends the waiting change, so the flag must be cleared with it; otherwise ChangeLocale
    // would go on refusing.
    scene.selector->gameObject().SetActive(false);
    EXPECT_FALSE(scene.selector->active);
    scene.world.localization().SetReady(true);
    scene.Step(3);
    EXPECT_EQ(scene.Selected(), 0);  // the cut change never applies
    scene.selector->gameObject().SetActive(true);
    scene.selector->ChangeLocale(2);
    EXPECT_EQ(scene.Selected(), 2);
    EXPECT_EQ(scene.StoredLocale(), 2);
}

TEST(LocaleSelectorStoreTest, TheChosenLanguageSurvivesARestart) {
    test::TempFolder folder("twinflip-locale");
    const auto file = folder.path() / "prefs.db";
    {
        LocaleScene scene(PreferenceStore::Open(file), SystemLanguage::French);
        scene.Step();
        ASSERT_EQ(scene.Selected(), 1);
        // Spanish differs from both the system's French (1) and the fallback (0), so finding 2
        // after the restart can only come from the file.
        scene.dropdown->Choose(2);
    }
    // The inner scope has destroyed the first scene and its store, so the file is opened again as
    // a new run would open it.
    LocaleScene scene(PreferenceStore::Open(file), SystemLanguage::French);
    ASSERT_TRUE(scene.world.prefs().IsPersistent());
    scene.Step();
    EXPECT_EQ(scene.Selected(), 2);
    EXPECT_EQ(scene.StoredLocale(), 2);
}

}  // namespace
}  // namespace tf
