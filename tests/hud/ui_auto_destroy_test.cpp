/*
 * Checks that an object carrying the component is destroyed two seconds after the first frame in
 * which it is shown. Spawn makes it from a prefab, visible or hidden, and a weak handle tells
 * whether it still exists. The tests step the world around the limit, disturb the object in
 * between or delay its first showing.
 */
#include "hud/ui_auto_destroy.h"

#include <cstddef>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/world.h"

namespace tf {
namespace {

class UIAutoDestroyTest : public ::testing::Test {
protected:
    GameObject& Spawn(bool shown = true) {
        // shown is captured by value and applied inside the builder, so a hidden copy is already
        // hidden before its first frame.
        Prefab<GameObject> prefab("CardName", [shown](GameObject& root) -> GameObject& {
            root.AddComponent<UIAutoDestroy>();
            root.world().CreateObject("Label", &root);
            root.SetActive(shown);
            return root;
        });
        return *world.Instantiate(prefab, nullptr);
    }

    World world;
};

TEST_F(UIAutoDestroyTest, RemovalComesTwoSecondsAfterTheFirstFrameNotAfterCreation) {
    Weak<GameObject> effect(&Spawn());
    world.Step(0.5f);  // first frame, at 0.5 s
    world.Step(1.5f);
    EXPECT_TRUE(effect) << "2 s after creation";
    world.Step(0.4f);
    EXPECT_TRUE(effect) << "1.9 s after the first frame";
    world.Step(0.1f);
    EXPECT_FALSE(effect) << "2 s after the first frame";
}

// Each change is made after the first frame, when the two seconds are already running: hiding,
// disabling the component, hiding and showing again, and moving to another parent.
TEST_F(UIAutoDestroyTest, NothingThatHappensInBetweenCancelsTheRemoval) {
    const std::vector<std::function<void(GameObject&)>> meanwhile = {
        [](GameObject& object) { object.SetActive(false); },
        [](GameObject& object) { object.GetComponent<UIAutoDestroy>()->SetEnabled(false); },
        [](GameObject& object) {
            object.SetActive(false);
            object.SetActive(true);
        },
        [this](GameObject& object) { object.SetParent(&world.CreateObject("OtherCanvas")); },
    };
    for (std::size_t i = 0; i < meanwhile.size(); ++i) {
        Weak<GameObject> effect(&Spawn());
        world.Step(0.5f);
        // The handle is dereferenced next, so an early removal has to stop the test here.
        ASSERT_TRUE(effect) << i << ": removed before its time";
        meanwhile[i](*effect);
        world.Step(1.0f);
        EXPECT_TRUE(effect) << i;
        world.Step(1.0f);
        EXPECT_FALSE(effect) << i;
    }
}

TEST_F(UIAutoDestroyTest, ACopyCreatedHiddenCountsFromTheFirstFrameItIsShown) {
    Weak<GameObject> effect(&Spawn(false));
    // Longer than the two seconds, so a count that ran while hidden would have removed the object
    // by now.
    world.Step(3.0f);
    ASSERT_TRUE(effect) << "removed while hidden";
    effect->SetActive(true);
    world.Step(0.5f);  // its first frame
    world.Step(1.9f);
    EXPECT_TRUE(effect);
    world.Step(0.1f);
    EXPECT_FALSE(effect);
}

}  // namespace
}  // namespace tf
