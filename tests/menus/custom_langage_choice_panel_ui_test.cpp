/*
 * Checks the word-language row that the pair mode brings up in the custom game's panel. Moving the
 * pair-mode slider shows or hides the row, each showing reads the word language from the settings
 * into the dropdown, and a choice in the dropdown is written back to the settings. The tests
 * therefore change the settings while the row is hidden and look at the dropdown after the next
 * showing.
 */
#include "menus/custom_langage_choice_panel_ui.h"

#include <gtest/gtest.h>

#include "data/global_datas.h"
#include "match/game_manager.h"
#include "menus/menu_scene.h"
#include "platform/game_object.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "support/quiet_log.h"

namespace tf {
namespace {

using test::MenuScene;

// The custom game's panel with its pair-mode row, whose word-language row only image-to-word shows.
class CustomLangageChoicePanelUITest : public ::testing::Test {
protected:
    CustomLangageChoicePanelUITest() {
        // The type must be set before the panel is shown, because the showing picks the rows and
        // only a custom game gets the pair-mode row.
        scene.gameManager->e_GAME_TYPE = CustomGame;
        scene.customPanel->SetActive(true);
    }
    GameObject& WordRow() const { return scene.langageChoice->gameObject(); }
    Slider& PairModeSlider() const {
        return *scene.world.Find("Menu/CustomPanel/PairMode/Slider")->GetComponent<Slider>();
    }

    test::QuietLog quiet;
    MenuScene scene;
};

TEST_F(CustomLangageChoicePanelUITest, ImageToWordShowsTheRowWithTheSettingsWordLanguage) {
    EXPECT_FALSE(WordRow().activeSelf());
    scene.globalDatas->wordLangage = Spanish;
    PairModeSlider().SetValue(static_cast<float>(ImageToText));
    EXPECT_TRUE(WordRow().activeSelf());
    EXPECT_EQ(scene.wordDropdown->value(), static_cast<int>(Spanish));

    // The other direction: a choice in the dropdown reaches the settings at once.
    scene.wordDropdown->Choose(static_cast<int>(French));
    EXPECT_EQ(scene.globalDatas->wordLangage, French);

    PairModeSlider().SetValue(static_cast<float>(ImageToImage_Default));
    EXPECT_FALSE(WordRow().activeSelf());
    // A match start copies the interface language into the word language meanwhile.
    scene.globalDatas->wordLangage = English;
    // The dropdown last stood at French, so English here proves that the row reads the settings
    // again.
    PairModeSlider().SetValue(static_cast<float>(ImageToText));
    EXPECT_EQ(scene.wordDropdown->value(), static_cast<int>(English));
}

TEST_F(CustomLangageChoicePanelUITest, ShowingTheRowDoesNotWriteTheWordLanguage) {
    // No dropdown entry matches 7. The dropdown stops at its last entry, and that move must not
    // come back as a choice and overwrite the 7.
    scene.globalDatas->wordLangage = static_cast<Langage>(7);
    PairModeSlider().SetValue(static_cast<float>(ImageToText));
    EXPECT_EQ(scene.wordDropdown->value(), static_cast<int>(Spanish)) << "the last entry stands for it";
    EXPECT_EQ(scene.globalDatas->wordLangage, static_cast<Langage>(7));
}

TEST_F(CustomLangageChoicePanelUITest, EachShowingFindsTheSettingsThatAreLive) {
    PairModeSlider().SetValue(static_cast<float>(ImageToText));
    // Hidden before the settings object is replaced, so that the showing below has to find the new
    // one.
    WordRow().SetActive(false);
    scene.world.DestroyImmediate(&scene.globalDatas->gameObject());
    GameObject& replacement = scene.world.CreateObject("GlobalDatas");
    replacement.tag = GlobalDatas::kTag;
    GlobalDatas& settings = replacement.AddComponent<GlobalDatas>();
    settings.wordLangage = French;

    WordRow().SetActive(true);
    EXPECT_EQ(scene.langageChoice->globalDatas.Get(), &settings);
    EXPECT_EQ(scene.wordDropdown->value(), static_cast<int>(French));
    // Writing must go to the replacement as well, not just reading.
    scene.wordDropdown->Choose(static_cast<int>(Spanish));
    EXPECT_EQ(settings.wordLangage, Spanish);
}

}  // namespace
}  // namespace tf
