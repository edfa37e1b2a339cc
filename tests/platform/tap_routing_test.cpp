/*
 * Checks who receives a tap when a widget and an object in the world could both claim it, and when
 * a press and release count as a tap at all. The fixture's button and card write to one shared
 * journal. Input is queued first and takes effect when the world is stepped, after which the
 * journal shows who was clicked.
 */
#include "platform/tap_routing.h"

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/recorder.h"
#include "ui/widget_scene.h"

namespace tf {
namespace {

// A card on the board straight ahead of the camera, and a button over the lower half of the screen.
class TapRoutingTest : public ::testing::Test {
protected:
    TapRoutingTest() {
        GameObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.tag = "MainCamera";
        cameraObject.AddComponent<Camera>();
        GameObject& card = world.CreateObject("Card");
        card.transform().localPosition = {0.0f, 0.0f, 5.0f};
        card.AddComponent<BoxCollider>();
        card.AddComponent<test::Recorder>(journal, "card");

        // Covers y from 0 to 480, so a tap at 470 hits the button and one at 490 passes above it
        // while still meeting the card.
        RectTransform& rect = widgets.Rect("Quit", nullptr, {0.0f, 0.0f}, {540.0f, 480.0f});
        rect.gameObject().AddComponent<Image>();
        rect.gameObject().AddComponent<Button>().onClick.AddListener([this] { journal.push_back("button"); });
        InstallTapRouting(world);
        // One step lets the new objects settle before any input; clearing the journal afterwards
        // keeps entries from set-up out of the tests.
        world.Step(1.0f / 60.0f);
        journal.clear();
    }

    // Sends one tap through a full step and returns just the click entries, in the order they
    // happened. Other recorded events are dropped, and the journal is emptied so that calls do not
    // affect each other.
    std::vector<std::string> Tap(glm::vec2 point) {
        world.input().QueueTap(point);
        world.Step(1.0f / 60.0f);
        std::vector<std::string> taps;
        for (const std::string& entry : journal) {
            if (entry == "button" || entry == "card.OnPointerClick") taps.push_back(entry);
        }
        journal.clear();
        return taps;
    }

    // Declared before the world so that it is destroyed after it: the card's recorder and the
    // button's listener write here.
    std::vector<std::string> journal;
    World world;
    test::WidgetScene widgets{world};
};

TEST_F(TapRoutingTest, AWidgetTakesTheTapBeforeTheBoard) {
    EXPECT_EQ(Tap({270.0f, 470.0f}), std::vector<std::string>{"button"});  // button over the card
    EXPECT_EQ(Tap({270.0f, 490.0f}), std::vector<std::string>{"card.OnPointerClick"});  // above the button
    EXPECT_TRUE(Tap({270.0f, 950.0f}).empty());  // neither widget nor card
}

TEST_F(TapRoutingTest, AHiddenWidgetLetsTheTapThrough) {
    // The same point went to the button in the test above; once inactive, the button must not
    // block what lies behind it.
    world.Find("Canvas/Quit")->SetActive(false);
    EXPECT_EQ(Tap({270.0f, 470.0f}), std::vector<std::string>{"card.OnPointerClick"});
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

TEST_F(TapRoutingTest, APressAndReleaseCloseTogetherIsATapAndAFartherOneIsADrag) {
    struct Case {
        glm::vec2 down, up;
        bool taps;
    };
    // All presses start at y = 490, above the button. Moving by (10, 10), about 14 px, is still a
    // tap, while 110 px upward is a drag.
    for (const Case& c : {Case{{270, 490}, {270, 490}, true}, Case{{270, 490}, {280, 500}, true},
                          Case{{270, 490}, {270, 600}, false}}) {
        world.input().PointerDown(c.down);
        world.input().PointerUp(c.up);
        world.Step(1.0f / 60.0f);
        // Exactly one click is required, so a tap delivered twice would fail as well.
        const bool tapped = std::count(journal.begin(), journal.end(), "card.OnPointerClick") == 1;
        EXPECT_EQ(tapped, c.taps) << "from " << c.down.y << " to " << c.up.y;
        journal.clear();
    }
    world.input().PointerUp({270, 490});  // a release without a press is no tap
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "card.OnPointerClick"), 0);
}

}  // namespace
}  // namespace tf
