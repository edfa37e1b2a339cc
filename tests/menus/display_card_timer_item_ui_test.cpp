/*
 * Checks the row that sets how long cards are shown at the beginning. A slider move stores the
 * time at once, rounded to a tenth, but leaves the text to a routine that runs one frame later; a
 * further move replaces a routine still waiting, and hiding or removing the row ends it. Showing
 * the row, by contrast, writes the text immediately. Tests therefore read the setting straight
 * after a move and the text after a step.
 */
#include "menus/display_card_timer_item_ui.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "menus/option_rows_scene.h"

namespace tf {
namespace {

const std::string kNothing = "Cards are not shown";

// The number appears in its shortest form, so three seconds read as 3 and not 3.0.
std::string Shown(const std::string& value) { return "Cards shown for <b>" + value + "</b> s"; }

class DisplayCardTimerItemUITest : public ::testing::Test {
protected:
    DisplayCardTimerItemUITest() {
        GameObject& object = scene.Row("DisplayTime");
        descText = &scene.Label(object);
        slider = &scene.SliderOf(object);
        DisplayCardTimerItemUI::ConfigureSlider(*slider);
        row = &object.AddComponent<DisplayCardTimerItemUI>();
        row->descText = descText;
        row->slider = slider;
        // Two entries: one with a place for the number, and one used instead when the time is
        // zero.
        row->localString = {"menus", "display_time"};
        row->nothingString = {"menus", "no_display"};
    }

