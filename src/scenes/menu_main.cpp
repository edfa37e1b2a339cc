#include <fmt/format.h>

#include "data/global_datas.h"
#include "match/game_manager.h"
#include "menus/confirm_dialog.h"
#include "menus/mode_options_origin.h"
#include "menus/preview_card_pack.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/main_menu_high_score.h"
#include "progression/score_manager.h"
#include "progression/story_panel_ui.h"
#include "scenes/game_scene_parts.h"
#include "scenes/scene_look.h"
#include "scenes/scene_strings.h"
#include "services/game_version.h"
#include "services/scene_manager.h"

namespace tf::scene_parts {
namespace {

using namespace look;

constexpr float kMenuButtonWidth = 420.0f;
constexpr float kMenuButtonHeight = 72.0f;

Button& CornerButton(World& w, GameObject& parent, const char* name, Pin pin, glm::vec2 offset,
                     LocalizedString label) {
    return MakeSecondaryButton(Pinned(w, name, &parent, pin, offset, {150.0f, kSmallButtonHeight}), std::move(label),
                               kBodySize);
}

void BuildHeader(World& w, const GameSceneSetup& setup, GameObject& menu) {
    Image& logo = Pinned(w, "Logo", &menu, Pin::Top, {0.0f, -40.0f}, {96.0f, 96.0f}).gameObject().AddComponent<Image>();
    logo.sprite = setup.pictures.logo;
    logo.preserveAspect = true;
    logo.raycastTarget = false;
    MakeText(Pinned(w, "Title", &menu, Pin::Top, {0.0f, -144.0f}, {492.0f, 56.0f}).gameObject(), 48.0f, kBold).text =
        "Twinflip";
    MascotPicture(w, setup, menu, {0.0f, -208.0f}, 0);
}

// The big buttons, one per line, in the order the player reads them.
GameObject& BuildModeButtons(World& w, GameObject& menu) {
    const float height = 5.0f * kMenuButtonHeight + 4.0f * kGap;
    GameObject& column = Pinned(w, "Buttons", &menu, Pin::Top, {0.0f, -364.0f}, {kMenuButtonWidth, height}).gameObject();
    VerticalLayoutGroup& layout = column.AddComponent<VerticalLayoutGroup>();
    layout.spacing = kGap;
    layout.childControlWidth = true;
    const std::pair<const char*, const char*> buttons[] = {{"QuickGameButton", "quick_game"},
                                                           {"CustomGameButton", "custom_game"},
                                                           {"StoryButton", "story"},
                                                           {"VersusButton", "versus"},
                                                           {"CodexButton", "codex"}};
    for (const auto& [name, entry] : buttons) {
        MakePrimaryButton(Pinned(w, name, &column, Pin::Top, {0.0f, 0.0f}, {kMenuButtonWidth, kMenuButtonHeight}),
                          strings::Menu(entry));
    }
    return column;
}

void BuildFooter(World& w, GameScene& scene, GameObject& menu) {
    Text& caption = MakeText(Pinned(w, "HighScoreCaption", &menu, Pin::Bottom, {-128.0f, 90.0f}, {240.0f, 36.0f})
                                 .gameObject(), kBodySize, kRegular, kText, TextAnchor::MiddleRight);
    Localize(caption, strings::Menu("best_score"));
    GameObject& score = Pinned(w, "HighScore", &menu, Pin::Bottom, {68.0f, 90.0f}, {120.0f, 36.0f}).gameObject();
    MainMenuHighScore& highScore = score.AddComponent<MainMenuHighScore>();
    highScore.scoreText = &MakeText(score, kBodySize, kBold, kText, TextAnchor::MiddleLeft);
    highScore.scoreManager = scene.scoreManager;

    GameObject& version = Pinned(w, "Version", &menu, Pin::BottomRight, {-kMargin, kMargin}, {200.0f, kTouch}).gameObject();
    MakeText(version, kSmallSize, kRegular, kText, TextAnchor::MiddleRight);
    version.AddComponent<GameVersion>();

    GameObject& privacy = Pinned(w, "PrivacyButton", &menu, Pin::BottomLeft, {kMargin, kMargin}, {200.0f, kTouch}).gameObject();
    privacy.AddComponent<Image>().color = Color::Clear();
    Localize(ChildLabel(w, privacy, kSmallSize, kRegular, kSecondaryLine, TextAnchor::MiddleLeft), strings::Menu("privacy"));
    privacy.AddComponent<Button>();
}

// What the game does with the player's data, shipped with it: it collects nothing.
void BuildPrivacyScreen(World& w, GameScene& scene, GameObject& menuPanel) {
    GameObject& screen = MenuScreen(w, "PrivacyPanel", menuPanel);
    BindScreenChange(BackButton(w, screen), scene, &screen, scene.mainMenu);
    ScreenTitle(w, screen, strings::Menu("privacy"));
    GameObject& panel = TopBand(w, "Panel", &screen, 168.0f, 300.0f, kMargin).gameObject();
    MakePanel(panel).raycastTarget = false;
    Localize(MakeText(Filled(w, "Text", &panel, kMargin).gameObject(), kBodySize, kRegular, kText, TextAnchor::UpperLeft),
             strings::Menu("privacy_statement"));
    scene.privacyScreen = &screen;
}

Button& Find(GameObject& menu, const char* path) { return *menu.Find(path)->GetComponent<Button>(); }

// The panel of the computer's join wait: shown by its button, hidden by the join or by cancelling.
void BuildWaitingPanel(World& w, GameScene& scene, GameObject& menuPanel) {
    GameObject& waiting = Filled(w, "WaitingPanel", &menuPanel).gameObject();
    waiting.AddComponent<Image>().color = kVeil;
    GameObject& card = Pinned(w, "Card", &waiting, Pin::Center, {0.0f, 0.0f}, {460.0f, 240.0f}).gameObject();
    MakePanel(card);
    Localize(MakeText(Pinned(w, "Message", &card, Pin::Top, {0.0f, -kMargin}, {412.0f, 100.0f}).gameObject(), kBodySize),
             strings::Hud("waiting_opponent"));
    Button& cancel = MakeSecondaryButton(Pinned(w, "CancelButton", &card, Pin::Bottom, {0.0f, kMargin},
                                                {220.0f, kSmallButtonHeight}), strings::Menu("back"));
    cancel.gameObject().tag = GameScene::kBackButtonTag;
    GameManager* gm = scene.gameManager;
    cancel.onClick.AddListener([gm, panel = &waiting] {
        gm->PlayButtonClic();
        gm->CancelWaitForAI();
        panel->SetActive(false);
    });
    waiting.SetActive(false);
    scene.waitingPanel = &waiting;
    gm->joinOnlinePanel = &waiting;
}

void BuildVersusMenu(World& w, const GameSceneSetup& setup, GameScene& scene, GameObject& menuPanel) {
    GameObject& versus = MenuScreen(w, "VersusMenu", menuPanel);
    BackButton(w, versus);
    ScreenTitle(w, versus, strings::Menu("versus"));
    MascotPicture(w, setup, versus, {0.0f, -170.0f}, 1);
    const float width = kReference.x - 2.0f * kMargin;
    MakePrimaryButton(Pinned(w, "VersusLocalButton", &versus, Pin::Center, {0.0f, 60.0f}, {width, kBigButtonHeight}),
                      strings::Menu("versus_local"), 26.0f);
    MakePrimaryButton(Pinned(w, "VersusComputerButton", &versus, Pin::Center, {0.0f, -40.0f}, {width, kBigButtonHeight}),
                      strings::Menu("versus_computer"), 26.0f);
    scene.versusMenu = &versus;
}

// Opens the options panel for one kind of match: the type is recorded first, as the panel's rows
// follow it, and the pack preview shows where a pack is chosen.
void OpenModeOptions(GameScene& scene, GameObject* from, E_GAME_TYPE type, int players) {
    GameManager& gm = *scene.gameManager;
    gm.PlayButtonClic();
    if (type == ShortGame) gm.SetShortGameType();
    if (type == CustomGame) gm.SetCustomGameType();
    if (type == VersusGame) gm.SetVersusGameType();
    gm.SetIsVersusLocal(type == VersusGame);
    gm.SetIsVersusIA(false);
    scene.globalDatas->SetPlayerNumber(players);
    scene.modeOptionsOrigin->Open(type, *from);
    from->SetActive(false);
    scene.modeOptions->SetActive(true);
    if (scene.previewCardPack) scene.previewCardPack->gameObject().SetActive(type != ShortGame);
}

void BindMainMenu(GameScene& scene, GameObject& menu, GameObject& menuPanel) {
    GameManager* gm = scene.gameManager;
    GameScene* s = &scene;
    Find(menu, "Buttons/QuickGameButton").onClick.AddListener([s, m = &menu] { OpenModeOptions(*s, m, ShortGame, 1); });
    Find(menu, "Buttons/CustomGameButton").onClick.AddListener([s, m = &menu] { OpenModeOptions(*s, m, CustomGame, 1); });
    Button& story = Find(menu, "Buttons/StoryButton");
    story.onClick.AddListener([gm] { gm->SetStoryGameType(); });
    BindScreenChange(story, scene, &menu, &scene.storyPanel->gameObject());
    BindScreenChange(Find(menu, "Buttons/VersusButton"), scene, &menu, scene.versusMenu);
    BindScreenChange(Find(menu, "Buttons/CodexButton"), scene, &menu, menuPanel.Find("CodexPanel"));
    BindScreenChange(Find(menu, "OptionsButton"), scene, &menu, scene.optionsScreen);
    BindScreenChange(Find(menu, "PrivacyButton"), scene, &menu, scene.privacyScreen);
    Find(menu, "QuitButton").onClick.AddListener([gm, s, m = &menu, quit = Weak<SceneManager>(menu.GetComponent<SceneManager>())] {
        gm->PlayButtonClic();
        const ConfirmQuestion question{strings::Menu("quit_question"), strings::Menu("keep_playing"), strings::Menu("quit")};
        s->confirmDialog->Ask(question, nullptr, [quit] { if (quit) quit->QuitApplication(); }, m);
    });
}

// At start, over the main menu: a match kept from an earlier run goes on, or gives way to a new one.
void BindContinueOffer(GameScene& scene, GameObject& menu) {
    GameManager* gm = scene.gameManager;
    gm->offerToContinue = [gm, dialog = scene.confirmDialog, m = &menu] {
        const ConfirmQuestion question{strings::Menu("continue_title"), strings::Menu("continue"), strings::Menu("new_game")};
        dialog->Ask(question, [gm] { gm->ContinueMatch(); }, [gm] { gm->ForgetMatchInProgress(); }, m);
    };
}

void BindVersusMenu(GameScene& scene, GameObject& menu) {
    GameObject& versus = *scene.versusMenu;
    GameScene* s = &scene;
    BindScreenChange(*versus.Find("BackButton")->GetComponent<Button>(), scene, &versus, &menu);
    Find(versus, "VersusLocalButton").onClick.AddListener([s, v = &versus] { OpenModeOptions(*s, v, VersusGame, 2); });
    Find(versus, "VersusComputerButton").onClick.AddListener([s] {
        GameManager& gm = *s->gameManager;
        gm.PlayButtonClic();
        gm.SetIsVersusLocal(false);
        gm.SetIsVersusIA(true);
        s->waitingPanel->SetActive(true);
        gm.StartOnlineVersusGame();
    });
}

}  // namespace

Image& MascotPicture(World& w, const GameSceneSetup& setup, GameObject& screen, glm::vec2 offset, std::size_t mood) {
    Image& mascot = Pinned(w, "Mascot", &screen, Pin::Top, offset, {140.0f, 140.0f}).gameObject().AddComponent<Image>();
    const std::vector<const Sprite*>& moods = setup.pictures.mascot;
    mascot.sprite = mood < moods.size() ? moods[mood] : nullptr;
    mascot.preserveAspect = true;
    mascot.raycastTarget = false;
    return mascot;
}

GameObject& MenuScreen(World& w, const std::string& name, GameObject& menuPanel) {
    GameObject& screen = Column(w, name, &menuPanel).gameObject();
    screen.SetActive(false);
    return screen;
}

Text& ScreenTitle(World& w, GameObject& screen, LocalizedString title, float top) {
    GameObject& object = TopBand(w, "Title", &screen, top + kSmallButtonHeight + kGap, 56.0f, kMargin).gameObject();
    Text& text = MakeText(object, kHeadingSize, kBold);
    Localize(text, std::move(title));
    return text;
}

Button& BackButton(World& w, GameObject& screen) {
    Button& button = MakeSecondaryButton(Pinned(w, "BackButton", &screen, Pin::TopLeft, {kMargin, -kMargin},
                                                {150.0f, kSmallButtonHeight}), strings::Menu("back"), kBodySize);
    button.gameObject().tag = GameScene::kBackButtonTag;
    return button;
}

void BindScreenChange(Button& button, GameScene& scene, GameObject* from, GameObject* to) {
    GameManager* gm = scene.gameManager;
    button.onClick.AddListener([gm, from, to] {
        gm->PlayButtonClic();
        if (from) from->SetActive(false);
        if (to) to->SetActive(true);
    });
}

void BuildMainMenu(World& w, const GameSceneSetup& setup, GameScene& scene, GameObject& menuPanel) {
    // The whole screen, so the small buttons sit in its corners; the rest stands in the middle.
    GameObject& menu = Filled(w, "MainMenu", &menuPanel).gameObject();
    menu.AddComponent<SceneManager>();
    BuildHeader(w, setup, menu);
    BuildModeButtons(w, menu);
    CornerButton(w, menu, "QuitButton", Pin::TopLeft, {kMargin, -kMargin}, strings::Menu("quit"));
    CornerButton(w, menu, "OptionsButton", Pin::TopRight, {-kMargin, -kMargin}, strings::Menu("options"));
    BuildFooter(w, scene, menu);
    scene.mainMenu = &menu;
}

void BuildMenus(World& w, const GameSceneSetup& setup, GameScene& scene) {
    GameObject& menuPanel = *scene.gameManager->MenuPanel;
    BuildMainMenu(w, setup, scene, menuPanel);
    BuildVersusMenu(w, setup, scene, menuPanel);
    BuildModeOptions(w, setup, scene, menuPanel);
    BuildStoryScreen(w, setup, scene, menuPanel);
    BuildCodexScreens(w, setup, scene, menuPanel);
    BuildOptionsScreen(w, scene, menuPanel);
    BuildPrivacyScreen(w, scene, menuPanel);
    BuildWaitingPanel(w, scene, menuPanel);
    BindMainMenu(scene, *scene.mainMenu, menuPanel);
    BindVersusMenu(scene, *scene.mainMenu);
    BindContinueOffer(scene, *scene.mainMenu);
}

}  // namespace tf::scene_parts
