// "Time to look at a miss": each choice keeps both cards of a miss up that long, is saved, and
// comes back at the next start; the game's own half second is the default.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "data/global_datas.h"
#include "data/preference_keys.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "menus/miss_time_item_ui.h"
#include "platform/preference_store.h"
#include "platform/ui/toggle.h"
#include "support/shipped_scene.h"

namespace tf {
namespace {

using test::ShippedScene;

constexpr const char* kRow = "Canvas/MenuPanel/ParentsPanel/Panel/MissTime";

std::string ToggleOf(int choice) { return std::string(kRow) + "/Toggle" + std::to_string(choice + 1); }

// The option stands with the grown-ups' ones, reached from the options screen.
void OpenParentsCorner(ShippedScene& s) {
    s.Tap("Canvas/MenuPanel/MainMenu/OptionsButton");
    s.Tap("Canvas/MenuPanel/OptionsPanel/Panel/ParentsButton");
}

// Frames from the second card of a miss until its cards are turned back.
int FramesAMissShows(ShippedScene& s) {
    GameManager& gm = *s.gameManager;
    EXPECT_TRUE(s.WaitForTurn());
    if (!s.StartMiss().second) return -1;
    int frames = 0;
    while (gm.secondSelected && frames < 60 * 10) {
        s.Step();
        ++frames;
    }
    return frames;
}

class MissTime : public ::testing::TestWithParam<int> {};

TEST_P(MissTime, TheChosenTimeKeepsAMissUpAndIsSaved) {
    const int choice = GetParam();
    const float seconds = MissTimeItemUI::kChoices[choice];
    ShippedScene s;
    OpenParentsCorner(s);
    s.Tap(ToggleOf(choice));
    EXPECT_TRUE(s.At(ToggleOf(choice)).GetComponent<Toggle>()->isOn());
    EXPECT_FLOAT_EQ(s.world.prefs().GetFloat(prefs::kMissLookTime, prefs::kDefaultMissLookTime), seconds);
    s.Tap("Canvas/MenuPanel/ParentsPanel/BackButton");
    s.Tap("Canvas/MenuPanel/OptionsPanel/BackButton");
    s.Tap("Canvas/MenuPanel/MainMenu/Buttons/CustomGameButton");
    s.Tap("Canvas/MenuPanel/ModeOptions/PlayButton");
    const int frames = FramesAMissShows(s);
    EXPECT_GE(frames, static_cast<int>(std::floor(seconds * 60.0f)) - 1) << "not turned back before its time";
    EXPECT_LE(frames, static_cast<int>(std::ceil(seconds * 60.0f)) + 2) << "turned back once its time is up";
}

INSTANTIATE_TEST_SUITE_P(Choices, MissTime, ::testing::Values(0, 1, 2));

struct Stored {
    const char* name;
    float value;
    int shown;  // the choice the option starts on
};

void PrintTo(const Stored& c, std::ostream* os) { *os << c.name; }

class StoredMissTime : public ::testing::TestWithParam<Stored> {};

// The store is not validated on read: only one of the choices is taken, anything else is the default.
TEST_P(StoredMissTime, IsRestoredAtStartUp) {
    ShippedScene s(11, 0, [](PreferenceStore& prefs) { prefs.SetFloat(prefs::kMissLookTime, GetParam().value); });
    EXPECT_FLOAT_EQ(s.globalDatas->missLookTime, MissTimeItemUI::kChoices[GetParam().shown]);
    OpenParentsCorner(s);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.At(ToggleOf(i)).GetComponent<Toggle>()->isOn(), i == GetParam().shown) << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredMissTime, ::testing::Values(
    Stored{"Nothing", prefs::kDefaultMissLookTime, 0}, Stored{"ThreeSeconds", 3.0f, 2},
    Stored{"OneAndAHalf", 1.5f, 1}, Stored{"NotAChoice", 7.0f, 0}, Stored{"Negative", -3.0f, 0},
    Stored{"NaN", std::numeric_limits<float>::quiet_NaN(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf
