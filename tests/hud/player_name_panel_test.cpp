/*
 * Checks the panel that shows whose turn it is: its text, its colour, its backing and the effect
 * played when the name changes. Build makes a panel with a two-state animator from a prefab, and
 * each test then sets names and steps the world. A name set during the effect must leave the
 * effect running, while one set after its end starts it again. The whole suite runs with both
 * orders of the two components.
 */
#include "hud/player_name_panel.h"

#include <gtest/gtest.h>

#include "platform/animation_curve.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf {
namespace {

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr float kEffectLength = 1.0f;  // seconds

// The clip lasts one second and does not loop, so normalizedTime equals the seconds played: a step
// of 0.5 s gives 0.5.
AnimationClip Bump() {
    AnimationClip clip(kEffectLength, false);
    clip.AddTrack("", AnimatedProperty::ScaleX, AnimationCurve::Linear(0.0f, 1.0f, kEffectLength, 1.2f));
    return clip;
}

// The last argument names the state that follows, so ChangeEffect falls back to Idle when its clip
// ends. ANameAfterTheEffectEndedPlaysItFromTheStart relies on this.
void AddMachine(GameObject& root) {
    root.AddComponent<Animator>()
        .AddState("Idle", AnimationClip(0.5f, false))
        .AddState("ChangeEffect", Bump(), 1.0f, "Idle");
}

class PlayerNamePanelTest : public ::testing::TestWithParam<bool> {
protected:
    // The panel with its label and machine; the parameter puts the machine before the panel.
    PlayerNamePanel& Build() {
        const bool machineFirst = GetParam();
        // machineFirst is captured by value, so the builder kept in the prefab holds no reference
        // to a local variable.
        Prefab<PlayerNamePanel> prefab("PlayerName", [machineFirst](GameObject& root) -> PlayerNamePanel& {
            if (machineFirst) AddMachine(root);
            auto& panel = root.AddComponent<PlayerNamePanel>();
            if (!machineFirst) AddMachine(root);
            auto& label = root.world().CreateObject("Name", &root).AddComponent<Text>();
            // The text and colour differ from what the tests expect after creation, so an empty
            // white label proves that the panel reset it.
            label.text = "Authored";
            label.color = Color::Black();
            panel.playerText = &label;
            // Looked up after both branches, because the animator may have been added before or
            // after the panel.
            panel.anim = root.GetComponent<Animator>();
            panel.colors = {kRed, kBlue};
            panel.backing = &root.AddComponent<Image>();
            return panel;
        });
        return *world.Instantiate(prefab, nullptr);
    }

    World world;
};

TEST_P(PlayerNamePanelTest, CreationClearsTheNameToWhiteAndPlaysTheEffect) {
    PlayerNamePanel& panel = Build();
    EXPECT_EQ(panel.playerText->text, "");
    EXPECT_EQ(panel.playerText->color, Color::White());
    EXPECT_TRUE(panel.anim->IsInState("ChangeEffect"));
    EXPECT_FLOAT_EQ(panel.anim->normalizedTime(), 0.0f);
}

TEST_P(PlayerNamePanelTest, ANameDuringTheEffectChangesAtOnceWithoutRestartingIt) {
    PlayerNamePanel& panel = Build();
    world.Step(0.5f);
    // Confirms that the effect is half played; without this the same value after SetPlayerName
    // would prove nothing.
    ASSERT_FLOAT_EQ(panel.anim->normalizedTime(), 0.5f);

    panel.SetPlayerName("Player 2", panel.colors[1]);
    EXPECT_EQ(panel.playerText->text, "Player 2");
    EXPECT_EQ(panel.playerText->color, kBlue);
    EXPECT_TRUE(panel.anim->IsInState("ChangeEffect"));
    EXPECT_FLOAT_EQ(panel.anim->normalizedTime(), 0.5f);

    // A further quarter second must bring 0.75: the effect goes on from 0.5 and was neither
    // restarted nor stopped.
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(panel.anim->normalizedTime(), 0.75f);
}

TEST_P(PlayerNamePanelTest, ANameAfterTheEffectEndedPlaysItFromTheStart) {
    PlayerNamePanel& panel = Build();
    world.Step(kEffectLength);
    ASSERT_TRUE(panel.anim->IsInState("Idle"));

    panel.SetPlayerName("Player 1", panel.colors[0]);
    EXPECT_TRUE(panel.anim->IsInState("ChangeEffect"));
    EXPECT_FLOAT_EQ(panel.anim->normalizedTime(), 0.0f);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(panel.anim->normalizedTime(), 0.25f);
    EXPECT_EQ(panel.playerText->color, kRed);
}

TEST_P(PlayerNamePanelTest, TheBackingShowsOnlyUnderAName) {
    PlayerNamePanel& panel = Build();
    EXPECT_FALSE(panel.backing->enabled());
    panel.SetPlayerName("Player 1", panel.colors[0]);
    EXPECT_TRUE(panel.backing->enabled());
    // An empty name must hide the backing again, even though a colour is still passed.
    panel.SetPlayerName("", panel.colors[0]);
    EXPECT_FALSE(panel.backing->enabled());
}

// Bool() yields false and true, so each test runs once as PanelFirst and once as MachineFirst.
INSTANTIATE_TEST_SUITE_P(ComponentOrder, PlayerNamePanelTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "MachineFirst" : "PanelFirst"; });

}  // namespace
}  // namespace tf
