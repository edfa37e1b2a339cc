/*
 * Checks the strings a LocalizedText passes to its callback, and when. The fixture registers a
 * table with a plain entry and one with a placeholder, each in three locales, and Bind attaches a
 * component that appends its text to shown. Locale changes reach active labels inside
 * SelectLocale, while readiness and removal need a world step, which is why only some tests call
 * Step.
 */
#include "platform/localized_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/world.h"

namespace tf {
namespace {

using ::testing::ElementsAre;

class LocalizedTextTest : public testing::Test {
protected:
    // Written by the labels until the world's teardown, so declared before it.
    std::vector<std::string> shown;
    World world;
    // Created from world, so it must stay declared after it.
    GameObject& label = world.CreateObject("Label");

    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        world.localization().AddTable({"hud", {{"pairs", {"Pairs", "Paires", "Pares"}},
                                               {"turn", {"Player {0}", "Joueur {0}", "Jugador {0}"}}}});
    }
    void TearDown() override {
        Log::Clear();
        Log::SetEcho(true);
    }

    // Takes the object as a parameter so that tests with several labels can collect their writes
    // in one list, in the order they happen.
    LocalizedText& Bind(LocalizedString ref, GameObject& object) {
        return object.AddComponent<LocalizedText>(std::move(ref),
                                                  [this](const std::string& text) { shown.push_back(text); });
    }
};

TEST_F(LocalizedTextTest, ShowsTheTextWhenShownAndFollowsEveryLocaleChangeAtOnce) {
    Bind({"hud", "pairs"}, label);
    EXPECT_THAT(shown, ElementsAre("Pairs"));
    world.localization().SelectLocale(2);
    EXPECT_THAT(shown, ElementsAre("Pairs", "Pares"));
    world.localization().SelectLocale(2);
    EXPECT_EQ(shown.size(), 2u) << "the same locale again changes nothing";
}

TEST_F(LocalizedTextTest, AHiddenLabelCatchesUpWhenShownAgain) {
    Bind({"hud", "pairs"}, label);
    label.SetActive(false);
    world.localization().SelectLocale(1);
    EXPECT_THAT(shown, ElementsAre("Pairs")) << "not told while hidden";
    label.SetActive(true);
    EXPECT_THAT(shown, ElementsAre("Pairs", "Paires"));
}

TEST_F(LocalizedTextTest, ArgumentsAndOverrideOfTheReferenceAreApplied) {
    LocalizedText& text = Bind({"hud", "turn", {"1"}}, label);
    EXPECT_THAT(shown, ElementsAre("Player 1"));
    text.stringReference.arguments = {"2"};
    text.Refresh();
    text.stringReference.localeOverride = 1;
    text.Refresh();
    world.localization().SelectLocale(2);
    // In order: the bind with argument 1, the refresh with argument 2, the refresh with locale 1
    // forced, and the change to locale 2, which writes again but still in locale 1.
    EXPECT_THAT(shown, ElementsAre("Player 1", "Player 2", "Joueur 2", "Joueur 2"));
}

TEST_F(LocalizedTextTest, ShownBeforeTheServiceIsReadyItWaitsForIt) {
    world.localization().SetReady(false);
    Bind({"hud", "pairs"}, label);
    world.localization().SelectLocale(1);
    world.Step(0.02f);
    EXPECT_TRUE(shown.empty()) << "not yet";
    world.localization().SetReady(true);
    world.Step(0.02f);
    EXPECT_THAT(shown, ElementsAre("Paires")) << "now, in the locale selected meanwhile";
    world.Step(0.02f);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(LocalizedTextTest, AMissingEntryShowsItsKeyAndWarnsOnce) {
    GameObject& other = world.CreateObject("Other");
    Bind({"hud", "combo"}, label);
    Bind({"hud", "combo"}, other);
    world.localization().SelectLocale(1);
    // Two labels write at the bind and again at the locale change, four writes in all, yet the
    // same missing key is logged once for both.
    EXPECT_THAT(shown, ElementsAre("hud/combo", "hud/combo", "hud/combo", "hud/combo"));
    ASSERT_EQ(Log::Entries().size(), 1u);
    EXPECT_NE(Log::Entries()[0].text.find("combo"), std::string::npos);
}

TEST_F(LocalizedTextTest, ARemovedLabelIsNotWrittenAnyMore) {
    Bind({"hud", "pairs"}, label);
    world.Destroy(&label);
    // Lets the destruction finish before the locale changes.
    world.Step(0.02f);
    world.localization().SelectLocale(1);
    EXPECT_THAT(shown, ElementsAre("Pairs"));
}

TEST_F(LocalizedTextTest, ALabelHiddenByAnotherDuringAChangeIsSkipped) {
    GameObject& other = world.CreateObject("Other");
    GameObject& hider = world.CreateObject("Hider");
    // Bound before other, so its callback runs first in the change to locale 1 and deactivates
    // other before that label is told. It doesn't append to shown, so the list holds the writes of
    // other alone.
    hider.AddComponent<LocalizedText>(LocalizedString{"hud", "pairs"}, [&other](const std::string& text) {
        if (text == "Paires") other.SetActive(false);
    });
    Bind({"hud", "pairs"}, other);
    world.localization().SelectLocale(1);
    EXPECT_THAT(shown, ElementsAre("Pairs")) << "hidden before its turn came";
    other.SetActive(true);
    EXPECT_THAT(shown, ElementsAre("Pairs", "Paires"));
}

TEST_F(LocalizedTextTest, ALabelWithoutSinkIsHarmless) {
    // With no reference and no callback given, the locale change and the step must still run
    // through without a write.
    label.AddComponent<LocalizedText>();
    world.localization().SelectLocale(1);
    world.Step(0.02f);
    EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace tf
