/*
 * Tests the row that chooses between one and two players. Data runs both ways: moving the slider
 * writes playerNumber and the text, while showing the panel reads the stored number back into
 * both. The fixture's panel starts hidden, so each test must call Show before the row reacts.
 */
#include "menus/number_player_item_ui.h"

#include <string>

#include <gtest/gtest.h>

#include "menus/option_rows_scene.h"

namespace tf {
namespace {

const std::string kSolo = "Solo (1 joueur)";
const std::string kDuel = "Duel (2 joueurs)\nJouez à tour de rôle !";

class NumberPlayerItemUITest : public ::testing::Test {
protected:
    NumberPlayerItemUITest() {
        GameObject& object = scene.Row("Players");
        descText = &scene.Label(object);
        slider = &scene.SliderOf(object);
        NumberPlayerItemUI::ConfigureSlider(*slider);
        row = &object.AddComponent<NumberPlayerItemUI>();
        row->descText = descText;
        row->slider = slider;
    }

    test::OptionRowsScene scene;
    NumberPlayerItemUI* row = nullptr;
    Text* descText = nullptr;
    Slider* slider = nullptr;
};

TEST_F(NumberPlayerItemUITest, SliderPositionsStoreOneOrTwoPlayersAndTheirText) {
    struct Case {
        float position;
        int stored;
        std::string text;
    };
    // Positions are rounded and limited to 1 to 2: 1.6 stores 2, 1.4 stores 1, 0 stores 1 and 7
    // stores 2. The expected numbers alternate, so no case can pass on what the previous one left
    // behind.
    const Case cases[] = {{2.0f, 2, kDuel}, {1.0f, 1, kSolo}, {1.6f, 2, kDuel},
                          {0.0f, 1, kSolo}, {7.0f, 2, kDuel}, {1.4f, 1, kSolo}};
    scene.Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        slider->SetValue(c.position);
        EXPECT_EQ(scene.datas->playerNumber, c.stored);
        EXPECT_EQ(descText->text, c.text);
    }
}

TEST_F(NumberPlayerItemUITest, ShowingReadsTheStoredNumberIntoTextAndSlider) {
    scene.datas->playerNumber = 2;
    scene.Show();
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    EXPECT_EQ(descText->text, kDuel);
    // The number is read on showing, so the panel must be hidden before it can be shown with a new
    // value.
    scene.Hide();
    scene.datas->playerNumber = 1;
    scene.Show();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(descText->text, kSolo);
}

TEST_F(NumberPlayerItemUITest, ASliderWithAWrongRangeStoresThreeAndReadsUnknow) {
    // Widens the range set by the fixture; otherwise 3 would be limited to 2.
    slider->SetMaxValue(3.0f);
    scene.Show();
    slider->SetValue(3.0f);
    EXPECT_EQ(scene.datas->playerNumber, 3);
    EXPECT_EQ(descText->text, "Unknow");
}

TEST_F(NumberPlayerItemUITest, AHiddenRowNeitherWritesNorRefreshes) {
    scene.Show();
    scene.Hide();
    slider->SetValue(2.0f);
    EXPECT_EQ(scene.datas->playerNumber, 1);
    EXPECT_EQ(descText->text, kSolo);
}

}  // namespace
}  // namespace tf
