#pragma once

// The behaviour the card-display and pair-mode rows share: a two-valued option on a slider, a
// fixed text per value, and a dependent row shown exactly while one of the values is chosen.
// Each row's test file instantiates the suite with traits naming its option:
//   Row: the row component; kShown: the value that shows the dependent row; kOther: the other;
//   Stored/Store: the field of GlobalDatas; TextOf: the row's text for a value.

#include <string>

#include <gtest/gtest.h>

#include "menus/option_rows_scene.h"
#include "platform/tap_routing.h"

namespace tf::test {

template <class Traits>
class DependentOptionRowTest : public ::testing::Test {
protected:
    using Row = typename Traits::Row;

    DependentOptionRowTest() {
        GameObject& object = scene.Row("Option");
        descText = &scene.Label(object);
        slider = &scene.SliderOf(object);
        Row::ConfigureSlider(*slider);
        dependent = &scene.DependentRow("Dependent");
        row = &object.AddComponent<Row>();
        row->descText = descText;
        row->slider = slider;
        row->option1 = dependent;
    }

    bool DependentShown() const { return dependent->gameObject().activeSelf(); }
    int Stored() const { return Traits::Stored(*scene.datas); }
    // Ends a visit with the slider at `position`, then lets something else store `option`.
    void LeaveSliderAt(int position, int option) {
        scene.Show();
        slider->SetValue(static_cast<float>(position));
        scene.Hide();
        Traits::Store(*scene.datas, option);
    }

    OptionRowsScene scene;
    Row* row = nullptr;
    Text* descText = nullptr;
    Slider* slider = nullptr;
    LayoutElement* dependent = nullptr;
};

TYPED_TEST_SUITE_P(DependentOptionRowTest);

TYPED_TEST_P(DependentOptionRowTest, SliderPositionsStoreTheOptionAndItsText) {
    struct Case {
        float position;
        int stored;
    };
    const Case cases[] = {{1.0f, 1}, {0.0f, 0}, {0.7f, 1}, {0.3f, 0}, {3.0f, 1}, {-2.0f, 0}};
    this->scene.Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        this->slider->SetValue(c.position);
        EXPECT_EQ(this->Stored(), c.stored);
        EXPECT_EQ(this->descText->text, TypeParam::TextOf(c.stored));
        EXPECT_EQ(this->DependentShown(), c.stored == TypeParam::kShown);
    }
}

TYPED_TEST_P(DependentOptionRowTest, ShowingWithTheConditionShowsTheDependentRowAndHidingHidesIt) {
    TypeParam::Store(*this->scene.datas, TypeParam::kShown);
    this->slider->SetValue(static_cast<float>(TypeParam::kShown));
    this->scene.Show();
    EXPECT_TRUE(this->DependentShown());
    EXPECT_EQ(this->descText->text, TypeParam::TextOf(TypeParam::kShown));
    this->scene.Hide();
    EXPECT_FALSE(this->DependentShown());
}

TYPED_TEST_P(DependentOptionRowTest, ShowingWithoutTheConditionHidesTheDependentRow) {
    TypeParam::Store(*this->scene.datas, TypeParam::kOther);
    this->slider->SetValue(static_cast<float>(TypeParam::kOther));
    this->dependent->gameObject().SetActive(true);  // left shown by whatever showed it last
    this->scene.Show();
    EXPECT_FALSE(this->DependentShown());
    EXPECT_EQ(this->descText->text, TypeParam::TextOf(TypeParam::kOther));
}

TYPED_TEST_P(DependentOptionRowTest, MovingTheSliderAwayHidesTheDependentRowAndBackShowsIt) {
    TypeParam::Store(*this->scene.datas, TypeParam::kShown);
    this->slider->SetValue(static_cast<float>(TypeParam::kShown));
    this->scene.Show();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        this->slider->SetValue(static_cast<float>(TypeParam::kOther));
        EXPECT_FALSE(this->DependentShown());
        this->slider->SetValue(static_cast<float>(TypeParam::kShown));
        EXPECT_TRUE(this->DependentShown());
    }
}

