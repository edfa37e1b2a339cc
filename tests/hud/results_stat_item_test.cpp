/*
 * Checks a results line that holds at 0 for a moment and then counts up to its value along an
 * easing curve. The fixture builds a line with its title and value labels and advances it in
 * frames of 0.05 s. Inflate sets the title and starts the routine, a second Inflate starts it
 * over, and hiding the object ends it with the number left as it was.
 */
#include "hud/stat_item_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf {
namespace {

TEST(EaseOutCircularTest, RisesFastThenFlattens) {
    EXPECT_FLOAT_EQ(EaseOutCircular(0.0f, 100.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(EaseOutCircular(0.0f, 100.0f, 1.0f), 100.0f);
    EXPECT_NEAR(EaseOutCircular(0.0f, 100.0f, 0.5f), 86.6025f, 1e-3f);
    // The second argument is the end value and not the distance: 10 + (20 - 10) × 0.866025 =
    // 18.66025, where 0.866025 is the square root of 0.75.
    EXPECT_NEAR(EaseOutCircular(10.0f, 20.0f, 0.5f), 18.66025f, 1e-4f);
}

class StatItemTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.05f;

    StatItemTest() {
        GameObject& object = world.CreateObject("StatItem");
        line = &object.AddComponent<StatItemUI>();
        line->title = &world.CreateObject("Title", &object).AddComponent<Text>();
        line->value = &world.CreateObject("Value", &object).AddComponent<Text>();
    }

    void StepFrames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }

    World world;
    StatItemUI* line = nullptr;
};

TEST_F(StatItemTest, ShowsZeroForTheFirstSecondsThenCountsToTheValue) {
    line->Inflate("Pairs", 7, "", "/10");
    EXPECT_EQ(line->title->text, "Pairs");
    EXPECT_EQ(line->value->text, "0");
    StepFrames(8);  // 0.40 s: still waiting, the after-text not shown yet
    EXPECT_EQ(line->value->text, "0");
    StepFrames(1);  // 0.45 s: the count starts from the curve's start
    EXPECT_EQ(line->value->text, "0/10");
    // Now 1.15 s, that is 0.70 s into a count of 1.5 s. The circular curve gives about 5.9 of 7
    // there, well away from both ends.
    StepFrames(14);
    EXPECT_NE(line->value->text, "0/10");
    EXPECT_NE(line->value->text, "7/10");
    StepFrames(15);  // 0.45 + 1.5 s
    EXPECT_EQ(line->value->text, "7/10");
    EXPECT_FALSE(line->routineRef.IsRunning());
}

// The shown number never goes back and never passes the target.
TEST_F(StatItemTest, CountsUpSteadilyWithTheTexts) {
    // The "~" marks the texts of the count: a bare "0" belongs to the wait before it and is
    // skipped below.
    line->Inflate("Time", 59, "~", "<size=14> sec.");
    std::vector<std::string> shown;
    for (int i = 0; i < 60; ++i) {
        StepFrames(1);
        shown.push_back(line->value->text);
    }
    int previous = 0;
    for (const std::string& text : shown) {
        if (text == "0") continue;
        ASSERT_EQ(text.front(), '~') << text;
        // stoi stops at the first character that is no digit, so "37<size=14> sec." gives 37.
        const int number = std::stoi(text.substr(1));
        EXPECT_GE(number, previous) << text;
        EXPECT_LE(number, 59) << text;
        // The search stops at "<", before the digits inside the tag, so the rest must be the whole
        // after-text.
        EXPECT_EQ(text.substr(text.find_first_not_of("~0123456789")), "<size=14> sec.");
        previous = number;
    }
    EXPECT_EQ(shown.back(), "~59<size=14> sec.");
    EXPECT_EQ(line->value->PlainText(), "~59 sec.");
}

TEST_F(StatItemTest, ANewInflateRestartsTheCount) {
    line->Inflate("Pairs", 9, "", "");
    // One second in, the first count is under way.
    StepFrames(20);
    line->Inflate("One-shots", 2, "", "");
    EXPECT_EQ(line->title->text, "One-shots");
    EXPECT_EQ(line->value->text, "0");
    // Eight frames are again too few to end the wait, so the wait starts over as well and not just
    // the number.
    StepFrames(8);
    EXPECT_EQ(line->value->text, "0");
    StepFrames(40);
    EXPECT_EQ(line->value->text, "2");
}

TEST_F(StatItemTest, HidingTheLineEndsItsCount) {
    line->Inflate("Pairs", 5, "", "");
    // At 0.6 s the count has been running since 0.45 s, so the routine is stopped in its middle.
    StepFrames(12);
    const std::string shown = line->value->text;
    line->gameObject().SetActive(false);
    EXPECT_FALSE(line->routineRef.IsRunning());
    StepFrames(40);
    EXPECT_EQ(line->value->text, shown);
}

}  // namespace
}  // namespace tf
