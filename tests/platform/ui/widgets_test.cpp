/*
 * Checks the state rules of Button, Slider, Toggle, ToggleGroup and Dropdown through direct calls,
 * with no canvas or screen layout. Each test makes its widgets as root objects in a fresh world,
 * adds listeners and compares what they heard with the value the widget ends up with. The common
 * rule is that a setter corrects its input first and then notifies only if the stored value
 * changed; the WithoutNotify setters change it silently. Listeners are often added after the setup
 * calls, so that the setup isn't heard.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/world.h"

namespace tf {
namespace {

class WidgetsTest : public testing::Test {
protected:
    // Puts the component on a new root object owned by the world. The reference therefore holds
    // until that object is destroyed, at the latest with the world.
    template <class T>
    T& Make(const char* name) {
        return world.CreateObject(name).AddComponent<T>();
    }

    World world;
};

// --- Button ------------------------------------------------------------------------------

TEST_F(WidgetsTest, ButtonPressesOnlyWhileInteractableAndShown) {
    Button& button = Make<Button>("Play");
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    button.Press();
    EXPECT_EQ(clicks, 1);
    button.interactable = false;
    button.Press();
    EXPECT_EQ(clicks, 1);
    button.interactable = true;
    // Hiding the object blocks the press even though interactable is true again.
    button.gameObject().SetActive(false);
    button.Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, ATapAimedAtTheButtonsObjectPressesIt) {
    Button& button = Make<Button>("Play");
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // The tap names its object, so no rect, image or canvas is needed. It waits in the queue until
    // the step delivers it.
    world.input().QueueTap(button.gameObject());
    world.Step(0.02f);
    EXPECT_EQ(clicks, 1);
}

// --- Slider ------------------------------------------------------------------------------

struct SliderCase {
    const char* label;
    float min, max;
    bool whole;
    float set;
    float expected;
};

// Rounding halves to even sends 2.5 down to 2 but 3.5 up to 4, and -2.5 to -2. A reversed range
// from 4 to 0 is treated as 0 to 4, so 9 ends at 4.
TEST_F(WidgetsTest, SliderClampsToItsRangeAndRoundsWholeNumbersHalfToEven) {
    const float inf = std::numeric_limits<float>::infinity();
    const SliderCase cases[] = {
        {"inside", 0, 1, false, 0.25f, 0.25f},
        {"below", 0, 1, false, -3.0f, 0.0f},
        {"above", 0, 1, false, 7.0f, 1.0f},
        {"minus infinity", 0, 1, false, -inf, 0.0f},
        {"whole, down", 0, 4, true, 2.4f, 2.0f},
        {"whole, up", 0, 4, true, 2.6f, 3.0f},
        {"whole, half to even below", 0, 4, true, 2.5f, 2.0f},
        {"whole, half to even above", 0, 4, true, 3.5f, 4.0f},
        {"whole, half of zero", 0, 4, true, 0.5f, 0.0f},
        {"whole, clamped first", 1, 2, true, 3.0f, 2.0f},
        {"whole, negative range", -4, -1, true, -2.5f, -2.0f},
        {"reversed range is read as its span", 4, 0, false, 9.0f, 4.0f},
    };
    for (const SliderCase& c : cases) {
        Slider& slider = Make<Slider>(c.label);
        slider.SetMinValue(c.min);
        slider.SetMaxValue(c.max);
        slider.SetWholeNumbers(c.whole);
        // Set last, because changing the limits can move the value on its own.
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.label;
    }
}

TEST_F(WidgetsTest, SliderNotifiesOnlyWhenTheValueMoves) {
    Slider& slider = Make<Slider>("Difficulty");
    slider.SetMaxValue(4.0f);
    slider.SetWholeNumbers(true);
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float value) { heard.push_back(value); });
    slider.SetValue(2.0f);
    slider.SetValue(2.0f);  // same value
    slider.SetValue(2.2f);  // rounds to the same value
    slider.SetValue(9.0f);  // clamps to 4
    slider.SetValue(4.0f);  // already 4
    // Not a number is ignored: nothing is heard and the value stays 4.
    slider.SetValue(std::nanf(""));
    EXPECT_EQ(heard, (std::vector<float>{2.0f, 4.0f}));
    EXPECT_FLOAT_EQ(slider.value(), 4.0f);
}

TEST_F(WidgetsTest, SliderSetWithoutNotifyMovesSilentlyAndTheNextSameValueStaysSilent) {
    Slider& slider = Make<Slider>("Volume");
    int heard = 0;
    slider.onValueChanged.AddListener([&](float) { ++heard; });
    slider.SetValueWithoutNotify(0.3f);
    EXPECT_FLOAT_EQ(slider.value(), 0.3f);
    // The comparison is with the stored value, not with the last one announced, so the silent 0.3
    // already counts and this call changes nothing.
    slider.SetValue(0.3f);
    EXPECT_EQ(heard, 0);
    slider.SetValue(0.5f);
    EXPECT_EQ(heard, 1);
}

TEST_F(WidgetsTest, NarrowingTheRangeMovesTheValueAndSaysSo) {
    Slider& slider = Make<Slider>("Players");
    slider.SetMaxValue(5.0f);
    slider.SetValue(5.0f);
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float value) { heard.push_back(value); });
    // The value 5 no longer fits and is pulled down to 2, which is heard although SetValue wasn't
    // called.
    slider.SetMaxValue(2.0f);
    slider.SetMinValue(1.0f);  // value 2 is still inside
    EXPECT_EQ(heard, (std::vector<float>{2.0f}));
}

TEST_F(WidgetsTest, SliderNormalizedValueMapsOntoTheRange) {
    Slider& slider = Make<Slider>("Time");
    slider.SetMinValue(1.0f);
    slider.SetMaxValue(3.0f);
    // A quarter of the way from 1 to 3 is 1 + 0.25 * 2 = 1.5. Shares above 1 are clamped, so 2.0
    // further down gives the maximum of 3.
    slider.SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(slider.value(), 1.5f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
    slider.SetNormalizedValue(2.0f);
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);
}

// --- Toggle ------------------------------------------------------------------------------

TEST_F(WidgetsTest, ToggleNotifiesOnlyOnAFlip) {
    Toggle& toggle = Make<Toggle>("Extreme");
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    toggle.SetIsOn(false);  // already off
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    // Puts the toggle back off unheard, so the next SetIsOn(false) is no flip and the last
    // SetIsOn(true) is one again.
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

TEST_F(WidgetsTest, ToggleGroupKeepsOneOnAndTellsTheOtherFirst) {
    ToggleGroup& group = Make<ToggleGroup>("Players");
    Toggle& solo = Make<Toggle>("Solo");
    Toggle& duo = Make<Toggle>("Duo");
    solo.SetIsOnWithoutNotify(true);
    solo.SetGroup(&group);
    duo.SetGroup(&group);
    std::vector<std::string> heard;
    solo.onValueChanged.AddListener([&](bool on) { heard.push_back(on ? "solo on" : "solo off"); });
    duo.onValueChanged.AddListener([&](bool on) { heard.push_back(on ? "duo on" : "duo off"); });

    duo.SetIsOn(true);
    // The toggle losing its place reports before the one taking it, so a listener that hears "on"
    // has already heard the other go off.
    EXPECT_EQ(heard, (std::vector<std::string>{"solo off", "duo on"}));
    duo.SetIsOn(false);  // the last one on stays on
    EXPECT_TRUE(duo.isOn());
    EXPECT_EQ(heard.size(), 2u);
    // Lifts the rule that kept duo on; the same call as before now succeeds and leaves the group
    // with no toggle on.
    group.allowSwitchOff = true;
    duo.SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(WidgetsTest, JoiningAGroupWhileOnTurnsTheOthersOffSilently) {
    ToggleGroup& group = Make<ToggleGroup>("Mode");
    Toggle& image = Make<Toggle>("Image");
    Toggle& word = Make<Toggle>("Word");
    image.SetIsOnWithoutNotify(true);
    word.SetIsOnWithoutNotify(true);
    int heard = 0;
    image.onValueChanged.AddListener([&](bool) { ++heard; });
    image.SetGroup(&group);
    // Both are on when they join. The newcomer stays on and the earlier member goes off without
    // telling its listeners.
    word.SetGroup(&group);
    EXPECT_FALSE(image.isOn());
    EXPECT_TRUE(word.isOn());
    EXPECT_EQ(heard, 0);
}

TEST_F(WidgetsTest, AToggleOutlivesItsRemovedGroup) {
    Toggle& toggle = Make<Toggle>("Solo");
    ToggleGroup& group = Make<ToggleGroup>("Players");
    toggle.SetGroup(&group);
    // The group goes at once, not at the end of a frame, and the toggle's link to it must read as
    // null from here on.
    world.DestroyImmediate(&group.gameObject());
    EXPECT_EQ(toggle.group(), nullptr);
    toggle.SetIsOn(true);
    // In a living group the last toggle on would refuse this. With the group gone, nothing holds
    // it on.
    toggle.SetIsOn(false);
    EXPECT_FALSE(toggle.isOn());
}

// --- Dropdown ----------------------------------------------------------------------------

class DropdownTest : public WidgetsTest {
protected:
    void SetUp() override {
        dropdown.captionText = Weak<Text>(&caption);
        dropdown.AddOptions({"English", "Français", "Español"});
        dropdown.onValueChanged.AddListener([this](int index) { heard.push_back(index); });
    }

    Text& caption = Make<Text>("Caption");
    Dropdown& dropdown = Make<Dropdown>("Language");
    std::vector<int> heard;
};

TEST_F(DropdownTest, ValueIsClampedToTheEntriesAndNotifiesOnlyOnChange) {
    dropdown.SetValue(1);
    dropdown.SetValue(1);
    // SetValue clamps an index outside the list, whereas Choose with such an index leaves the
    // value alone.
    dropdown.SetValue(7);   // clamps to 2
    dropdown.SetValue(-3);  // clamps to 0
    dropdown.SetValue(0);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 0}));
}

TEST_F(DropdownTest, CaptionShowsTheChosenEntryAlsoWhenSetSilently) {
    EXPECT_EQ(caption.text, "English");
    dropdown.SetValueWithoutNotify(2);
    EXPECT_EQ(caption.text, "Español");
    EXPECT_EQ(dropdown.shownText(), "Español");
    EXPECT_TRUE(heard.empty());
}

TEST_F(DropdownTest, RefreshShownValueAfterEditingTheEntries) {
    dropdown.SetValueWithoutNotify(2);
    dropdown.options.pop_back();
    // The entries were edited directly, so the dropdown has to be told. Index 2 no longer exists
    // with two entries left, and the value falls to 1 without a notification.
    dropdown.RefreshShownValue();
    EXPECT_EQ(dropdown.value(), 1);
    EXPECT_EQ(caption.text, "Français");
    dropdown.ClearOptions();
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(caption.text, "");
    EXPECT_TRUE(heard.empty());
}

TEST_F(DropdownTest, ChooseClosesTheListAndPicksTheEntry) {
    dropdown.Show();
    EXPECT_TRUE(dropdown.IsExpanded());
    dropdown.Choose(2);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(heard, (std::vector<int>{2}));
    dropdown.Show();
    // The list has to be opened again first, since the earlier choice closed it.
    dropdown.Choose(9);  // outside: only closes
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.value(), 2);
}

TEST_F(DropdownTest, OnlyAShownInteractableDropdownOpens) {
    dropdown.interactable = false;
    dropdown.Show();
    EXPECT_FALSE(dropdown.IsExpanded());
    dropdown.interactable = true;
    dropdown.Show();
    // The list was opened just before, so this checks that hiding closes it, not merely that a
    // hidden dropdown refuses to open.
    dropdown.gameObject().SetActive(false);  // hiding closes the list
    EXPECT_FALSE(dropdown.IsExpanded());
}

TEST_F(DropdownTest, OpeningOneListClosesAnother) {
    Dropdown& other = Make<Dropdown>("Words");
    other.AddOptions({"a", "b"});
    dropdown.Show();
    // The two dropdowns are separate root objects, yet opening the second closes the first.
    other.Show();
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_TRUE(other.IsExpanded());
}

}  // namespace
}  // namespace tf
