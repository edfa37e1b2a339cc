/*
 * Builds the main menu, the privacy screen and the waiting panel, and binds the buttons that lead
 * from screen to screen. BuildMenus runs the builders first and the binders last, because builders
 * leave their screens in GameScene and binders copy those pointers. A screen change hides one
 * object and shows another; the match modes go through OpenModeOptions instead, and a match
 * against the computer through the waiting panel. The confirm dialog must exist before BuildMenus,
 * as the offer to continue copies its pointer. The helpers at the end give the other menu screens
 * the same frame, title and back button.
 */
#include <fmt/format.h>

#include "data/global_datas.h"
#include "match/game_manager.h"
#include "menus/confirm_dialog.h"
#include "menus/mode_options_origin.h"
#include "menus/preview_card_pack.h"
#include "platform/localized_text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shape_layout.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/main_menu_high_score.h"
#include "progression/score_manager.h"
#include "progression/story_panel_ui.h"
#include "scenes/game_scene_parts.h"
#include "scenes/scene_glue.h"
#include "scenes/scene_look.h"
#include "scenes/scene_strings.h"
#include "services/game_version.h"
#include "services/scene_manager.h"

namespace tf::scene_parts {
namespace {

using namespace look;

constexpr float kMenuButtonWidth = 420.0f;
constexpr float kMenuButtonHeight = 72.0f;
// Landscape: two columns about the middle, between the corner buttons' row and the footer.
constexpr float kHalfWidth = 240.0f;
// The height both landscape columns are centred on. The header and best score are offset from it
// too, so changing it moves everything together.
constexpr float kColumnMiddle = -6.0f;
// Eight less than in portrait, which makes the five buttons 40 units shorter in all.
constexpr float kWideMenuButtonHeight = 64.0f;
// The middle of what lies under the back button's row, from the screen's middle.
constexpr float kWideMiddle = -kSmallButtonHeight / 2.0f;
constexpr float kPrivacySize = 18.0f;

// The offset starts at the pinned corner and must point inward: right and down from the top left,
// left and down from the top right.
Button& CornerButton(World& w, GameObject& parent, const char* name, Pin pin, glm::vec2 offset,
                     LocalizedString label) {
    return MakeSecondaryButton(Pinned(w, name, &parent, pin, offset, {150.0f, kSmallButtonHeight}), std::move(label),
                               kBodySize);
}

void BuildHeader(World& w, const GameSceneSetup& setup, GameObject& menu) {
    // Portrait heights follow on from each other: the logo takes 40 to 136 below the top, the
    // title 144 to 200, the mascot 208 to 348, and the buttons start at 364. Making one taller
    // means moving those under it.
    RectTransform& logoRect = Pinned(w, "Logo", &menu, Pin::Top, {0.0f, -40.0f}, {96.0f, 96.0f});
    Image& logo = logoRect.gameObject().AddComponent<Image>();
    logo.sprite = setup.pictures.logo;
    logo.preserveAspect = true;
    logo.raycastTarget = false;
    RectTransform& title = Pinned(w, "Title", &menu, Pin::Top, {0.0f, -144.0f}, {492.0f, 56.0f});
    MakeText(title.gameObject(), 48.0f, kBold).text = "Twinflip";
    RectTransform& mascot = *MascotPicture(w, setup, menu, {0.0f, -208.0f}, 0).gameObject().GetComponent<RectTransform>();
    // In landscape the three stand in the left half, over the best score.
    WhenWide(logoRect, PinnedPose(Pin::Center, {-kHalfWidth, kColumnMiddle + 130.0f}, {96.0f, 96.0f}));
    // Narrower than in portrait: centred at -240, a width of 492 would reach 6 units past the
    // screen's middle into the buttons' half, while 420 ends at -30.
    WhenWide(title, PinnedPose(Pin::Center, {-kHalfWidth, kColumnMiddle + 46.0f}, {420.0f, 56.0f}));
    WhenWide(mascot, PinnedPose(Pin::Center, {-kHalfWidth, kColumnMiddle - 60.0f}, {140.0f, 140.0f}));
}

// The big buttons, one per line, in the order the player reads them; in landscape the right half.
void BuildModeButtons(World& w, GameObject& menu) {
    // Counts five buttons and the four gaps between them, as does the landscape height below. Both
    // must change with the list of buttons.
    const float height = 5.0f * kMenuButtonHeight + 4.0f * kGap;
    RectTransform& rect = Pinned(w, "Buttons", &menu, Pin::Top, {0.0f, -364.0f}, {kMenuButtonWidth, height});
    GameObject& column = rect.gameObject();
    VerticalLayoutGroup& layout = column.AddComponent<VerticalLayoutGroup>();
    layout.spacing = kGap;
    // The layout sizes the buttons from the column, so landscape needs just a new pose for the
    // column and the buttons shrink with it.
    layout.childControlWidth = true;
    layout.childControlHeight = true;
    const std::pair<const char*, const char*> buttons[] = {{"QuickGameButton", "quick_game"},
                                                           {"CustomGameButton", "custom_game"},
                                                           {"StoryButton", "story"},
                                                           {"VersusButton", "versus"},
                                                           {"CodexButton", "codex"}};
    // BindMainMenu finds the buttons by these names under "Buttons", so a name must change in both
    // places. The zero offset is a placeholder, as the layout sets the position.
    for (const auto& [name, entry] : buttons) {
        MakePrimaryButton(Pinned(w, name, &column, Pin::Top, {0.0f, 0.0f}, {kMenuButtonWidth, kMenuButtonHeight}),
                          strings::Menu(entry));
    }
    const float wideHeight = 5.0f * kWideMenuButtonHeight + 4.0f * kGap;
    WhenWide(rect, PinnedPose(Pin::Center, {kHalfWidth, kColumnMiddle}, {kMenuButtonWidth, wideHeight}));
}

// "Best score 120" as one line, centred as a whole in any language and for any number of digits.
void BuildBestScore(World& w, GameScene& scene, GameObject& menu) {
    const glm::vec2 size{kMenuButtonWidth, 36.0f};
    RectTransform& line = Pinned(w, "BestScore", &menu, Pin::Bottom, {0.0f, 90.0f}, size);
    CaptionedLine& shown = line.gameObject().AddComponent<CaptionedLine>();
    shown.line = &MakeText(line.gameObject(), kBodySize);
    // The caption goes to a callback, not straight into the text, because the line joins it with
    // the number. The weak handle makes a late call harmless once the line is gone.
    line.gameObject().AddComponent<LocalizedText>(strings::Menu("best_score"),
                                                  [shown = Weak<CaptionedLine>(&shown)](const std::string& caption) {
                                                      if (shown) shown->caption = caption;
                                                  });
    // The score's own label, which the line shows, lies under it undrawn.
    RectTransform& score = Pinned(w, "HighScore", &menu, Pin::Bottom, {0.0f, 90.0f}, size);
    MainMenuHighScore& highScore = score.gameObject().AddComponent<MainMenuHighScore>();
    highScore.scoreText = &MakeText(score.gameObject(), kBodySize, kBold);
    // Switches off the text component alone. Its object stays active, so the score component on it
    // can go on writing the number that the line reads.
    highScore.scoreText->SetEnabled(false);
    highScore.scoreManager = scene.scoreManager;
    shown.value = highScore.scoreText;
    // One pose for both, so the undrawn label stays under the line. Its middle is at -6 - 164 =
    // -170, which puts its top 16 units under the mascot.
    const RectPose wide = PinnedPose(Pin::Center, {-kHalfWidth, kColumnMiddle - 164.0f}, size);
    WhenWide(line, wide);
    WhenWide(score, wide);
}

// The privacy statement is how a parent checks what the game keeps: a real button, not fine print.
void BuildFooter(World& w, GameObject& menu) {
    GameObject& version = Pinned(w, "Version", &menu, Pin::BottomRight, {-kMargin, kMargin}, {200.0f, kTouch})
                              .gameObject();
    MakeText(version, kSmallSize, kRegular, kText, TextAnchor::MiddleRight);
    version.AddComponent<GameVersion>();
    MakeSecondaryButton(Pinned(w, "PrivacyButton", &menu, Pin::BottomLeft, {kMargin, kMargin}, {210.0f, kTouch}),
                        strings::Menu("privacy"), kPrivacySize);
}

// What the game does with the player's data, shipped with it: it collects nothing.
void BuildPrivacyScreen(World& w, GameScene& scene, GameObject& menuPanel) {
    GameObject& screen = MenuScreen(w, "PrivacyPanel", menuPanel);
    // The main menu's pointer is copied here, so BuildMainMenu must have run before this.
    BindScreenChange(BackButton(w, screen), scene, &screen, scene.mainMenu);
    TitleInBackRowWhenWide(ScreenTitle(w, screen, strings::Menu("privacy")));
    RectTransform& rect = TopBand(w, "Panel", &screen, 168.0f, 300.0f, kMargin);
    GameObject& panel = rect.gameObject();
    MakePanel(panel).raycastTarget = false;
    Localize(MakeText(Filled(w, "Text", &panel, kMargin).gameObject(), kBodySize, kRegular, kText, TextAnchor::UpperLeft),
             strings::Menu("privacy_statement"));
    // Lines of a comfortable length in landscape, rather than across the whole screen.
    WhenWide(rect, PinnedPose(Pin::Center, {0.0f, kWideMiddle}, {680.0f, 200.0f}));
    scene.privacyScreen = &screen;
}

// Neither the path nor the component is tested, so the object must exist and carry a Button. Use
// it for names that the builders are sure to have made.
Button& Find(GameObject& menu, const char* path) { return *menu.Find(path)->GetComponent<Button>(); }

// The panel of the computer's join wait: shown by its button, hidden by the join or by cancelling.
void BuildWaitingPanel(World& w, GameScene& scene, GameObject& menuPanel) {
    GameObject& waiting = Filled(w, "WaitingPanel", &menuPanel).gameObject();
    waiting.AddComponent<Image>().color = kVeil;
    // The message fills what the cancel button leaves, so it reads in the middle of it.
    const float messageHeight = 84.0f;
    // Margin, message, gap, button, margin. The message hangs from the top and the button stands
    // on the bottom, so this sum is what keeps the gap between them.
    const float height = 2.0f * kMargin + messageHeight + kGap + kSmallButtonHeight;
    GameObject& card = Pinned(w, "Card", &waiting, Pin::Center, {0.0f, 0.0f}, {460.0f, height}).gameObject();
    MakeDialogPanel(card);
    Localize(MakeText(Pinned(w, "Message", &card, Pin::Top, {0.0f, -kMargin}, {412.0f, messageHeight}).gameObject(),
                      kBodySize),
             strings::Hud("waiting_opponent"));
    Button& cancel = MakeSecondaryButton(Pinned(w, "CancelButton", &card, Pin::Bottom, {0.0f, kMargin},
                                                {220.0f, kSmallButtonHeight}), strings::Menu("back"));
    cancel.gameObject().tag = GameScene::kBackButtonTag;
    GameManager* gm = scene.gameManager;
    // Hiding the panel would not by itself end the wait, so the game manager is told first.
    cancel.onClick.AddListener([gm, panel = &waiting] {
        gm->PlayButtonClic();
        gm->CancelWaitForAI();
        panel->SetActive(false);
    });
    waiting.SetActive(false);
    scene.waitingPanel = &waiting;
    // The game manager gets the same panel the scene shows, so that a join can hide it.
    gm->joinOnlinePanel = &waiting;
}

// Opens the options panel for one kind of match: the type is recorded first, as the panel's rows
// follow it, and the pack preview shows where a pack is chosen.
void OpenModeOptions(GameScene& scene, GameObject* from, E_GAME_TYPE type, int players) {
    // The order matters: the type, versus flags and player number are set before Open, and the
    // panel is shown after it. `from` is passed along because both the main menu and the versus
    // menu lead here.
    GameManager& gm = *scene.gameManager;
    gm.PlayButtonClic();
    if (type == ShortGame) gm.SetShortGameType();
    if (type == CustomGame) gm.SetCustomGameType();
    if (type == VersusGame) gm.SetVersusGameType();
    // Both flags are set on each opening, so a quick or custom game does not inherit them from an
    // earlier versus match. Against the computer they are the other way round, set by that
    // button's own listener.
    gm.SetIsVersusLocal(type == VersusGame);
    gm.SetIsVersusIA(false);
    // Two for versus and one for the others. For a custom game this is a starting value, read
    // again when the match starts.
    scene.globalDatas->SetPlayerNumber(players);
    scene.modeOptionsOrigin->Open(type, *from);
    from->SetActive(false);
    scene.modeOptions->SetActive(true);
    // The pack preview is optional. Back and Play both hide the preview, so it has to be shown
    // again here.
    if (scene.previewCardPack) scene.previewCardPack->gameObject().SetActive(type != ShortGame);
}

void BindMainMenu(GameScene& scene, GameObject& menu, GameObject& menuPanel) {
    GameManager* gm = scene.gameManager;
    GameScene* s = &scene;
    Find(menu, "Buttons/QuickGameButton").onClick.AddListener([s, m = &menu] { OpenModeOptions(*s, m, ShortGame, 1); });
    Find(menu, "Buttons/CustomGameButton").onClick.AddListener([s, m = &menu] { OpenModeOptions(*s, m, CustomGame, 1); });
    Button& story = Find(menu, "Buttons/StoryButton");
    // The story has no options panel, so its type is recorded by this extra listener and the
    // screen change is bound separately.
    story.onClick.AddListener([gm] { gm->SetStoryGameType(); });
    BindScreenChange(story, scene, &menu, &scene.storyPanel->gameObject());
    BindScreenChange(Find(menu, "Buttons/VersusButton"), scene, &menu, scene.versusMenu);
    // Looked up now, not at the click, so the codex screens must have been built already.
    BindScreenChange(Find(menu, "Buttons/CodexButton"), scene, &menu, menuPanel.Find("CodexPanel"));
    BindScreenChange(Find(menu, "OptionsButton"), scene, &menu, scene.optionsScreen);
    BindScreenChange(Find(menu, "PrivacyButton"), scene, &menu, scene.privacyScreen);
    // The menu's SceneManager does the quitting. It is held weakly and tested, as the answer comes
    // some time after the click. Keeping on playing needs no action.
    Find(menu, "QuitButton").onClick.AddListener([gm, s, m = &menu, quit = Weak<SceneManager>(menu.GetComponent<SceneManager>())] {
        gm->PlayButtonClic();
        const ConfirmQuestion question{strings::Menu("quit_question"), strings::Menu("keep_playing"), strings::Menu("quit")};
        s->confirmDialog->Ask(question, nullptr, [quit] { if (quit) quit->QuitApplication(); }, m);
    });
}

// At start, over the main menu: a match kept from an earlier run goes on, or gives way to a new one.
void BindContinueOffer(GameScene& scene, GameObject& menu) {
    GameManager* gm = scene.gameManager;
    // Unlike the quit question, both answers act here: the first resumes the kept match, the
    // second discards it. The dialog's pointer is copied at binding, so a dialog built later would
    // not be seen.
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
    // Starts at once, without the options panel, so it sets the versus flags itself.
    Find(versus, "VersusComputerButton").onClick.AddListener([s] {
        GameManager& gm = *s->gameManager;
        gm.PlayButtonClic();
        gm.SetIsVersusLocal(false);
        gm.SetIsVersusIA(true);
        // Shown before the game starts: if the join came at once, showing the panel afterwards
        // would bring it back over a running match.
        s->waitingPanel->SetActive(true);
        gm.StartOnlineVersusGame();
    });
}

}  // namespace

Image& MascotPicture(World& w, const GameSceneSetup& setup, GameObject& screen, glm::vec2 offset, std::size_t mood) {
    Image& mascot = Pinned(w, "Mascot", &screen, Pin::Top, offset, {140.0f, 140.0f}).gameObject().AddComponent<Image>();
    const std::vector<const Sprite*>& moods = setup.pictures.mascot;
    // A mood beyond the pictures supplied gives an image without a sprite instead of reading past
    // the end: with two pictures, moods 0 and 1 have one and mood 2 has none.
    mascot.sprite = mood < moods.size() ? moods[mood] : nullptr;
    mascot.preserveAspect = true;
    mascot.raycastTarget = false;
    return mascot;
}

// Makes a hidden screen, a column in portrait and the whole menu panel in landscape. It stays
// hidden until a button shows it; the main menu is built without this, as it starts visible.
GameObject& MenuScreen(World& w, const std::string& name, GameObject& menuPanel) {
    RectTransform& rect = Column(w, name, &menuPanel);
    rect.gameObject().SetActive(false);
    WhenWide(rect, FilledPose());
    return rect.gameObject();
}

// Puts the heading one gap below the back button's row, with `top` moving both down together. The
// text is returned so that a caller can give it a landscape pose.
Text& ScreenTitle(World& w, GameObject& screen, LocalizedString title, float top) {
    GameObject& object = TopBand(w, "Title", &screen, top + kSmallButtonHeight + kGap, 56.0f, kMargin).gameObject();
    Text& text = MakeText(object, kHeadingSize, kBold);
    Localize(text, std::move(title));
    return text;
}

void TitleInBackRowWhenWide(Text& title) {
    RectTransform& rect = *title.gameObject().GetComponent<RectTransform>();
    // Between the back button and its mirror on the right, so the heading stays centred.
    const float side = kMargin + kBackButtonWidth + kGap;
    // The anchors span the full width, so the negative size is what is taken off it: a side of 200
    // on a screen 1280 wide would leave 880 for the heading.
    WhenWide(rect, {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -kMargin}, {-2.0f * side, kSmallButtonHeight}});
}

