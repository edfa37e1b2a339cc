// The shipped scene built headless from the shipped content, driven through its real widgets.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/content.h"
#include "data/global_datas.h"
#include "data/preference_keys.h"
#include "match/game_manager.h"
#include "menus/codex_card_data_item_ui.h"
#include "menus/codex_collection_item_ui.h"
#include "menus/preview_card_pack.h"
#include "platform/audio_mixer.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/localized_text.h"
#include "platform/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_size.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/world.h"
#include "progression/story_button_item_ui.h"
#include "automation/auto_player.h"
#include "scenes/game_scene.h"
#include "support/shipped_content.h"

namespace tf {
namespace {

// Drives the whole game scene without a window and checks what a player would see. A fixture loads
// the scene into a new World with in-memory preferences, so no test inherits another's scores,
// language or options. Tests then queue taps on widgets, advance the world frame by frame, and
// read the result from object paths, from the component pointers in the scene, or from the stored
// preferences. Input takes effect when the world is stepped, so the helpers queue first and step
// afterwards. Waits are counted in frames of simulated time, not in real seconds.
constexpr float kFrame = 1.0f / 60.0f;

const Content& Shipped() { return test::ShippedContent(); }

class MenuScreens : public ::testing::Test {
protected:
    // The store, the localization and the registration come before LoadScene, so the scene starts
    // with empty preferences and the shipped tables. Assigning from the const shipped content
    // gives this world its own localization, on which a test can select another language. The Step
    // at the end runs a first frame before the test body looks at anything.
    MenuScreens() {
        world.SetPreferenceStore(PreferenceStore::InMemory());
        world.localization() = Shipped().localization;
        RegisterGameScene(world, GameSceneSetupFrom(Shipped()), scene);
        world.LoadScene(GameScene::kName);
        Step();
    }

    // Frames are a sixtieth of a second, so Step(60 * 3) is three seconds of game time however
    // long the machine takes to run it.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 60 * 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) Step();
        return done();
    }

    // A wrong path records a failure and then hands back the Canvas, so the test goes on instead
    // of dereferencing null. After such a failure the later results speak about the Canvas, so
    // read the first message first. The scene must have an object named Canvas for this to work.
    GameObject& At(const std::string& path) {
        GameObject* object = world.Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? *object : *world.Find("Canvas");
    }
    // Because the lookup goes through At, a mistyped path fails even inside
    // EXPECT_FALSE(Shown(...)), where a plain "not found" would look like a pass.
    bool Shown(const std::string& path) { return At(path).activeInHierarchy(); }
    // A tap aimed at the widget, as a script names it.
    void Tap(const std::string& path) {
        world.input().QueueTap(At(path));
        Step();
    }
    // For widgets found by type instead of by path, such as the story levels and the codex items.
    void TapObject(GameObject& object) {
        world.input().QueueTap(object);
        Step();
    }
    // A finger on a point of the screen, through the real hit testing.
    void TapPoint(glm::vec2 point) {
        // The hit test needs current rectangles, so the layout is brought up to date before the
        // point is queued. The caller has already worked out its point by then: one that measures
        // a freshly opened screen must force the layout itself first, as the music slider test
        // does.
        Canvas::ForceUpdateCanvases(world);
        world.input().QueueTap(point);
        Step();
    }
    // The path must name a widget with a child called Label that carries a Text, since the
    // component is used without a check.
    std::string Label(const std::string& path) { return At(path + "/Label").GetComponent<Text>()->text; }

    // Lets the automatic player finish the match that is already running. BeforeFrame comes before
    // Step so that what it decides can count in that same frame. The limit of 60 * 900 = 54000
    // frames is fifteen minutes of game time; a match that hangs ends there and returns false,
    // which callers turn into a stop with ASSERT_TRUE.
    bool PlayToResults(std::uint64_t seed) {
        AutoPlayer player(world, scene, seed);
        for (int frame = 0; frame < 60 * 900 && !scene.ResultsShown(); ++frame) {
            player.BeforeFrame(kFrame);
            Step();
        }
        return scene.ResultsShown();
    }

    // Declared before the scene, so it is built first and destroyed last.
    World world{11};
    GameScene scene;
};

// A plain character pointer, which is why tests wrap it in std::string before adding a suffix: two
// pointers cannot be joined with +.
constexpr const char* kMain = "Canvas/MenuPanel/MainMenu";

TEST_F(MenuScreens, TheMainMenuShowsAloneWithTheFirstPacksBestScoreAndTheVersion) {
    EXPECT_TRUE(Shown(kMain));
    for (const char* screen : {"VersusMenu", "ModeOptions", "StoryPanel", "CodexPanel", "CodexCardsListPanel",
                               "CodexCardInfosPanel", "OptionsPanel", "WaitingPanel"}) {
        EXPECT_FALSE(Shown(std::string("Canvas/MenuPanel/") + screen)) << screen;
    }
    EXPECT_FALSE(Shown("Canvas/GamePanel"));
    // The preference store is new, so no score has been saved yet and the label falls to zero.
    EXPECT_EQ(At(std::string(kMain) + "/HighScore").GetComponent<Text>()->text, "0");
    // rfind with position 0 can match at the very start or not at all, so this is a "starts with"
    // test: "v.1" gives 0, while "1 v." gives npos and fails. The number after the prefix is left
    // free to change.
    EXPECT_EQ(At(std::string(kMain) + "/Version").GetComponent<Text>()->text.rfind("v.", 0), 0u);
    EXPECT_EQ(Label(std::string(kMain) + "/Buttons/QuickGameButton"), "Quick game");
}

// Each main menu button opens its screen, and that screen's back button (tagged for Escape)
// brings the main menu back.
// A browser page cannot end the program, so its main menu has no Quit; the window's keeps it.
TEST(MainMenuQuit, ShowsOnlyWhereTheProgramCanEnd) {
    // Both answers get a world of their own, because the setting has to be in place before the
    // scene is loaded.
    for (const bool canQuit : {true, false}) {
        World world{11};
        GameScene scene;
        EXPECT_TRUE(world.application().CanQuit()) << "a desktop program can end";
        world.application().SetCanQuit(canQuit);
        world.SetPreferenceStore(PreferenceStore::InMemory());
        world.localization() = Shipped().localization;
        RegisterGameScene(world, GameSceneSetupFrom(Shipped()), scene);
        world.LoadScene(GameScene::kName);
        world.Step(kFrame);
        const GameObject* quit = world.Find(std::string(kMain) + "/QuitButton");
        // The button object is expected in both cases and differs in being active or not, so a
        // missing object is an error here, not another way of hiding it.
        ASSERT_NE(quit, nullptr);
        EXPECT_EQ(quit->activeInHierarchy(), canQuit) << canQuit;
        // Guards the check above: if the whole main menu were hidden, Quit would be inactive too
        // and the false case would pass for the wrong reason.
        EXPECT_TRUE(world.Find(std::string(kMain) + "/OptionsButton")->activeInHierarchy()) << canQuit;
    }
}

TEST_F(MenuScreens, EveryScreenOpensFromTheMainMenuAndGoesBack) {
    // Buttons are named from the main menu and screens from MenuPanel. The quick and the custom
    // game share one screen, so both routes name ModeOptions. The loop relies on each route ending
    // at the main menu, where the next button is tapped.
    const std::pair<const char*, const char*> routes[] = {
        {"Buttons/QuickGameButton", "ModeOptions"}, {"Buttons/CustomGameButton", "ModeOptions"},
        {"Buttons/StoryButton", "StoryPanel"},      {"Buttons/VersusButton", "VersusMenu"},
        {"Buttons/CodexButton", "CodexPanel"},      {"OptionsButton", "OptionsPanel"}};
    for (const auto& [button, screen] : routes) {
        const std::string screenPath = std::string("Canvas/MenuPanel/") + screen;
        Tap(std::string(kMain) + "/" + button);
        EXPECT_TRUE(Shown(screenPath)) << button;
        EXPECT_FALSE(Shown(kMain)) << button;
        GameObject& back = At(screenPath + "/BackButton");
        EXPECT_EQ(back.tag, GameScene::kBackButtonTag);
        TapObject(back);
        EXPECT_FALSE(Shown(screenPath)) << screen;
        EXPECT_TRUE(Shown(kMain)) << screen;
    }
}

TEST_F(MenuScreens, TheOptionsPanelShowsTheRowsOfItsMode) {
    Tap(std::string(kMain) + "/Buttons/QuickGameButton");
    EXPECT_TRUE(Shown("Canvas/MenuPanel/ModeOptions/ShortInfo"));
    EXPECT_FALSE(Shown("Canvas/MenuPanel/ModeOptions/PackChooser"));
    EXPECT_FALSE(Shown("Canvas/MenuPanel/ModeOptions/Rows"));
    // The custom game button is on the main menu, so this screen has to be left before the second
    // mode can be opened.
    Tap("Canvas/MenuPanel/ModeOptions/BackButton");

    Tap(std::string(kMain) + "/Buttons/CustomGameButton");
    EXPECT_EQ(scene.gameManager->e_GAME_TYPE, CustomGame);
    EXPECT_TRUE(Shown("Canvas/MenuPanel/ModeOptions/PackChooser"));
    // The preview is reached through the scene's pointer and asked for its own active flag, not
    // looked up by path like the rows.
    EXPECT_TRUE(scene.previewCardPack->gameObject().activeSelf()) << "the 3D preview of the chosen pack";
    for (const char* row : {"Players", "Difficulty", "PairMode", "DisplayMode", "ExtremeMode"}) {
        EXPECT_TRUE(Shown(std::string("Canvas/MenuPanel/ModeOptions/Rows/") + row)) << row;
    }
    EXPECT_FALSE(Shown("Canvas/MenuPanel/ModeOptions/ShortInfo"));
    // Kept as a copy, because the arrow tap below changes the text it came from.
    const std::string name = At("Canvas/MenuPanel/ModeOptions/PackChooser/CollectionName").GetComponent<Text>()->text;
    Tap("Canvas/MenuPanel/ModeOptions/PackChooser/RightArrow");
    // One tap to the right moves from the first pack, index 0, to index 1. The name is compared as
    // well, so a changed index with a stale label still fails.
    EXPECT_EQ(scene.globalDatas->GetCurrentCardCollection(), 1);
    EXPECT_NE(At("Canvas/MenuPanel/ModeOptions/PackChooser/CollectionName").GetComponent<Text>()->text, name);
    Tap("Canvas/MenuPanel/ModeOptions/BackButton");
    EXPECT_FALSE(scene.previewCardPack->gameObject().activeSelf());
}

TEST_F(MenuScreens, AQuickGameStartsFromThePlayButtonAndPlaysToTheResults) {
    Tap(std::string(kMain) + "/Buttons/QuickGameButton");
    Tap("Canvas/MenuPanel/ModeOptions/PlayButton");
    EXPECT_EQ(scene.gameManager->e_GAME_TYPE, ShortGame);
    EXPECT_FALSE(Shown("Canvas/MenuPanel"));
    EXPECT_TRUE(Shown("Canvas/GamePanel/TopBar/QuitButton"));
    EXPECT_EQ(At("Canvas/GamePanel/TopBar/QuitButton").tag, GameScene::kBackButtonTag);
    EXPECT_EQ(At("Canvas/atBeginPanel/Text").GetComponent<Text>()->text,
              "Look carefully and remember where the cards are!");
    // Stops the test when the match does not end, as everything below taps or reads the results
    // panel.
    ASSERT_TRUE(PlayToResults(3));
    // Three seconds for the results to come up fully before the match screen is checked and the
    // menu button is tapped.
    Step(60 * 3);
    EXPECT_FALSE(Shown("Canvas/GamePanel/TopBar/QuitButton")) << "the results hide the match screen";
    EXPECT_FALSE(Shown("Canvas/EndGamePanel/Card/Buttons/NextStoryLevelButton"));
    Tap("Canvas/EndGamePanel/Card/Buttons/MenuButton");
    EXPECT_FALSE(scene.ResultsShown());
    EXPECT_TRUE(Shown("Canvas/MenuPanel/ModeOptions")) << "back where the match was started";
}

TEST_F(MenuScreens, AMatchAgainstTheComputerWaitsForItThenPlaysToTheResults) {
    Tap(std::string(kMain) + "/Buttons/VersusButton");
    Tap("Canvas/MenuPanel/VersusMenu/VersusComputerButton");
    // The tap has already run one frame; this second one gives the computer's join time to
    // complete with the scene's default delay.
    Step();
    EXPECT_TRUE(scene.gameManager->isVersusIA);
    EXPECT_FALSE(Shown("Canvas/MenuPanel/WaitingPanel")) << "the join hides the waiting panel";
    EXPECT_TRUE(Shown("Canvas/versusPanel"));
    ASSERT_EQ(scene.gameManager->playersStats.size(), 2u);
    // Two seconds are 120 frames; the five extra keep the check from landing right on the moment
    // the announcement goes.
    Step(60 * 2 + 5);
    EXPECT_FALSE(Shown("Canvas/versusPanel")) << "the announcement goes after two seconds";
    ASSERT_TRUE(PlayToResults(4));
    Step(60 * 3);
    Tap("Canvas/EndGamePanel/Card/Buttons/MenuButton");
    EXPECT_TRUE(Shown("Canvas/MenuPanel/VersusMenu"));
}

// Two people at one device: from the versus menu, or a custom game set to two players.
TEST_F(MenuScreens, TwoPlayerMatchesStartFromTheVersusMenuAndFromTheCustomRows) {
    Tap(std::string(kMain) + "/Buttons/VersusButton");
    Tap("Canvas/MenuPanel/VersusMenu/VersusLocalButton");
    // This mode is for two by definition, so the row that chooses the number of players is left
    // out.
    EXPECT_FALSE(Shown("Canvas/MenuPanel/ModeOptions/Rows/Players"));
    Tap("Canvas/MenuPanel/ModeOptions/PlayButton");
    EXPECT_EQ(scene.gameManager->e_GAME_TYPE, VersusGame);
    EXPECT_TRUE(scene.gameManager->isVersusLocal);
    EXPECT_FALSE(scene.gameManager->isVersusIA);
    EXPECT_EQ(scene.gameManager->playersStats.size(), 2u);
    EXPECT_FALSE(scene.previewCardPack->gameObject().activeSelf()) << "no preview over the board";
    // Quitting a running match asks first. The dialog's secondary button is the one that leaves,
    // and it returns to the options from which the match was started, not to the main menu.
    Tap("Canvas/GamePanel/TopBar/QuitButton");
    Tap("Canvas/ConfirmDialog/Card/SecondaryButton");
    EXPECT_TRUE(Shown("Canvas/MenuPanel/ModeOptions"));
    Tap("Canvas/MenuPanel/ModeOptions/BackButton");
    EXPECT_TRUE(Shown("Canvas/MenuPanel/VersusMenu"));
    Tap("Canvas/MenuPanel/VersusMenu/BackButton");

    Tap(std::string(kMain) + "/Buttons/CustomGameButton");
    // The number of players decides the kind of match: with two chosen, the custom game's Play
    // button starts a VersusGame, the same type as from the versus menu.
    Tap("Canvas/MenuPanel/ModeOptions/Rows/Players/Toggle2");
    EXPECT_EQ(scene.globalDatas->playerNumber, 2);
    Tap("Canvas/MenuPanel/ModeOptions/PlayButton");
    EXPECT_EQ(scene.gameManager->e_GAME_TYPE, VersusGame);
    EXPECT_EQ(scene.gameManager->playersStats.size(), 2u);
}

// A join that takes a second, so the Cancel of its waiting panel can be tapped during it.
TEST_F(MenuScreens, TheWaitingPanelsCancelStopsTheComputersJoin) {
    // Set after the scene has loaded and before the join begins. One second is 60 frames, so the
    // waiting panel is still up on the frame after the tap.
    scene.gameManager->timeBeforeStartWithIA = 1.0f;
    Tap(std::string(kMain) + "/Buttons/VersusButton");
    Tap("Canvas/MenuPanel/VersusMenu/VersusComputerButton");
    ASSERT_TRUE(Shown("Canvas/MenuPanel/WaitingPanel"));
    Tap("Canvas/MenuPanel/WaitingPanel/Card/CancelButton");
    EXPECT_FALSE(Shown("Canvas/MenuPanel/WaitingPanel"));
    // Twice the join's delay: 120 frames against 60. A join that had survived the cancel would
    // have started its match by now, which the three checks below would show.
    Step(60 * 2);
    EXPECT_NE(scene.gameManager->e_GAME_TYPE, VersusGame);
    EXPECT_TRUE(scene.gameManager->cardObjectsInBoard.empty()) << "no match started behind the menu";
    EXPECT_FALSE(Shown("Canvas/versusPanel"));
}

// Even after a game for two, the custom game button opens its options for one player.
TEST_F(MenuScreens, TheCustomGameButtonOpensForOnePlayer) {
    Tap(std::string(kMain) + "/Buttons/VersusButton");
    Tap("Canvas/MenuPanel/VersusMenu/VersusLocalButton");
    // Makes sure there is a two to be cleared. Without it the test would also pass if the versus
    // menu had never changed the number.
    ASSERT_EQ(scene.globalDatas->playerNumber, 2);
    Tap("Canvas/MenuPanel/ModeOptions/BackButton");
    Tap("Canvas/MenuPanel/VersusMenu/BackButton");
    Tap(std::string(kMain) + "/Buttons/CustomGameButton");
    EXPECT_EQ(scene.globalDatas->playerNumber, 1);
    Tap("Canvas/MenuPanel/ModeOptions/PlayButton");
    EXPECT_EQ(scene.gameManager->e_GAME_TYPE, CustomGame);
    EXPECT_EQ(scene.gameManager->playersStats.size(), 1u);
}

TEST_F(MenuScreens, WordPairsUnfoldTheWordLanguageChoice) {
    Tap(std::string(kMain) + "/Buttons/CustomGameButton");
    GameObject& option = At("Canvas/MenuPanel/ModeOptions/Rows/PairMode/WordLangage");
    // The choice is folded by its vertical scale, not by being switched off, so the scale is what
    // has to be measured.
    EXPECT_LT(option.transform().localScale.y, 0.1f);
    Tap("Canvas/MenuPanel/ModeOptions/Rows/PairMode/Toggle2");
    // Half a second for the unfolding. The bounds of 0.1 and 0.9 leave room for the animation's
    // exact end values.
    Step(30);
    EXPECT_EQ(scene.globalDatas->pairMode, ImageToText);
    EXPECT_GT(option.transform().localScale.y, 0.9f);
    EXPECT_EQ(At("Canvas/MenuPanel/ModeOptions/Rows/PairMode/WordLangage/Dropdown").GetComponent<Dropdown>()->shownText(),
              "English");
}

TEST_F(MenuScreens, StoryLevelsStartFromTheirButtonsAndQuittingComesBackToThem) {
    Tap(std::string(kMain) + "/Buttons/StoryButton");
    // The tests below take index 0 as the first level and index 1 as the second, so they depend on
    // the order in which the buttons are returned.
    const std::vector<StoryButtonItemUI*> levels = world.FindObjectsOfType<StoryButtonItemUI>();
    ASSERT_EQ(levels.size(), Shipped().levels.size());
    EXPECT_TRUE(levels[1]->isLocked());
    // Tapping a locked level must change nothing: the story panel stays and no level number
    // appears in the top bar. With no progress stored, the second level is still locked.
    TapObject(levels[1]->gameObject());
    EXPECT_TRUE(Shown("Canvas/MenuPanel/StoryPanel"));
    EXPECT_FALSE(Shown("Canvas/GamePanel/TopBar/LevelIDItem"));
    // A story level starts straight from its button, with no options screen or Play button
    // between.
    TapObject(levels[0]->gameObject());
    EXPECT_EQ(scene.gameManager->e_GAME_TYPE, StoryGame);
    EXPECT_TRUE(Shown("Canvas/GamePanel/TopBar/LevelIDItem"));
    Tap("Canvas/GamePanel/TopBar/QuitButton");
    Tap("Canvas/ConfirmDialog/Card/SecondaryButton");
    EXPECT_TRUE(Shown("Canvas/MenuPanel/StoryPanel"));
}

TEST_F(MenuScreens, TheCodexGoesFromPacksToCardsToACardAndBack) {
    Tap(std::string(kMain) + "/Buttons/CodexButton");
    const std::vector<CodexCollectionItemUI*> packs = world.FindObjectsOfType<CodexCollectionItemUI>();
    ASSERT_EQ(packs.size(), Shipped().playableCardCollection.size());
    TapObject(packs[0]->gameObject());
    EXPECT_TRUE(Shown("Canvas/MenuPanel/CodexCardsListPanel"));
    EXPECT_EQ(At("Canvas/MenuPanel/CodexCardsListPanel/HighScore").GetComponent<Text>()->text, "0");
    const std::vector<CodexCardDataItemUI*> cards = world.FindObjectsOfType<CodexCardDataItemUI>();
    // The list must hold exactly the cards of the pack that was tapped, so the count is taken from
    // that same pack in the content.
    ASSERT_EQ(cards.size(), Shipped().playableCardCollection[0]->cardDatas.size());
    TapObject(cards[0]->gameObject());
    EXPECT_TRUE(Shown("Canvas/MenuPanel/CodexCardInfosPanel"));
    Step();
    // The names are counted a frame after the card opens. The language in use is left out, so
    // three languages give two rows.
    EXPECT_EQ(At("Canvas/MenuPanel/CodexCardInfosPanel/Names").childCount(), 2u) << "the two other languages";
    Tap("Canvas/MenuPanel/CodexCardInfosPanel/BackButton");
    EXPECT_TRUE(Shown("Canvas/MenuPanel/CodexCardsListPanel"));
    Tap("Canvas/MenuPanel/CodexCardsListPanel/BackButton");
    EXPECT_TRUE(Shown("Canvas/MenuPanel/CodexPanel"));
}

TEST_F(MenuScreens, ChoosingFrenchRelabelsTheMenu) {
    Tap(std::string(kMain) + "/OptionsButton");
    GameObject& dropdown = At("Canvas/MenuPanel/OptionsPanel/Panel/Language/Dropdown");
    TapObject(dropdown);
    // The item's rectangle is asked for next and has a use while the list is open, so a list that
    // did not open ends the test here.
    ASSERT_TRUE(dropdown.GetComponent<Dropdown>()->IsExpanded());
    // Index 1 is French. The item is hit by its place on the screen, so this also covers the
    // list's own hit testing.
    TapPoint(dropdown.GetComponent<Dropdown>()->ItemScreenRect(1).center());
    Step(2);
    EXPECT_EQ(world.localization().SelectedLocaleIndex(), 1);
    // The fallback 0 differs from the expected 1, so a choice that was applied but not saved fails
    // here.
    EXPECT_EQ(world.prefs().GetInt(prefs::kLocaleKey, 0), 1);
    Tap("Canvas/MenuPanel/OptionsPanel/BackButton");
    EXPECT_EQ(Label(std::string(kMain) + "/Buttons/QuickGameButton"), "Partie rapide");
    EXPECT_EQ(Label(std::string(kMain) + "/OptionsButton"), "Options");
}

TEST_F(MenuScreens, TheMusicSliderSetsAndStoresItsVolume) {
    Tap(std::string(kMain) + "/OptionsButton");
    const Slider& slider = *At("Canvas/MenuPanel/OptionsPanel/Panel/MusicVolume/Slider").GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider.value(), 0.3f) << "the music's default";
    // The panel has just opened, and the slider's rectangle is measured on the next line, before
    // TapPoint forces the layout itself.
    Canvas::ForceUpdateCanvases(world);
    const Rect area = ScreenRectOf(slider.gameObject());
    // Three quarters along the slider at half its height: for a slider from x = 100 with a width
    // of 200 that is x = 250. The checks allow 0.02 either way, as the value follows from a screen
    // position.
    TapPoint({area.x + area.width * 0.75f, area.y + area.height * 0.5f});
    EXPECT_NEAR(slider.value(), 0.75f, 0.02f);
    EXPECT_NEAR(world.prefs().GetFloat(prefs::kBGM, 0.0f), 0.75f, 0.02f);
}