// Showing a row whose slider stood elsewhere checks the dependent row twice (through the
// slider's listener, then directly): it must end shown exactly when the condition holds.
TYPED_TEST_P(DependentOptionRowTest, ShowingAfterAnotherVisitShowsTheDependentRowExactlyForTheCondition) {
    struct Case {
        int sliderLeftAt;
        int stored;
        bool dependentLeftShown;
    };
    const int shown = TypeParam::kShown;
    const int other = TypeParam::kOther;
    const Case cases[] = {
        {other, shown, false}, {shown, other, false}, {shown, shown, false}, {other, other, false},
        {other, shown, true},  {shown, other, true},  {shown, shown, true},  {other, other, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slider " << c.sliderLeftAt << ", stored " << c.stored
                                          << (c.dependentLeftShown ? ", dependent shown" : ""));
        this->LeaveSliderAt(c.sliderLeftAt, c.stored);
        this->dependent->gameObject().SetActive(c.dependentLeftShown);
        this->scene.Show();
        EXPECT_FLOAT_EQ(this->slider->value(), static_cast<float>(c.stored));
        EXPECT_EQ(this->Stored(), c.stored);
        EXPECT_EQ(this->descText->text, TypeParam::TextOf(c.stored));
        EXPECT_EQ(this->DependentShown(), c.stored == shown);
        this->scene.Hide();
        EXPECT_FALSE(this->DependentShown());
    }
}

TYPED_TEST_P(DependentOptionRowTest, OptionsDependanceIgnoresItsArgumentAndCanRunAgain) {
    this->scene.Show();
    TypeParam::Store(*this->scene.datas, TypeParam::kShown);
    this->row->OptionsDependance(static_cast<float>(TypeParam::kOther));
    EXPECT_TRUE(this->DependentShown());
    this->row->OptionsDependance(static_cast<float>(TypeParam::kShown));
    EXPECT_TRUE(this->DependentShown());
    TypeParam::Store(*this->scene.datas, TypeParam::kOther);
    this->row->OptionsDependance(static_cast<float>(TypeParam::kShown));
    EXPECT_FALSE(this->DependentShown());
}

// A scene whose slider reaches past the option stores what it gets and says so.
TYPED_TEST_P(DependentOptionRowTest, AValueOutsideTheOptionIsStoredAndReadsUnknow) {
    this->slider->SetMaxValue(5.0f);
    this->scene.Show();
    this->slider->SetValue(5.0f);
    EXPECT_EQ(this->Stored(), 5);
    EXPECT_EQ(this->descText->text, "Unknow");
    EXPECT_FALSE(this->DependentShown());
    this->row->UpdateDescText();
    EXPECT_EQ(this->descText->text, "Unknow");
}

TYPED_TEST_P(DependentOptionRowTest, AHiddenRowLeavesTheOptionAndTheDependentRowAlone) {
    this->LeaveSliderAt(TypeParam::kOther, TypeParam::kOther);
    this->slider->SetValue(static_cast<float>(TypeParam::kShown));
    EXPECT_EQ(this->Stored(), TypeParam::kOther);
    EXPECT_FALSE(this->DependentShown());
    EXPECT_EQ(this->slider->onValueChanged.listenerCount(), 0u);
}

// The dependent row may be removed with its own panel; the row then has nothing to show.
TYPED_TEST_P(DependentOptionRowTest, ARemovedDependentRowIsLeftAlone) {
    this->scene.Show();
    this->scene.world.Destroy(&this->dependent->gameObject());
    this->scene.Step();
    this->slider->SetValue(static_cast<float>(TypeParam::kShown));
    this->slider->SetValue(static_cast<float>(TypeParam::kOther));
    this->scene.Hide();
    this->scene.Show();
    EXPECT_EQ(this->Stored(), TypeParam::kOther);
}

TYPED_TEST_P(DependentOptionRowTest, ATapOnTheSliderChoosesTheValueUnderIt) {
    InstallTapRouting(this->scene.world);
    TypeParam::Store(*this->scene.datas, TypeParam::kOther);
    this->slider->SetValue(static_cast<float>(TypeParam::kOther));
    this->scene.Show();
    this->scene.Step();
    const float fraction = TypeParam::kShown == 0 ? 0.1f : 0.9f;
    this->scene.world.input().QueueTap(OptionRowsScene::SliderPoint(*this->slider, fraction));
    this->scene.Step();
    EXPECT_EQ(this->Stored(), TypeParam::kShown);
    EXPECT_TRUE(this->DependentShown());
}

REGISTER_TYPED_TEST_SUITE_P(DependentOptionRowTest, SliderPositionsStoreTheOptionAndItsText,
                            ShowingWithTheConditionShowsTheDependentRowAndHidingHidesIt,
                            ShowingWithoutTheConditionHidesTheDependentRow,
                            MovingTheSliderAwayHidesTheDependentRowAndBackShowsIt,
                            ShowingAfterAnotherVisitShowsTheDependentRowExactlyForTheCondition,
                            OptionsDependanceIgnoresItsArgumentAndCanRunAgain,
                            AValueOutsideTheOptionIsStoredAndReadsUnknow,
                            AHiddenRowLeavesTheOptionAndTheDependentRowAlone, ARemovedDependentRowIsLeftAlone,
                            ATapOnTheSliderChoosesTheValueUnderIt);

}  // namespace tf::test