// Only builds and tags the button. The caller must bind where it leads, either through
// BindScreenChange or with its own listener.
Button& BackButton(World& w, GameObject& screen) {
    Button& button = MakeSecondaryButton(Pinned(w, "BackButton", &screen, Pin::TopLeft, {kMargin, -kMargin},
                                                {kBackButtonWidth, kSmallButtonHeight}), strings::Menu("back"), kBodySize);
    button.gameObject().tag = GameScene::kBackButtonTag;
    return button;
}

// Both pointers are copied when this is called, so a screen must be built before it is bound, and
// must live as long as the button can be pressed. A null on either side skips that half of the
// change.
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
    // The quit question gets this component from the menu, so it must be added before BindMainMenu
    // runs.
    menu.AddComponent<SceneManager>();
    BuildHeader(w, setup, menu);
    BuildModeButtons(w, menu);
    // Where the application cannot quit, the button is hidden, not left out, because BindMainMenu
    // looks it up without a test.
    CornerButton(w, menu, "QuitButton", Pin::TopLeft, {kMargin, -kMargin}, strings::Menu("quit"))
        .gameObject().SetActive(w.application().CanQuit());
    CornerButton(w, menu, "OptionsButton", Pin::TopRight, {-kMargin, -kMargin}, strings::Menu("options"));
    BuildBestScore(w, scene, menu);
    BuildFooter(w, menu);
    scene.mainMenu = &menu;
}

void BuildMenus(World& w, const GameSceneSetup& setup, GameScene& scene) {
    // MenuPanel is the parent of all these screens, so it must be set on the game manager before
    // this call.
    GameObject& menuPanel = *scene.gameManager->MenuPanel;
    BuildMainMenu(w, setup, scene, menuPanel);
    BuildVersusMenu(w, setup, scene, menuPanel);
    BuildModeOptions(w, setup, scene, menuPanel);
    BuildStoryScreen(w, setup, scene, menuPanel);
    BuildCodexScreens(w, setup, scene, menuPanel);
    BuildOptionsScreen(w, scene, menuPanel);
    BuildParentsScreen(w, scene, menuPanel);
    BuildPrivacyScreen(w, scene, menuPanel);
    BuildWaitingPanel(w, scene, menuPanel);
    // These come last, since they read the versus, options, privacy and story pointers that the
    // builders above fill in.
    BindMainMenu(scene, *scene.mainMenu, menuPanel);
    BindVersusMenu(scene, *scene.mainMenu);
    BindContinueOffer(scene, *scene.mainMenu);
}

}  // namespace tf::scene_parts
