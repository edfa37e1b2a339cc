#include <fmt/format.h>

#include "hud/current_game_infos_panel.h"
#include "hud/end_game_panel_ui.h"
#include "hud/level_id_item_ui.h"
#include "hud/player_name_panel.h"
#include "hud/player_stat_bloc_item_ui.h"
#include "match/ai_brain.h"
#include "match/game_manager.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/particle_effect.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/story_button_item_ui.h"
#include "progression/story_panel_ui.h"
#include "scenes/game_scene_parts.h"
#include "scenes/hud_strings.h"

namespace tf::scene_parts {
namespace {

constexpr glm::vec2 kScreen{540.0f, 960.0f};  // the canvas reference resolution

void BuildPlayerName(World& w, GameScene& scene, GameObject& gamePanel) {
    GameObject& nameObject = AddRect(w, "PlayerNamePanel", &gamePanel, {170.0f, 900.0f}, {200.0f, 50.0f}).gameObject();
    PlayerNamePanel& panel = nameObject.AddComponent<PlayerNamePanel>();
    panel.playerText = &AddLabel(nameObject);
    panel.colors = {Color{0.2f, 0.4f, 1.0f, 1.0f}, Color{1.0f, 0.3f, 0.2f, 1.0f}};
    Animator& animator = nameObject.AddComponent<Animator>();
    animator.AddState("Idle", Clip(0.0f, AnimatedProperty::ScaleX, 1.0f, 1.0f));
    animator.AddState("ChangeEffect", Clip(0.3f, AnimatedProperty::ScaleX, 1.2f, 1.0f));
    panel.anim = &animator;
    scene.playerNamePanel = &panel;
}

void BuildGamePanelItems(World& w, GameScene& scene, GameObject& gamePanel) {
    BuildPlayerName(w, scene, gamePanel);
    GameObject& levelObject = AddRect(w, "LevelIDItem", &gamePanel, {20.0f, 900.0f}, {140.0f, 50.0f}).gameObject();
    scene.levelIDItem = &levelObject.AddComponent<LevelIDItemUI>();
    scene.levelIDItem->textLevelID = &AddLabel(levelObject);

    GameObject& infos = AddRect(w, "CurrentGameInfosPanel", &gamePanel, {20.0f, 20.0f}, {500.0f, 60.0f}).gameObject();
    scene.currentGameInfosPanel = &infos.AddComponent<CurrentGameInfosPanel>();
    for (int i = 0; i < 5; ++i) {
        GameObject& item = AddRect(w, fmt::format("Item{}", i), &infos, {0.0f, 0.0f}, {100.0f, 60.0f}).gameObject();
        scene.currentGameInfosPanel->items.push_back(&item);
    }
}

void BuildQuitButton(World& w, GameScene& scene, GameObject& gamePanel) {
    GameObject& quit = AddRect(w, "QuitButton", &gamePanel, {460.0f, 880.0f}, {60.0f, 60.0f}).gameObject();
    quit.AddComponent<Image>();
    GameManager* gm = scene.gameManager;
    quit.AddComponent<Button>().onClick.AddListener([gm] {
        gm->PlayButtonClic();
        gm->QuitGame();
    });
    quit.SetActive(false);
    scene.quitButton = &quit;
}

void BuildOpeningPanels(World& w, GameScene& scene, GameObject& root) {
    GameManager& gm = *scene.gameManager;
    GameObject& atBegin = AddRect(w, "atBeginPanel", &root, {0.0f, 780.0f}, {540.0f, 80.0f}).gameObject();
    AddLabel(atBegin).text = "Memorise the cards!";
    Animator& atBeginAnimator = atBegin.AddComponent<Animator>();
    atBeginAnimator.AddState("Shown", Clip(0.0f, AnimatedProperty::Alpha, 1.0f, 1.0f));
    atBeginAnimator.AddState("AlphaOff", Clip(0.3f, AnimatedProperty::Alpha, 1.0f, 0.0f));
    gm.atBeginPanel = &atBegin;
    gm.atBeginPanelAnim = &atBeginAnimator;

    gm.versusPanel = &AddRect(w, "versusPanel", &root, {0.0f, 700.0f}, {540.0f, 60.0f}).gameObject();
    gm.versusPanel->SetActive(false);
    gm.joinOnlinePanel = &AddRect(w, "joinOnlinePanel", &root, {0.0f, 600.0f}, {540.0f, 60.0f}).gameObject();

    // The veil covers the board while the computer plays, so taps cannot reach the cards.
    scene.veil = &AddRect(w, "versusVoile", &root, {0.0f, 0.0f}, kScreen).gameObject();
    scene.veil->AddComponent<Image>().color = Color{0.0f, 0.0f, 0.0f, 0.3f};
    scene.aiBrain->versusVoile = scene.veil;
}

void BuildStoryPanel(World& w, GameScene& scene, GameObject& root) {
    GameObject& story = AddRect(w, "StoryPanel", &root, {0.0f, 0.0f}, kScreen).gameObject();
    scene.storyPanel = &story.AddComponent<StoryPanelUI>();
    GameObject& grid = AddRect(w, "Levels", &story, {20.0f, 100.0f}, {500.0f, 760.0f}).gameObject();
    GridLayoutGroup& layout = grid.AddComponent<GridLayoutGroup>();
    layout.cellSize = {120.0f, 120.0f};
    layout.spacing = {10.0f, 10.0f};
    scene.storyPanel->itemUIPrefab = StoryButtonTemplate();
    scene.storyPanel->itemUIPrefabRoot = &grid;
    story.SetActive(false);
}

// A results button closes the panel and the victory effect before its action runs.
Button& ResultsButton(World& w, GameScene& scene, GameObject& results, const char* name, float x) {
    GameObject& object = AddRect(w, name, &results, {x, 20.0f}, {160.0f, 60.0f}).gameObject();
    object.AddComponent<Image>();
    Button& button = object.AddComponent<Button>();
    GameManager* gm = scene.gameManager;
    button.onClick.AddListener([gm, panel = &results] {
        gm->PlayButtonClic();
        panel->SetActive(false);
        if (gm->particleSystemVictory) gm->particleSystemVictory->SetActive(false);
    });
    return button;
}

void BindResultsButtons(World& w, GameScene& scene, GameObject& results) {
    GameManager* gm = scene.gameManager;
    scene.replayButton = &ResultsButton(w, scene, results, "ReplayButton", 10.0f);
    scene.replayButton->onClick.AddListener([gm] { gm->ReloadGame(); });
    scene.nextLevelButton = &ResultsButton(w, scene, results, "NextStoryLevelButton", 190.0f);
    scene.nextLevelButton->onClick.AddListener([gm] { gm->PlayNextStoryLevel(); });
    scene.menuButton = &ResultsButton(w, scene, results, "MenuButton", 370.0f);
    scene.menuButton->onClick.AddListener([gm] { gm->QuitGame(); });
}

}  // namespace

void BuildPanels(World& w, GameScene& scene) {
    GameObject& root = scene.canvas->gameObject();
    GameManager& gm = *scene.gameManager;
    gm.MenuPanel = &AddRect(w, "MenuPanel", &root, {0.0f, 0.0f}, kScreen).gameObject();
    GameObject& gamePanel = AddRect(w, "GamePanel", &root, {0.0f, 0.0f}, kScreen).gameObject();
    gamePanel.SetActive(false);
    gm.GamePanel = &gamePanel;
    BuildGamePanelItems(w, scene, gamePanel);
    // Inside the match screen, so that every way out of a match hides it along with the screen.
    BuildQuitButton(w, scene, gamePanel);
    BuildOpeningPanels(w, scene, root);
    BuildResultsPanel(w, scene);
    BuildStoryPanel(w, scene, root);

    gm.QuitButton = scene.quitButton;
    gm.canvas = scene.canvas;
    gm.playerPanelScript = scene.playerNamePanel;
    gm.levelIDItem = scene.levelIDItem;
}

void BuildResultsPanel(World& w, GameScene& scene) {
    GameObject& results = AddRect(w, "EndGamePanel", &scene.canvas->gameObject(), {0.0f, 0.0f}, kScreen).gameObject();
    EndGamePanelUI& panel = results.AddComponent<EndGamePanelUI>();
    panel.headBG = &AddRect(w, "HeadBG", &results, {0.0f, 860.0f}, {540.0f, 100.0f}).gameObject();
    panel.headBG->AddComponent<Image>().raycastTarget = false;
    panel.headText = &AddLabel(AddRect(w, "Head", &results, {0.0f, 860.0f}, {540.0f, 100.0f}).gameObject());
    panel.root = &AddRect(w, "Blocks", &results, {20.0f, 100.0f}, {500.0f, 740.0f}).gameObject()
                      .AddComponent<VerticalLayoutGroup>();
    panel.playerStatBlocPrefab = ResultsBlockTemplate();
    panel.localEndGameHead = hud_strings::Ref(hud_strings::kEndGame);
    panel.localWinGame = hud_strings::Ref(hud_strings::kWin);
    panel.localPlayer = hud_strings::Ref(hud_strings::kPlayer);
    panel.localPlayerName = hud_strings::Ref(hud_strings::kPlayer);
    panel.pColor = {Color{0.2f, 0.4f, 1.0f, 1.0f}, Color{1.0f, 0.3f, 0.2f, 1.0f}};
    panel.audioSource = &w.CreateObject("Jingle", &results).AddComponent<AudioSource>();
    panel.transformsToHide = {scene.gameManager->GamePanel, scene.quitButton};
    BindResultsButtons(w, scene, results);
    panel.ReplayButton = scene.replayButton;
    panel.NextStoryLevelButton = scene.nextLevelButton;
    scene.endGamePanel = &panel;
    scene.gameManager->endGamePanel = &panel;
}

}  // namespace tf::scene_parts
