// A story level lost to its move limit and an extreme game lost at its first miss still end as
// a quit does, but the player first reads why and may try the same match again or go back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/global_datas.h"
#include "data/preference_keys.h"
#include "match/game_manager.h"
#include "menus/confirm_dialog.h"
#include "platform/input.h"
#include "platform/preference_store.h"
#include "progression/story_button_item_ui.h"
#include "progression/story_manager.h"
#include "support/shipped_scene.h"

namespace tf {
namespace {

using test::ShippedScene;

constexpr const char* kDialog = "Canvas/ConfirmDialog";

// A new kind of loss needs only a row in kLost. Its `start` must leave a match begun, and `misses`
// must be the exact count that ends it, since Lose plays no miss beyond that number.
struct LostMatch {
    const char* name;
    std::function<void(ShippedScene&)> start;  // from the main menu
    int misses;  // the misses that lose it
    const char* menu;                           // the screen the match returns to
};

// GoogleTest finds this overload by argument lookup and prints the case's name in failures;
// without it, it would dump the struct's raw bytes.
void PrintTo(const LostMatch& c, std::ostream* os) { *os << c.name; }

// The story row has to stay first: the last test of this file starts kLost[0] and counts on one
// miss not being enough to lose it.
const LostMatch kLost[] = {
    {"StoryLevelPastItsLimit",
     [](ShippedScene& s) {
         s.Tap("Canvas/MenuPanel/MainMenu/Buttons/StoryButton");
         s.TapObject(s.world.FindObjectsOfType<StoryButtonItemUI>().front()->gameObject());
     },
     3, "Canvas/MenuPanel/StoryPanel"},  // the limit counts the misses before this one
    {"ExtremeCustomGame",
     [](ShippedScene& s) {
         s.Tap("Canvas/MenuPanel/MainMenu/Buttons/CustomGameButton");
         s.Tap("Canvas/MenuPanel/ModeOptions/Rows/ExtremeMode/Toggle");
         s.Tap("Canvas/MenuPanel/ModeOptions/PlayButton");
     },
     1, "Canvas/MenuPanel/ModeOptions"},
};

// Adds no frames of its own after the last miss, so the callers' checks see the scene just as
// PlayMiss leaves it.
void Lose(ShippedScene& s, const LostMatch& lost) {
    lost.start(s);
    for (int i = 0; i < lost.misses; ++i) s.PlayMiss();
}

class OutOfTries : public ::testing::TestWithParam<LostMatch> {};

TEST_P(OutOfTries, SaysSoOverTheMenuInEachLanguageAndWinsNothing) {
    // Indexed by the locale number given to ShippedScene, so the order must stay English, French,
    // Spanish. The French text has a no-break space before its mark; a plain space would not
    // compare equal.
    const char* const heading[] = {"No tries left!", "Tu n'as plus d'essais\u00a0!", "¡No te quedan intentos!"};
    for (int locale = 0; locale < 3; ++locale) {
        // A new scene for each language, so that no pass starts from the match lost in the one
        // before.
        ShippedScene s(11, locale);
        Lose(s, GetParam());
        EXPECT_FALSE(s.gameManager->gameStarted) << "the match ended as designed";
        EXPECT_TRUE(s.Shown(GetParam().menu));
        // Fatal, because the question read next lies inside this dialog; a failure also ends the
        // loop over the languages.
        ASSERT_TRUE(s.Shown(kDialog));
        EXPECT_EQ(s.TextAt(std::string(kDialog) + "/Card/Question"), heading[locale]);
        EXPECT_EQ(s.storyManager->currentLevelID, 0) << "nothing won";
        EXPECT_EQ(s.storyManager->GetStars(0), 0);
        // Stricter than the level check above: a reset or save that wrote 0 would leave the level
        // at 0, yet the key would then exist.
        EXPECT_FALSE(s.world.prefs().HasKey(prefs::kLevelID)) << "nothing stored";
    }
}

TEST_P(OutOfTries, TryAgainPlaysTheSameMatchAgain) {
    ShippedScene s;
    Lose(s, GetParam());
    // Read after the loss and before the tap, while the manager still holds the lost match's
    // settings, so they can be compared with those of the retry.
    const E_GAME_TYPE type = s.gameManager->e_GAME_TYPE;
    const bool extreme = s.globalDatas->noErrorMode;
    s.Tap(std::string(kDialog) + "/Card/PrimaryButton");
    EXPECT_FALSE(s.Shown(kDialog));
    ASSERT_TRUE(s.WaitForTurn());
    EXPECT_EQ(s.gameManager->e_GAME_TYPE, type);
    // Holds for both rows: the story row plays level 0, and the custom game is expected to leave
    // this at 0 too.
    EXPECT_EQ(s.gameManager->levelIDCurrentlyPlayed, 0);
    EXPECT_EQ(s.globalDatas->noErrorMode, extreme);
    EXPECT_FALSE(s.Shown(GetParam().menu));
}

TEST_P(OutOfTries, BackAndEscapeLeaveTheMenuAsTheMatchLeftIt) {
    // Each way out gets its own lost match, since the first answer already closes the dialog.
    for (const bool escape : {false, true}) {
        ShippedScene s;
        Lose(s, GetParam());
        if (escape) {
            s.world.input().QueueKeyDown(Key::Escape);
            s.Step(2);
        } else {
            s.Tap(std::string(kDialog) + "/Card/SecondaryButton");
        }
        EXPECT_FALSE(s.Shown(kDialog)) << escape;
        EXPECT_TRUE(s.Shown(GetParam().menu)) << escape;
        EXPECT_FALSE(s.gameManager->gameStarted) << escape;
    }
}

// The generated names become part of the test names, which must be unique and hold only letters,
// digits and underscores; hence the names in kLost without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, OutOfTries, ::testing::ValuesIn(kLost),
                         [](const auto& info) { return std::string(info.param.name); });

// An ordinary quit asks nothing afterwards.
TEST(OutOfTriesOnly, AQuitOrAMissWithinTheLimitAsksNothing) {
    ShippedScene s;
    kLost[0].start(s);
    // One of the three misses that would lose this level, so the match is still running when
    // QuitMatch ends it.
    s.PlayMiss();
    EXPECT_TRUE(s.gameManager->gameStarted);
    EXPECT_FALSE(s.Shown(kDialog));
    s.QuitMatch();
    EXPECT_FALSE(s.Shown(kDialog));
}

}  // namespace
}  // namespace tf
