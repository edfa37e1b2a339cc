/*
 * Checks the difficulty row, which ties a slider, a text and the stored difficulty together. A
 * slider move reaches the row through its listener, which stores the value and rewrites the text;
 * showing the row goes the other way, from the settings to the slider and the text. The listener
 * exists only while the row is shown. Several tests depend on where the slider stood before a
 * showing, since only a slider that really moves calls the listener.
 */
#include "menus/difficulty_item_ui.h"

#include <string>

#include <gtest/gtest.h>

#include "menus/option_rows_scene.h"
#include "platform/tap_routing.h"

namespace tf {
namespace {

class DifficultyItemUITest : public ::testing::Test {
protected:
    DifficultyItemUITest() {
        GameObject& object = scene.Row("Difficulty");
        descText = &scene.Label(object);
        slider = &scene.SliderOf(object);
        // Gives the slider its whole-number steps and its range from 0 to 4, which the expected
        // values below rely on.
        DifficultyItemUI::ConfigureSlider(*slider);
        row = &object.AddComponent<DifficultyItemUI>();
        row->descText = descText;
        row->difficultySlider = slider;
        row->localeVeryEasy = {"menus", "very_easy"};
        row->localeEasy = {"menus", "easy"};
        row->localeNormal = {"menus", "normal"};
        row->localeMedium = {"menus", "medium"};
        row->localeHard = {"menus", "hard"};
    }

    test::OptionRowsScene scene;
    DifficultyItemUI* row = nullptr;
    Text* descText = nullptr;
    Slider* slider = nullptr;
};

TEST_F(DifficultyItemUITest, EveryWholeSliderPositionStoresItsDifficultyAndText) {
    struct Case {
        float position;
        DifficultyName stored;
        std::string text;
    };
    // The order makes every case a real move: 2.6 arrives at 3 from 2, 9 at 4 from 3, and -3 at 0
    // from 4. A case that left the slider where it stood would not test the listener.
    const Case cases[] = {
        {4.0f, Hard, "Hard"},   {0.0f, VeryEasy, "Very easy"}, {1.0f, Easy, "Easy"},
        {3.0f, Medium, "Medium"}, {2.0f, Normal_Default, "Normal"},
        {2.6f, Medium, "Medium"},  // the slider keeps whole numbers: 2.6 stands at 3
        {9.0f, Hard, "Hard"},      // and its range ends at the last difficulty
        {-3.0f, VeryEasy, "Very easy"},
    };
    scene.Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        slider->SetValue(c.position);
        EXPECT_EQ(scene.datas->difficulty, c.stored);
        EXPECT_EQ(descText->text, c.text);
    }
}

TEST_F(DifficultyItemUITest, ShowingReadsTheStoredDifficultyIntoTextAndSlider) {
    scene.datas->difficulty = Medium;
    scene.Show();
    EXPECT_EQ(descText->text, "Medium");
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
}

TEST_F(DifficultyItemUITest, ADirectCallTruncatesTowardZeroWithoutClamping) {
    struct Case {
        float value;
        int stored;
        std::string text;
    };
    // The slider would round 2.9 to 3 and stop 5 at 4. A direct call does neither: 2.9 becomes 2,
    // -0.7 becomes 0, and 5 and -1 are stored as they are and read as unknown.
    const Case cases[] = {{2.9f, 2, "Normal"}, {0.5f, 0, "Very easy"}, {-0.7f, 0, "Very easy"},
                          {5.0f, 5, "Unknow"}, {-1.0f, -1, "Unknow"}};
    scene.Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        row->SetCurrentDifficulty(c.value);
        EXPECT_EQ(static_cast<int>(scene.datas->difficulty), c.stored);
        EXPECT_EQ(descText->text, c.text);
    }
}

TEST_F(DifficultyItemUITest, AStoredValueOutsideTheOptionReadsUnknow) {
    scene.Show();
    // Parks the slider at its upper end. Showing a stored 7 asks it for 7, which its range cuts to
    // 4, so it does not move and no listener runs.
    slider->SetValue(4.0f);
    scene.Hide();
    scene.datas->difficulty = static_cast<DifficultyName>(7);
    scene.Show();  // the slider already stands at its end: nothing is written back
    EXPECT_EQ(static_cast<int>(scene.datas->difficulty), 7);
    EXPECT_EQ(descText->text, "Unknow");
}

// The row listens before it moves the slider, so a slider that has to move writes where it stops.
TEST_F(DifficultyItemUITest, ShowingWithTheSliderElsewhereWritesWhereTheSliderStops) {
    scene.Show();
    // The same stored 7, but now the slider has to travel from 0 to 4, and the listener stores
    // that 4 over the 7.
    slider->SetValue(0.0f);
    scene.Hide();
    scene.datas->difficulty = static_cast<DifficultyName>(7);
    scene.Show();
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    EXPECT_EQ(scene.datas->difficulty, Hard);
    EXPECT_EQ(descText->text, "Hard");
}

TEST_F(DifficultyItemUITest, AHiddenRowNeitherWritesNorRefreshes) {
    scene.Show();
    scene.Hide();
    // The slider moves to Hard, yet the setting and the text keep the Normal they had when the row
    // was hidden.
    slider->SetValue(4.0f);
    EXPECT_EQ(scene.datas->difficulty, Normal_Default);
    EXPECT_EQ(descText->text, "Normal");
    EXPECT_EQ(slider->onValueChanged.listenerCount(), 0u);
}

// A slider the scene keeps elsewhere outlives the row: it must not call into the removed row.
TEST_F(DifficultyItemUITest, RemovingTheShownRowTakesItsListenerWithIt) {
    Slider& shared = scene.SliderOf(scene.Row("SharedSlider"));
    DifficultyItemUI::ConfigureSlider(shared);
    // Set before the row is shown, because the showing is when the row adds its listener to the
    // slider it holds.
    row->difficultySlider = &shared;
    scene.Show();
    EXPECT_EQ(shared.onValueChanged.listenerCount(), 1u);
    scene.world.Destroy(&row->gameObject());
    // The removal takes effect during the step, so the listener count is read after it.
    scene.Step();
    EXPECT_EQ(shared.onValueChanged.listenerCount(), 0u);
    // With the row gone, this move must change nothing.
    shared.SetValue(4.0f);
    EXPECT_EQ(scene.datas->difficulty, Normal_Default);
}

TEST_F(DifficultyItemUITest, ALanguageChangeWaitsForTheNextChangeOrShowing) {
    scene.Show();
    scene.world.localization().SelectLocale(test::kFrench);
    scene.Step();
    EXPECT_EQ(descText->text, "Normal");
    // The text is looked up anew on each change, so this move brings the French word for the new
    // value.
    slider->SetValue(4.0f);
    EXPECT_EQ(descText->text, "Difficile");
    scene.Hide();
    scene.world.localization().SelectLocale(test::kEnglish);
    // Showing looks the text up again too, with the slider still at Hard.
    scene.Show();
    EXPECT_EQ(descText->text, "Hard");
}

TEST_F(DifficultyItemUITest, ATapOnTheSliderChoosesTheDifficultyUnderIt) {
    InstallTapRouting(scene.world);
    scene.Show();
    scene.Step();
    scene.world.input().QueueTap(test::OptionRowsScene::SliderPoint(*slider, 0.2f));  // 0.8 stands at 1
    scene.Step();
    EXPECT_EQ(scene.datas->difficulty, Easy);
    EXPECT_EQ(descText->text, "Easy");
}

}  // namespace
}  // namespace tf