TEST_F(MenuScreens, TheCardNameOptionIsRestoredAtStartUpAndSaved) {
    EXPECT_TRUE(scene.globalDatas->showCardName);
    Tap(std::string(kMain) + "/OptionsButton");
    Tap("Canvas/MenuPanel/OptionsPanel/Panel/CardNames/Toggle");
    EXPECT_FALSE(scene.globalDatas->showCardName);
    // The fallback is 1, the opposite of what the tap should store, so a missing key cannot pass
    // for a saved "off".
    EXPECT_EQ(world.prefs().GetInt(prefs::kShowCardName, 1), 0);
}

TEST_F(MenuScreens, MusicAndAmbienceLoopAndEverySourceFeedsItsMixerGroup) {
    const GameManager& gm = *scene.gameManager;
    EXPECT_EQ(gm.audioSourceBGM->playingClip(), Shipped().FindSound("music"));
    EXPECT_TRUE(gm.audioSourceBGM->loop);
    EXPECT_EQ(gm.audioSourceBGS->playingClip(), Shipped().FindSound("ambience"));
    EXPECT_EQ(gm.audioSourceBGM->outputAudioMixerGroup->name(), "BGM");
    EXPECT_EQ(gm.audioSourceBGS->outputAudioMixerGroup->name(), "BGS");
    EXPECT_EQ(gm.btnClip, Shipped().FindSound("button"));
    // Skips the two looping sources, which have groups of their own. An ASSERT in a lambda leaves
    // the lambda and not the test, so a source without a group ends this round of checks while the
    // test goes on. It runs twice because cards and results bring their sources at different
    // times.
    const auto everyEffectFeedsSE = [&] {
        for (const AudioSource* source : world.FindObjectsOfType<AudioSource>(true)) {
            if (source == gm.audioSourceBGM || source == gm.audioSourceBGS) continue;
            ASSERT_NE(source->outputAudioMixerGroup, nullptr) << source->gameObject().name;
            EXPECT_EQ(source->outputAudioMixerGroup->name(), "SE") << source->gameObject().name;
        }
    };
    Tap(std::string(kMain) + "/Buttons/QuickGameButton");
    Tap("Canvas/MenuPanel/ModeOptions/PlayButton");
    // With an empty board the check below would pass without having looked at a single card's
    // source.
    ASSERT_FALSE(gm.cardObjectsInBoard.empty());
    everyEffectFeedsSE();  // the cards' own sources
    ASSERT_TRUE(PlayToResults(5));
    Step(60 * 2);  // the results' blocks and their sources
    everyEffectFeedsSE();
}

