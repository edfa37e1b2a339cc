// The parents' corner: each reset asks first with the game's question dialog, wipes only on its
// reset answer (the story, or the best score of every pack) and then says what it did.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "data/global_datas.h"
#include "data/int_array_record.h"
#include "data/preference_keys.h"
#include "platform/input.h"
#include "platform/preference_store.h"
#include "progression/story_manager.h"
#include "support/shipped_scene.h"

namespace tf {
namespace {

using test::ShippedScene;

constexpr const char* kDialog = "Canvas/ConfirmDialog";
constexpr const char* kParents = "Canvas/MenuPanel/ParentsPanel";
// Its length matters as well as its values: StoryWiped expects as many zeros as there are entries
// here, so a wiped story must read back as five zeros and not as an empty list.
const std::vector<std::int32_t> kWonStars{3, 3, 3, 3, 3};
// Under the resets until one is done.
const char* const kNote[] = {"Nothing is reset without asking first.", "Rien n'est effacé sans confirmation.",
                             "No se borra nada sin confirmar antes."};

// The packs the loaded scene offers. The score checks below stop at this count, while
// StoreProgress has only a store to work with and fills 64 slots; a scene with more than 64 packs
// would have some without a stored score, and ScoresKept would fail on them.
int PackCount(ShippedScene& s) { return static_cast<int>(s.globalDatas->playableCardCollection.size()); }

// A story five levels on, and a best score for every pack.
void StoreProgress(PreferenceStore& store) {
    store.SetInt(prefs::kLevelID, 5);
    SetIntArray(store, prefs::kLevelStars, kWonStars);
    // Each pack gets its own value, pack 0 holding 100 and pack 7 holding 107, so a score that
    // ends up under another pack's key is noticed too.
    for (int pack = 0; pack < 64; ++pack) store.SetInt(prefs::PersonalHighScoreKey(pack), 100 + pack);
}

// Progress lives both in the running story manager and in the store, and both must agree: a reset
// that touched just one of them fails this check as well as StoryWiped.
bool StoryKept(ShippedScene& s) {
    return s.storyManager->currentLevelID == 5 && s.world.prefs().GetInt(prefs::kLevelID) == 5 &&
           GetIntArray(s.world.prefs(), prefs::kLevelStars, -1, 0) == kWonStars;
}
bool StoryWiped(ShippedScene& s) {
    // The fallback of -1 tells a stored zero from a missing key: a reset that merely deleted the
    // level would read -1 here and not count as wiped.
    return s.storyManager->currentLevelID == 0 && s.world.prefs().GetInt(prefs::kLevelID, -1) == 0 &&
           GetIntArray(s.world.prefs(), prefs::kLevelStars, -1, 0) == std::vector<std::int32_t>(kWonStars.size(), 0);
}
bool ScoresKept(ShippedScene& s) {
    for (int pack = 0; pack < PackCount(s); ++pack) {
        if (s.world.prefs().GetInt(prefs::PersonalHighScoreKey(pack)) != 100 + pack) return false;
    }
    return true;
}
bool ScoresWiped(ShippedScene& s) {
    for (int pack = 0; pack < PackCount(s); ++pack) {
        // As with the level, -1 stands in for a missing key, so every pack needs an explicit zero.
        if (s.world.prefs().GetInt(prefs::PersonalHighScoreKey(pack), -1) != 0) return false;
    }
    return true;
}

// One row per reset button. The text arrays are indexed by the locale number given to
// ShippedScene: 0 English, 1 French, 2 Spanish, the same order as kNote.
struct Reset {
    const char* name;
    const char* button;  // under the corner's panel
    const char* question[3];
    // The harmless choice sits on the dialog's primary button, the wiping one on its secondary
    // button.
    const char* keep[3];
    const char* wipe[3];
    const char* answer[3];
    // Not simply the opposite of kept: after a partial wipe both are false, so either expectation
    // catches it.
    std::function<bool(ShippedScene&)> wiped;
    std::function<bool(ShippedScene&)> kept;
    std::function<bool(ShippedScene&)> otherKept;  // the other reset's record
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Reset& c, std::ostream* os) { *os << c.name; }

// The order counts: the menu test below takes the best scores' answer from index 1. The names
// become parts of test names, so they must stay unique and free of spaces and punctuation.
const Reset kResets[] = {
    {"Story",
     "ResetStoryButton",
     {"Reset the story?", "Recommencer l'histoire\u00a0?", "¿Reiniciar la historia?"},
     {"Keep my progress", "Garder ma progression", "Conservar mi progreso"},
     {"Reset", "Tout recommencer", "Reiniciar"},
     {"The story starts again at level\u00a01.", "L'histoire recommence au niveau\u00a01.",
      "La historia vuelve a empezar en el nivel\u00a01."},
     StoryWiped, StoryKept, ScoresKept},
    {"BestScores",
     "ResetScoresButton",
     {"Reset the best scores of every theme?", "Effacer les meilleurs scores de tous les thèmes\u00a0?",
      "¿Borrar las mejores puntuaciones de todos los temas?"},
     {"Keep the scores", "Garder les scores", "Conservar las puntuaciones"},
     {"Reset", "Effacer", "Borrar"},
     {"Every best score is back to\u00a00.", "Tous les meilleurs scores sont remis à\u00a00.",
      "Todas las mejores puntuaciones vuelven a\u00a00."},
     ScoresWiped, ScoresKept, StoryKept},
};

// Expects the main menu to be showing, as the first tap is on its options button.
void OpenCorner(ShippedScene& s) {
    s.Tap("Canvas/MenuPanel/MainMenu/OptionsButton");
    s.Tap("Canvas/MenuPanel/OptionsPanel/Panel/ParentsButton");
}

std::string Under(const char* screen, const std::string& path) { return std::string(screen) + "/" + path; }

class ParentsReset : public ::testing::TestWithParam<Reset> {};

TEST_P(ParentsReset, AsksInEachLanguageThenSaysWhatItDid) {
    const Reset& reset = GetParam();
    for (int locale = 0; locale < 3; ++locale) {
        // A fresh scene with fresh progress for each language, since the previous round ended with
        // its record wiped.
        ShippedScene s(11, locale, StoreProgress);
        OpenCorner(s);
        s.Tap(Under(kParents, std::string("Panel/") + reset.button));
        // Stops here when no dialog came up, as the texts read next belong to it.
        ASSERT_TRUE(s.Shown(kDialog)) << locale;
        EXPECT_EQ(s.TextAt(Under(kDialog, "Card/Question")), reset.question[locale]);
        EXPECT_EQ(s.TextAt(Under(kDialog, "Card/PrimaryButton")), reset.keep[locale]);
        EXPECT_EQ(s.TextAt(Under(kDialog, "Card/SecondaryButton")), reset.wipe[locale]);
        EXPECT_TRUE(reset.kept(s)) << "nothing goes while it asks";
        EXPECT_EQ(s.TextAt(Under(kParents, "Panel/Answer")), kNote[locale]);
        s.Tap(Under(kDialog, "Card/SecondaryButton"));
        EXPECT_FALSE(s.Shown(kDialog));
        EXPECT_TRUE(reset.wiped(s));
        EXPECT_TRUE(reset.otherKept(s)) << "each reset wipes only its own";
        EXPECT_EQ(s.TextAt(Under(kParents, "Panel/Answer")), reset.answer[locale]);
    }
}

struct Answer {
    const char* name;
    std::function<void(ShippedScene&)> give;
    bool wipes;
};

void PrintTo(const Answer& c, std::ostream* os) { *os << c.name; }

const Answer kAnswers[] = {
    {"Reset", [](ShippedScene& s) { s.Tap(Under(kDialog, "Card/SecondaryButton")); }, true},
    {"Keep", [](ShippedScene& s) { s.Tap(Under(kDialog, "Card/PrimaryButton")); }, false},
    {"Escape",
     [](ShippedScene& s) {
         // The key is only queued, so frames have to run before the dialog can react to it.
         s.world.input().QueueKeyDown(Key::Escape);
         s.Step(2);
     },
     false},
};

// Two resets times three answers give six tests, named by joining both names, such as StoryEscape
// or BestScoresKeep.
class ParentsResetAnswer : public ::testing::TestWithParam<std::tuple<Reset, Answer>> {};

// Only the reset answer wipes; keeping and Escape leave everything and say nothing, and the
// corner stays where it was.
TEST_P(ParentsResetAnswer, OnlyTheResetAnswerWipes) {
    const auto& [reset, answer] = GetParam();
    ShippedScene s(11, 0, StoreProgress);
    OpenCorner(s);
    s.Tap(Under(kParents, std::string("Panel/") + reset.button));
    ASSERT_TRUE(s.Shown(kDialog));
    answer.give(s);
    EXPECT_FALSE(s.Shown(kDialog));
    EXPECT_TRUE(s.Shown(kParents)) << "the answer closes only the question";
    // A wiping answer must clear the whole record, and any other answer must leave the whole of it
    // as StoreProgress wrote it.
    EXPECT_EQ(answer.wipes ? reset.wiped(s) : reset.kept(s), true);
    EXPECT_EQ(s.TextAt(Under(kParents, "Panel/Answer")), answer.wipes ? reset.answer[0] : kNote[0]);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParentsReset, ::testing::ValuesIn(kResets),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Cases, ParentsResetAnswer,
                         ::testing::Combine(::testing::ValuesIn(kResets), ::testing::ValuesIn(kAnswers)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// What the family sees afterwards: the main menu's best score, and an answer gone at the next visit.
TEST(ParentsCorner, TheMenuShowsTheWipedScoreAndTheAnswerGoesWithTheVisit) {
    ShippedScene s(11, 0, StoreProgress);
    // The 100 is pack 0's stored score, 100 + 0.
    EXPECT_EQ(s.TextAt("Canvas/MenuPanel/MainMenu/BestScore"), "Best score <b>100</b>");
    OpenCorner(s);
    s.Tap(Under(kParents, "Panel/ResetScoresButton"));
    s.Tap(Under(kDialog, "Card/SecondaryButton"));
    ASSERT_EQ(s.TextAt(Under(kParents, "Panel/Answer")), kResets[1].answer[0]);
    s.Tap(Under(kParents, "BackButton"));
    EXPECT_TRUE(s.Shown("Canvas/MenuPanel/OptionsPanel"));
    s.Tap("Canvas/MenuPanel/OptionsPanel/Panel/ParentsButton");
    EXPECT_EQ(s.TextAt(Under(kParents, "Panel/Answer")), kNote[0]);
    s.Tap(Under(kParents, "BackButton"));
    s.Tap("Canvas/MenuPanel/OptionsPanel/BackButton");
    s.Step();
    EXPECT_EQ(s.TextAt("Canvas/MenuPanel/MainMenu/BestScore"), "Best score <b>0</b>");
}

// A question already asked (by the testers' chord) is left to be answered.
TEST(ParentsCorner, AQuestionAlreadyAskedStands) {
    ShippedScene s(11, 0, StoreProgress);
    OpenCorner(s);
    // Both keys are queued before a single step, so they arrive in the same frame as a chord.
    s.world.input().QueueKeyDown(KeyFromChar('o'));
    s.world.input().QueueKeyDown(KeyFromChar('p'));
    s.Step();
    ASSERT_TRUE(s.Shown(kDialog));
    s.Tap(Under(kParents, "Panel/ResetScoresButton"));
    // The tap asked about the scores, yet the story's question still stands: the second request
    // did not replace the first.
    EXPECT_EQ(s.TextAt(Under(kDialog, "Card/Question")), "Reset the story?");
    s.Tap(Under(kDialog, "Card/PrimaryButton"));
    EXPECT_TRUE(StoryKept(s));
    // The scores are checked after the dialog has been answered, so a request held back and
    // carried out later would show up here.
    EXPECT_TRUE(ScoresKept(s));
}

}  // namespace
}  // namespace tf