    test::OptionRowsScene scene;
    DisplayCardTimerItemUI* row = nullptr;
    Text* descText = nullptr;
    Slider* slider = nullptr;
};

TEST_F(DisplayCardTimerItemUITest, SliderPositionsStoreTenthsAndTheTextFollowsOneFrameLater) {
    struct Case {
        float position;
        float stored;
        std::string text;
    };
    const Case cases[] = {
        {0.05f, 0.0f, kNothing},      {0.15f, 0.2f, Shown("0.2")}, {0.25f, 0.2f, Shown("0.2")},
        {0.35f, 0.4f, Shown("0.4")},  {1.25f, 1.2f, Shown("1.2")}, {2.5f, 2.5f, Shown("2.5")},
        {3.0f, 3.0f, Shown("3")},     {0.0f, 0.0f, kNothing},      {9.0f, 5.0f, Shown("5")},
    };
    scene.Show();
    // Lets the refresh left by the showing finish, so that each case starts with none waiting.
    scene.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        const std::string before = descText->text;
        slider->SetValue(c.position);
        EXPECT_FLOAT_EQ(scene.datas->displayTimeAtBegin, c.stored);
        // The setting has already changed here while the text still shows the previous case.
        EXPECT_EQ(descText->text, before);
        scene.Step();
        EXPECT_EQ(descText->text, c.text);
        EXPECT_FALSE(row->routine.IsRunning());
    }
}

TEST_F(DisplayCardTimerItemUITest, RoundingHalvesGoToTheEvenTenth) {
    struct Case {
        float value;
        float rounded;
    };
    // 0.25 is 2.5 tenths and goes down to 2, while 0.35 is 3.5 tenths and goes up to 4. Off the
    // half the nearest tenth wins: 2.04 gives 2.0 and 2.06 gives 2.1.
    const Case cases[] = {{0.05f, 0.0f}, {0.15f, 0.2f}, {0.25f, 0.2f}, {0.35f, 0.4f}, {0.45f, 0.4f},
                          {1.25f, 1.2f}, {2.04f, 2.0f}, {2.06f, 2.1f}, {-0.04f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_FLOAT_EQ(DisplayCardTimerItemUI::RoundToTenth(c.value), c.rounded);
    }
}

TEST_F(DisplayCardTimerItemUITest, ShowingAZeroTimeReadsTheValueForOneFrameThenNothing) {
    scene.datas->displayTimeAtBegin = 0.0f;
    scene.Show();
    // The showing writes the number whatever it is; the wording for zero comes only with the
    // refresh a frame later.
    EXPECT_EQ(descText->text, Shown("0"));
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    scene.Step();
    EXPECT_EQ(descText->text, kNothing);
}

TEST_F(DisplayCardTimerItemUITest, ShowingReadsTheStoredTimeIntoSliderAndText) {
    scene.datas->displayTimeAtBegin = 1.25f;  // as a level might hold it: the row keeps tenths
    scene.Show();
    // The slider keeps 1.25, but its move runs the listener, which stores the rounded 1.2 that the
    // text then shows.
    EXPECT_FLOAT_EQ(slider->value(), 1.25f);
    EXPECT_FLOAT_EQ(scene.datas->displayTimeAtBegin, 1.2f);
    EXPECT_EQ(descText->text, Shown("1.2"));
    scene.Step();
    EXPECT_EQ(descText->text, Shown("1.2"));
}

TEST_F(DisplayCardTimerItemUITest, SeveralMovesInOneFrameLeaveOnePendingRefreshWithTheLastValue) {
    scene.Show();
    scene.Step();
    slider->SetValue(2.0f);
    // A copy of the handle, as the next move puts a new routine in the row's field.
    const RoutineHandle first = row->routine;
    slider->SetValue(0.0f);
    const RoutineHandle second = row->routine;
    slider->SetValue(4.0f);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FALSE(second.IsRunning());
    EXPECT_TRUE(row->routine.IsRunning());
    scene.Step();
    EXPECT_EQ(descText->text, Shown("4"));
    EXPECT_FALSE(row->routine.IsRunning());
    // Further frames would reveal an older refresh that still ran and put back its own value.
    scene.Step(3);
    EXPECT_EQ(descText->text, Shown("4"));
}

TEST_F(DisplayCardTimerItemUITest, HidingEndsAPendingRefreshAndStopsListening) {
    scene.Show();
    scene.Step();
    // Stores zero at once and leaves the text waiting. Hiding cancels that refresh, so the text
    // stays at the 1 from the showing.
    slider->SetValue(0.0f);
    scene.Hide();
    scene.Step(2);
    EXPECT_EQ(descText->text, Shown("1"));
    EXPECT_FALSE(row->routine.IsRunning());
    slider->SetValue(3.0f);
    // Still the zero stored before hiding, not the 3 the slider was moved to since.
    EXPECT_FLOAT_EQ(scene.datas->displayTimeAtBegin, 0.0f);
    EXPECT_EQ(slider->onValueChanged.listenerCount(), 0u);
}

TEST_F(DisplayCardTimerItemUITest, RemovingTheRowWithARefreshPendingEndsTheRefresh) {
    scene.Show();
    slider->SetValue(2.0f);
    // Kept outside the row, so that it can still be asked once the row is gone.
    const RoutineHandle pending = row->routine;
    scene.world.Destroy(&row->gameObject());
    scene.Step(2);
    EXPECT_FALSE(pending.IsRunning());
}

TEST_F(DisplayCardTimerItemUITest, ALanguageChangeWaitsForTheNextChangeOrShowing) {
    scene.Show();
    scene.Step();
    scene.world.localization().SelectLocale(test::kFrench);
    scene.Step(2);
    EXPECT_EQ(descText->text, Shown("1"));
    // Moving to zero also checks that the wording without a number is taken from the new language.
    slider->SetValue(0.0f);
    scene.Step();
    EXPECT_EQ(descText->text, "Cartes non montrées");
    scene.Hide();
    scene.datas->displayTimeAtBegin = 2.5f;
    scene.Show();
    EXPECT_EQ(descText->text, "Cartes montrées <b>2.5</b> s");
}

TEST_F(DisplayCardTimerItemUITest, UpdateLocalShowsTheGivenText) {
    scene.Show();
    row->UpdateLocal("Anything");
    EXPECT_EQ(descText->text, "Anything");
}

TEST_F(DisplayCardTimerItemUITest, ANumberThatIsNotOneIsIgnored) {
    scene.Show();
    // Passed straight to the row, past the slider. Rounding cannot make a time out of it, so the 1
    // second already stored must remain.
    row->SetCurrentDisplayCardTimer(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(scene.datas->displayTimeAtBegin, 1.0f);
}

}  // namespace
}  // namespace tf
