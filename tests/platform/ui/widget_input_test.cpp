/*
 * Checks which widget a tap reaches when rects overlap, nest, hide, clip or scale. Tap hands a
 * screen point to DeliverTapToWidgets, whose result says whether the interface took the tap, and
 * the buttons made by MakeButton write their names into clicks. Tests read both, because a tap can
 * be taken without any button being pressed. Toggles, sliders and dropdowns are tapped through the
 * same path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/widget_input.h"
#include "platform/ui/widget_scene.h"

namespace tf {
namespace {

// A 540x960 screen (one pixel per canvas unit) with a menu panel and buttons on it.
class WidgetInputTest : public testing::Test {
protected:
    // Gives the button an Image as the graphic that a tap can hit; disabling that Image lets taps
    // fall through to what lies beneath. The listener copies the name, so it doesn't depend on the
    // caller's string.
    Button& MakeButton(const std::string& name, GameObject* parent, glm::vec2 lowerLeft, glm::vec2 size) {
        RectTransform& rect = scene.Rect(name, parent, lowerLeft, size);
        rect.gameObject().AddComponent<Image>();
        Button& button = rect.gameObject().AddComponent<Button>();
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    bool Tap(glm::vec2 point) { return DeliverTapToWidgets(world, point); }

    // Declared before the world, so it is destroyed after the buttons whose listeners write to it.
    std::vector<std::string> clicks;
    World world;
    test::WidgetScene scene{world};
};

TEST_F(WidgetInputTest, APointOnNoWidgetGoesOnToTheScene) {
    MakeButton("Play", nullptr, {100, 100}, {200, 80});
    EXPECT_FALSE(Tap({50, 50}));
    // One unit beyond the right edge, which lies at 100 + 200 = 300.
    EXPECT_FALSE(Tap({301, 100}));
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(Tap({300, 180}));  // the corner is inside
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(WidgetInputTest, TheTopMostWidgetTakesTheTap) {
    MakeButton("Back", nullptr, {0, 0}, {300, 300});
    Button& front = MakeButton("Front", nullptr, {100, 100}, {300, 300});
    // (150, 150) lies in both buttons, as they overlap from 100 to 300 on each axis. Only their
    // order among the siblings decides.
    EXPECT_TRUE(Tap({150, 150}));  // a later sibling lies over an earlier one
    front.gameObject().SetAsFirstSibling();
    EXPECT_TRUE(Tap({150, 150}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back"}));
}

TEST_F(WidgetInputTest, AChildLiesOverItsParentAndItsLabelPassesTheTapUp) {
    Button& panel = MakeButton("Panel", nullptr, {0, 0}, {400, 400});
    MakeButton("Inner", &panel.gameObject(), {50, 50}, {100, 100});
    RectTransform& label = scene.Rect("Label", &panel.gameObject(), {300, 300}, {50, 50});
    label.gameObject().AddComponent<Text>().text = "Go";
    Tap({60, 60});
    Tap({310, 310});  // the label has no widget of its own: its parent button takes it
    EXPECT_EQ(clicks, (std::vector<std::string>{"Inner", "Panel"}));
}

TEST_F(WidgetInputTest, AHigherCanvasSortingOrderWins) {
    // A second root with its own canvas, so the two buttons aren't siblings and the sorting order
    // has to settle which one is on top.
    GameObject& popupRoot = world.CreateObject("Popup");
    popupRoot.AddComponent<RectTransform>();
    popupRoot.AddComponent<Canvas>().sortingOrder = 5;
    MakeButton("Popup", &popupRoot, {0, 0}, {200, 200});
    MakeButton("Menu", nullptr, {0, 0}, {200, 200});  // later in the scene, lower order
    Tap({10, 10});
    // Below the order of the scene's canvas, which now wins the same point.
    popupRoot.GetComponent<Canvas>()->sortingOrder = -1;
    Tap({10, 10});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Popup", "Menu"}));
}

TEST_F(WidgetInputTest, HiddenObjectsAndDisabledGraphicsAreNotHit) {
    MakeButton("Back", nullptr, {0, 0}, {300, 300});
    Button& front = MakeButton("Front", nullptr, {0, 0}, {300, 300});
    front.gameObject().SetActive(false);
    Tap({10, 10});
    // Each way of hiding is undone before the next is tried, so each of the three taps passes
    // through for one reason alone.
    front.gameObject().SetActive(true);
    front.gameObject().GetComponent<Image>()->SetEnabled(false);
    Tap({10, 10});
    front.gameObject().GetComponent<Image>()->SetEnabled(true);
    front.gameObject().GetComponent<Image>()->raycastTarget = false;
    Tap({10, 10});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back", "Back", "Back"}));
}

TEST_F(WidgetInputTest, ANonInteractableWidgetIgnoresTheTapButKeepsItFromWhatLiesBeneath) {
    MakeButton("Back", nullptr, {0, 0}, {300, 300});
    Button& locked = MakeButton("Locked", nullptr, {0, 0}, {300, 300});
    locked.interactable = false;
    // The locked button counts as hit, so the result is true, yet neither its own listener nor the
    // one behind it runs.
    EXPECT_TRUE(Tap({10, 10}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(WidgetInputTest, ABlockingImageSwallowsTheTap) {
    MakeButton("Play", nullptr, {0, 0}, {300, 300});
    // An Image with no widget on it or above it, covering the whole screen.
    RectTransform& veil = scene.Rect("Veil", nullptr, {0, 0}, {540, 960});
    Image& image = veil.gameObject().AddComponent<Image>();
    EXPECT_TRUE(Tap({10, 10}));
    EXPECT_TRUE(clicks.empty());
    image.raycastTarget = false;  // a decoration lets taps through
    EXPECT_TRUE(Tap({10, 10}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    clicks.clear();
    // Only the veil lies here, and since it is no longer a raycast target the tap is left for the
    // scene.
    EXPECT_FALSE(Tap({500, 900}));
}

TEST_F(WidgetInputTest, AMaskClipsTheTapsOfItsDescendants) {
    RectTransform& viewport = scene.Rect("Viewport", nullptr, {0, 0}, {200, 200});
    viewport.gameObject().AddComponent<RectMask>();
    // The entry spans y 150 to 250 and the mask ends at 200. A tap at 190 is inside both, while
    // one at 230 is on the entry but clipped away.
    MakeButton("Entry", &viewport.gameObject(), {0, 150}, {200, 100});  // half outside
    EXPECT_TRUE(Tap({10, 190}));
    EXPECT_FALSE(Tap({10, 230}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Entry"}));
}

TEST_F(WidgetInputTest, TapsFollowTheCanvasScale) {
    // Twice the width and height of the starting screen, so a canvas unit covers two pixels. The
    // button at 100 to 200 units then spans pixels 200 to 400, and pixel 150 is only unit 75.
    world.service<ScreenSize>() = ScreenSize{1080, 1920};
    MakeButton("Play", nullptr, {100, 100}, {100, 100});
    EXPECT_FALSE(Tap({150, 150}));  // canvas units, not pixels
    EXPECT_TRUE(Tap({300, 300}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(WidgetInputTest, AToggleFlipsAndASliderTakesTheValueUnderThePoint) {
    RectTransform& toggleRect = scene.Rect("Toggle", nullptr, {0, 0}, {50, 50});
    toggleRect.gameObject().AddComponent<Image>();
    Toggle& toggle = toggleRect.gameObject().AddComponent<Toggle>();
    RectTransform& sliderRect = scene.Rect("Slider", nullptr, {100, 0}, {400, 40});
    sliderRect.gameObject().AddComponent<Image>();
    Slider& slider = sliderRect.gameObject().AddComponent<Slider>();
    slider.SetMaxValue(4.0f);
    slider.SetWholeNumbers(true);
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float value) { heard.push_back(value); });

    Tap({10, 10});
    EXPECT_TRUE(toggle.isOn());
    Tap({10, 10});
    EXPECT_FALSE(toggle.isOn());
    // x = 340 is 240 of the slider's 400 units, a share of 0.6, which on the range 0 to 4 gives
    // 2.4.
    Tap({100 + 0.6f * 400, 20});  // 2.4 rounds to 2
    Tap({500, 20});
    EXPECT_EQ(heard, (std::vector<float>{2.0f, 4.0f}));
    // The right end now stands for the minimum, so the point that gave 4 gives 0.
    slider.direction = Slider::Direction::RightToLeft;
    Tap({500, 20});
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
}

TEST_F(WidgetInputTest, ADropdownOpensThenChoosesTheEntryUnderTheNextTap) {
    RectTransform& rect = scene.Rect("Language", nullptr, {100, 600}, {200, 50});
    rect.gameObject().AddComponent<Image>();
    Dropdown& dropdown = rect.gameObject().AddComponent<Dropdown>();
    dropdown.AddOptions({"English", "Français", "Español"});
    MakeButton("Under", nullptr, {100, 450}, {200, 100});  // lies where the list opens
    std::vector<int> heard;
    dropdown.onValueChanged.AddListener([&](int index) { heard.push_back(index); });

    EXPECT_TRUE(Tap({150, 620}));
    EXPECT_TRUE(dropdown.IsExpanded());
    // Entries hang below the box in steps of its height of 50: entry 0 starts at y 550, entry 1 at
    // 500 and entry 2 at 450.
    EXPECT_EQ(dropdown.ItemScreenRect(1), (Rect{100, 500, 200, 50}));
    EXPECT_TRUE(Tap({150, 520}));  // the second entry, over the button
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(heard, (std::vector<int>{1}));
    EXPECT_TRUE(clicks.empty());

    Tap({150, 620});
    // While the list is open it takes a tap anywhere, so the result is true even though no widget
    // lies at this point.
    EXPECT_TRUE(Tap({400, 100}));  // elsewhere: closes, takes nothing else
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(WidgetInputTest, ADropdownNearTheBottomOpensUpwards) {
    RectTransform& rect = scene.Rect("Language", nullptr, {0, 40}, {200, 50});
    Dropdown& dropdown = rect.gameObject().AddComponent<Dropdown>();
    dropdown.AddOptions({"a", "b"});
    // Two entries need 100 units and only 40 lie below the box. The list therefore starts at the
    // box's top edge, 40 + 50 = 90, with entry 0 nearest to the box.
    EXPECT_EQ(dropdown.ItemScreenRect(0), (Rect{0, 90, 200, 50}));
    EXPECT_EQ(dropdown.ItemScreenRect(1), (Rect{0, 140, 200, 50}));
}

TEST_F(WidgetInputTest, AListenerMayRemoveTheWidgetsTreeWhileTheTapIsDelivered) {
    Button& close = MakeButton("Close", nullptr, {0, 0}, {100, 100});
    // The button and its listeners are destroyed while the click is still being delivered, so
    // delivery mustn't touch the widget afterwards and must still report the tap as taken.
    close.onClick.AddListener([&] { world.DestroyImmediate(&close.gameObject()); });
    EXPECT_TRUE(Tap({10, 10}));
    EXPECT_EQ(world.Find("Canvas/Close"), nullptr);
    EXPECT_FALSE(Tap({10, 10}));
}

}  // namespace
}  // namespace tf