// Every label names an entry the shipped tables hold in every language.
TEST_F(MenuScreens, EveryLocalizedLabelHasItsTextInEveryLanguage) {
    const Localization& localization = world.localization();
    const std::vector<LocalizedText*> labels = world.FindObjectsOfType<LocalizedText>(true);
    // Keeps the loop from passing on an empty or nearly empty list if the search stopped finding
    // labels.
    ASSERT_GT(labels.size(), 20u);
    for (const LocalizedText* label : labels) {
        const LocalizedString& ref = label->stringReference;
        const StringTable* table = localization.FindTable(ref.table);
        ASSERT_NE(table, nullptr) << ref.Key();
        const auto entry = table->entries.find(ref.entry);
        // The entry is dereferenced below, so a missing one must stop the test first. Its value
        // holds one text per language, and an empty string counts as a missing translation.
        ASSERT_NE(entry, table->entries.end()) << ref.Key();
        for (const std::string& text : entry->second) EXPECT_FALSE(text.empty()) << ref.Key();
    }
}

TEST_F(MenuScreens, EveryFontALabelNamesIsAContentFont) {
    const std::filesystem::path fonts = std::filesystem::path(TWINFLIP_CONTENT) / "fonts";
    for (const Text* text : world.FindObjectsOfType<Text>(true)) {
        // A label that names no font has no file to look for.
        if (text->font.empty()) continue;
        // Labels give the font's name without an extension, so either file type will do.
        const bool found = std::filesystem::exists(fonts / (text->font + ".ttf")) ||
                           std::filesystem::exists(fonts / (text->font + ".otf"));
        EXPECT_TRUE(found) << text->gameObject().name << ": " << text->font;
    }
}

}  // namespace
}  // namespace tf
