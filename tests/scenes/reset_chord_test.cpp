// The testers' O and P chord wipes the whole story, so it asks first, as every other act that
// loses something does; only its yes resets.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/int_array_record.h"
#include "data/preference_keys.h"
#include "platform/input.h"
#include "platform/preference_store.h"
#include "progression/story_button_item_ui.h"
#include "progression/story_manager.h"
#include "support/shipped_scene.h"

namespace tf {
namespace {

using test::ShippedScene;

constexpr const char* kDialog = "Canvas/ConfirmDialog";
// Five levels with three stars each. The length is tied to the level number 5 in StoreProgress and
// to index 4, the last entry, in ExpectProgressKept; change them together.
const std::vector<std::int32_t> kWonStars{3, 3, 3, 3, 3};

// Handed to the ShippedScene constructor rather than called on a running scene, so that the story
// manager comes up with this progress already in it.
void StoreProgress(PreferenceStore& store) {
    store.SetInt(prefs::kLevelID, 5);
    SetIntArray(store, prefs::kLevelStars, kWonStars);
}

// Reads the preferences and not the story manager, so a reset that reached only one of the two is
// noticed.
std::vector<std::int32_t> StoredStars(ShippedScene& s) { return GetIntArray(s.world.prefs(), prefs::kLevelStars, -1, 0); }

// Both keys go down before the single step, so they arrive in the same frame and count as held
// together.
void PressChord(ShippedScene& s) {
    s.world.input().QueueKeyDown(KeyFromChar('o'));
    s.world.input().QueueKeyDown(KeyFromChar('p'));
    s.Step();
}

// Compares the manager's memory and the stored values alike; `when` tells the several calls apart
// in a failure.
void ExpectProgressKept(ShippedScene& s, const char* when) {
    EXPECT_EQ(s.storyManager->currentLevelID, 5) << when;
    EXPECT_EQ(s.storyManager->GetStars(4), 3) << when;
    EXPECT_EQ(s.world.prefs().GetInt(prefs::kLevelID), 5) << when;
    EXPECT_EQ(StoredStars(s), kWonStars) << when;
}

TEST(ResetChord, AsksInEachLanguageAndResetsNothingWhileItAsks) {
    // The three tables share one index, the locale number given to ShippedScene: 0 English, 1
    // French, 2 Spanish.
    const char* const question[] = {"Reset the story?", "Recommencer l'histoire\u00a0?", "¿Reiniciar la historia?"};
    const char* const keep[] = {"Keep my progress", "Garder ma progression", "Conservar mi progreso"};
    const char* const reset[] = {"Reset", "Tout recommencer", "Reiniciar"};
    for (int locale = 0; locale < 3; ++locale) {
        ShippedScene s(11, locale, StoreProgress);
        PressChord(s);
        ASSERT_TRUE(s.Shown(kDialog)) << locale;
        EXPECT_EQ(s.TextAt(std::string(kDialog) + "/Card/Question"), question[locale]);
        // The primary button is the one that keeps the progress and the secondary the one that
        // wipes it; kAnswers relies on this same order.
        EXPECT_EQ(s.TextAt(std::string(kDialog) + "/Card/PrimaryButton"), keep[locale]);
        EXPECT_EQ(s.TextAt(std::string(kDialog) + "/Card/SecondaryButton"), reset[locale]);
        ExpectProgressKept(s, "asked");
        // Long enough to catch a question that times out or answers itself; the progress is then
        // compared once more.
        s.Step(ShippedScene::FramesFor(10.0f));
        EXPECT_TRUE(s.Shown(kDialog)) << "the question waits for an answer";
        ExpectProgressKept(s, "ten seconds later");
    }
}

// `resets` picks which of the two outcomes the test expects, so an answer that must lose nothing
// is added with false and needs no new checks.
struct Answer {
    const char* name;
    std::function<void(ShippedScene&)> give;
    bool resets;
};

void PrintTo(const Answer& c, std::ostream* os) { *os << c.name; }

const Answer kAnswers[] = {
    {"Reset", [](ShippedScene& s) { s.Tap(std::string(kDialog) + "/Card/SecondaryButton"); }, true},
    {"KeepMyProgress", [](ShippedScene& s) { s.Tap(std::string(kDialog) + "/Card/PrimaryButton"); }, false},
    {"Escape",
     [](ShippedScene& s) {
         // The key is only queued here, and takes effect once the world steps.
         s.world.input().QueueKeyDown(Key::Escape);
         s.Step(2);
     },
     false},
};

class ResetChordAnswer : public ::testing::TestWithParam<Answer> {};

TEST_P(ResetChordAnswer, OnlyTheResetAnswerWipesTheStory) {
    ShippedScene s(11, 0, StoreProgress);
    PressChord(s);
    ASSERT_TRUE(s.Shown(kDialog));
    GetParam().give(s);
    EXPECT_FALSE(s.Shown(kDialog));
    if (GetParam().resets) {
        EXPECT_EQ(s.storyManager->currentLevelID, 0);
        // The fallback of -1 tells a stored 0 from a missing key: a reset that merely deleted the
        // key would give -1 and fail.
        EXPECT_EQ(s.world.prefs().GetInt(prefs::kLevelID, -1), 0);
        // The stored array must keep its five entries, all zero; an empty or shorter one is not
        // equal.
        EXPECT_EQ(StoredStars(s), std::vector<std::int32_t>(kWonStars.size(), 0));
    } else {
        ExpectProgressKept(s, GetParam().name);
    }
    // The story grid built afterwards shows what the answer left.
    s.Tap("Canvas/MenuPanel/MainMenu/Buttons/StoryButton");
    // Looked up only after the story screen is opened, so these are the buttons built from the
    // progress as it now stands.
    const std::vector<StoryButtonItemUI*> levels = s.world.FindObjectsOfType<StoryButtonItemUI>();
    ASSERT_GT(levels.size(), 1u);
    // The second level is the telling one: with the level number at 5 it is open, and after a
    // reset to 0 it is locked again.
    EXPECT_EQ(levels[1]->isLocked(), GetParam().resets);
}

INSTANTIATE_TEST_SUITE_P(Answers, ResetChordAnswer, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// One question at a time: the chord over an open question leaves that question to be answered.
TEST(ResetChord, AQuestionAlreadyAskedStands) {
    ShippedScene s(11, 0, StoreProgress);
    s.Tap("Canvas/MenuPanel/MainMenu/QuitButton");
    ASSERT_TRUE(s.Shown(kDialog));
    // Remembered before the chord, so the comparison needs no wording of its own and shows that
    // the chord did not replace the question.
    const std::string asked = s.TextAt(std::string(kDialog) + "/Card/Question");
    PressChord(s);
    EXPECT_EQ(s.TextAt(std::string(kDialog) + "/Card/Question"), asked);
    // Answers the quit question, not a reset; if the chord had been kept waiting behind it, the
    // dialog would still show on the next line.
    s.Tap(std::string(kDialog) + "/Card/PrimaryButton");
    EXPECT_FALSE(s.Shown(kDialog));
    ExpectProgressKept(s, "after the other question");
}

}  // namespace
}  // namespace tf
