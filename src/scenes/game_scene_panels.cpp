#include <fmt/format.h>

#include "hud/current_game_infos_panel.h"
#include "hud/level_id_item_ui.h"
#include "hud/match_progress_ui.h"
#include "hud/mascotte_behaviour.h"
#include "hud/player_name_panel.h"
#include "match/ai_brain.h"
#include "match/game_manager.h"
#include "menus/confirm_dialog.h"
#include "platform/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shape_layout.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "scenes/game_scene_parts.h"
#include "scenes/hud_strings.h"
#include "scenes/scene_look.h"
#include "scenes/scene_strings.h"

namespace tf::scene_parts {
namespace {

using namespace look;

// The smallest size a label holding a typed name shrinks to: still easy to read.
constexpr float kNameFloor = 16.0f;

constexpr float kBarHeight = 80.0f;
constexpr float kMascotSide = 120.0f;

// On a screen wider than tall the board takes the left and a column on the right holds, from
// the top, the bar, the progress, whose turn it is and the match's note (clear of the question
// of a dialog over the match); the opening's note and the mascot stand at its foot.
constexpr float kSideWidth = 300.0f;
constexpr float kBoardInset = kGap;  // above and below the board: its words stay big enough
struct Slot {
    float top;  // from the canvas's top
    float height;
};
constexpr Slot kBarSlot{kMargin, kSmallButtonHeight};
constexpr Slot kProgressSlot{kBarSlot.top + kBarSlot.height + kGap, 72.0f};
constexpr Slot kNameSlot{kProgressSlot.top + kProgressSlot.height + kGap, kSmallButtonHeight};
constexpr Slot kInfoSlot{kNameSlot.top + kNameSlot.height + kGap, 56.0f};
constexpr float kWideMascotSide = 96.0f;
constexpr glm::vec2 kWideNoteSize{kSideWidth, 104.0f};  // over the mascot

RectPose SidePose(Slot slot) { return PinnedPose(Pin::TopRight, {-kMargin, -slot.top}, {kSideWidth, slot.height}); }

// The left of a wide screen, beside the column.
RectPose WideBoardPose() { return InsetPose(kMargin, kBoardInset, kSideWidth + 2.0f * kMargin, kBoardInset); }

void BuildPlayerName(World& w, GameScene& scene, GameObject& bar) {
    RectTransform& nameRect = Pinned(w, "PlayerNamePanel", &bar, Pin::Center, {0.0f, 0.0f}, {220.0f, kSmallButtonHeight});
    WhenWide(nameRect, PinnedPose(Pin::Top, {0.0f, kBarSlot.top - kNameSlot.top}, {kSideWidth, kNameSlot.height}));
    GameObject& nameObject = nameRect.gameObject();
    // A white pill under the name: the players' colours do not read on the sky.
    Image& pill = nameObject.AddComponent<Image>();
    pill.color = Color::White();
    pill.cornerRadius = kSmallButtonHeight * 0.5f;
    pill.shadow = true;
    pill.raycastTarget = false;
    PlayerNamePanel& panel = nameObject.AddComponent<PlayerNamePanel>();
    // Clear of the pill's round ends; a name the players typed shrinks to fit rather than wrap out of it.
    RectTransform& inside = Filled(w, "Text", &nameObject);
    inside.SetSizeDelta({-2.0f * kGap, 0.0f});
    panel.playerText = &MakeText(inside.gameObject(), kButtonSize, kBold);
    panel.playerText->raycastTarget = false;
    panel.playerText->minFontSize = kNameFloor;
    panel.playerText->richText = false;
    panel.backing = &pill;
    pill.SetEnabled(false);  // until a turn names its player
    panel.colors = {kPlayer1, kPlayer2Ink};
    Animator& animator = nameObject.AddComponent<Animator>();
    animator.AddState("Idle", Clip(0.0f, AnimatedProperty::ScaleX, 1.0f, 1.0f));
    animator.AddState("ChangeEffect", Clip(0.3f, AnimatedProperty::ScaleX, 1.2f, 1.0f));
    panel.anim = &animator;
    scene.playerNamePanel = &panel;
}

// Quit on the left, whose turn in the middle, the story level on the right; in a wide screen's
// column whose turn goes under the progress.
void BuildTopBar(World& w, GameScene& scene, GameObject& gamePanel) {
    RectTransform& barRect = TopBand(w, "TopBar", &gamePanel, 0.0f, kBarHeight);
    WhenWide(barRect, SidePose(kBarSlot));
    GameObject& bar = barRect.gameObject();
    RectTransform& quitRect = Pinned(w, "QuitButton", &bar, Pin::Left, {kGap, 0.0f}, {130.0f, kSmallButtonHeight});
    WhenWide(quitRect, PinnedPose(Pin::Left, {0.0f, 0.0f}, {130.0f, kSmallButtonHeight}));
    Button& quit = MakeSecondaryButton(quitRect, strings::Hud("quit"), kBodySize);
    GameObject& quitObject = quit.gameObject();
    quitObject.tag = GameScene::kBackButtonTag;
    GameScene* s = &scene;
    quit.onClick.AddListener([s, asked = &quitObject] {
        GameManager* gm = s->gameManager;
        gm->PlayButtonClic();
        const ConfirmQuestion leave{strings::Menu("leave_question"), strings::Menu("keep_playing"), strings::Menu("quit")};
        s->confirmDialog->Ask(leave, nullptr, [gm] { gm->QuitGame(); }, asked);
    });
    quitObject.SetActive(false);
    scene.quitButton = &quitObject;
    BuildPlayerName(w, scene, bar);
    RectTransform& levelRect = Pinned(w, "LevelIDItem", &bar, Pin::Right, {-kGap, 0.0f}, {130.0f, kSmallButtonHeight});
    WhenWide(levelRect, PinnedPose(Pin::Right, {0.0f, 0.0f}, {130.0f, kSmallButtonHeight}));
    GameObject& level = levelRect.gameObject();
    scene.levelIDItem = &level.AddComponent<LevelIDItemUI>();
    scene.levelIDItem->textLevelID = &MakeText(level, kBodySize, kBold, kText, TextAnchor::MiddleRight);
    scene.levelIDItem->localLevel = hud_strings::Ref(hud_strings::kLevel);
}

// Only the versus (1) and story (4) items say something; the others stay empty.
void BuildGameInfos(World& w, GameScene& scene, GameObject& gamePanel) {
    RectTransform& infosRect = TopBand(w, "CurrentGameInfosPanel", &gamePanel, kBarHeight, 40.0f, kMargin);
    WhenWide(infosRect, SidePose(kInfoSlot));
    GameObject& infos = infosRect.gameObject();
    scene.currentGameInfosPanel = &infos.AddComponent<CurrentGameInfosPanel>();
    for (int i = 0; i < 5; ++i) {
        GameObject& item = Filled(w, fmt::format("Item{}", i), &infos).gameObject();
        const char* entry = i == 1 ? "versus_info" : i == 4 ? "story_info" : nullptr;
        if (entry) Localize(MakeText(item, 18.0f, kRegular), strings::Hud(entry));
        scene.currentGameInfosPanel->items.push_back(&item);
    }
}

// Under the notes, on a white pill so every player's colour reads: the match's progress. In a
// wide screen's column its lines and the players' scores stack.
void BuildProgress(World& w, GameScene& scene, GameObject& gamePanel) {
    RectTransform& bandRect = TopBand(w, "Progress", &gamePanel, kBarHeight + 44.0f, 44.0f, kMargin);
    GameObject& band = bandRect.gameObject();
    MakePanel(band).raycastTarget = false;
    MatchProgressUI& progress = band.AddComponent<MatchProgressUI>();
    progress.progressText = &MakeText(Filled(w, "Text", &band, 8.0f).gameObject(), kBodySize, kBold);
    const float half = (kReference.x - 2.0f * kMargin) / 2.0f;
    const glm::vec2 wideLine{kSideWidth - 16.0f, 0.5f * kProgressSlot.height - 4.0f};
    for (int i = 0; i < 2; ++i) {
        const Pin pin = i == 0 ? Pin::Left : Pin::Right;
        const glm::vec2 offset{i == 0 ? 8.0f : -8.0f, 0.0f};
        RectTransform& side = Pinned(w, fmt::format("Player{}", i + 1), &band, pin, offset, {half - 16.0f, 40.0f});
        WhenWide(side, PinnedPose(i == 0 ? Pin::Top : Pin::Bottom, {0.0f, i == 0 ? -4.0f : 4.0f}, wideLine));
        Text& pairs = MakeText(side.gameObject(), kBodySize, kBold);
        pairs.minFontSize = kNameFloor;
        progress.playerTexts.push_back(&pairs);
    }
    progress.colors = {kPlayer1, kPlayer2Ink};
    progress.localPairs = strings::Hud("progress_pairs");
    progress.localTries = strings::Hud("progress_tries");
    progress.localLastTry = strings::Hud("progress_last_try");
    progress.localPlayerPairs = strings::Hud("player_pairs");
    WhenWide(bandRect, SidePose(kProgressSlot), [stacked = &progress](bool wide) { stacked->SetStacked(wide); });
    scene.gameManager->progressUI = &progress;
}

// Beside the mascot for a moment at each change of turn, clear of the pair's name over the board;
// on a wide screen over the middle of the board, whose column has no room for it.
void BuildTurnBanner(World& w, GameScene& scene, GameObject& gamePanel) {
    RectTransform& holderRect = Filled(w, "TurnBanner", &gamePanel);
    WhenWide(holderRect, WideBoardPose());
    GameObject& holder = holderRect.gameObject();
    const glm::vec2 size{kReference.x - 2.0f * kMargin - kMascotSide - kGap, 120.0f};
    RectTransform& bannerRect = Pinned(w, "Banner", &holder, Pin::BottomRight, {-kMargin, kGap}, size);
    WhenWide(bannerRect, PinnedPose(Pin::Center, {0.0f, 0.0f}, {440.0f, 120.0f}));
    GameObject& banner = bannerRect.gameObject();
    MakePanel(banner).raycastTarget = false;
    TurnBannerUI& turns = holder.AddComponent<TurnBannerUI>();
    turns.banner = &banner;
    turns.text = &MakeText(Filled(w, "Text", &banner, 8.0f).gameObject(), kHeadingSize - 4.0f, kBold);
    turns.text->minFontSize = kNameFloor;
    banner.SetActive(false);
    GameManager& gm = *scene.gameManager;
    gm.turnBanner = &turns;
    gm.localYou = strings::Hud("you");
    gm.localComputer = strings::Hud("computer");
    gm.localTurnOf = strings::Hud("turn_of");
    gm.localTurnYou = strings::Hud("turn_you");
    gm.localTurnComputer = strings::Hud("turn_computer");
}

void BuildMascot(World& w, const GameSceneSetup& setup, GameScene& scene, GameObject& gamePanel) {
    RectTransform& rect = Pinned(w, "Mascot", &gamePanel, Pin::BottomLeft, {kMargin, kGap}, {kMascotSide, kMascotSide});
    WhenWide(rect, PinnedPose(Pin::BottomRight, {-kMargin - 0.5f * (kSideWidth - kWideMascotSide), kMargin},
                              {kWideMascotSide, kWideMascotSide}));
    GameObject& object = rect.gameObject();
    Image& image = object.AddComponent<Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    MascotteBehaviour& mascot = object.AddComponent<MascotteBehaviour>();
    mascot.image = &image;
    mascot.sprites = setup.pictures.mascot;
    if (mascot.sprites.empty()) mascot.sprites.push_back(nullptr);
    scene.mascot = &mascot;
    scene.gameManager->mascot = &mascot;
}

// A note beside the mascot, at the foot of the screen, off the board; on a wide screen in the
// column over the mascot, so the cards to remember stay in sight.
GameObject& Announcement(World& w, GameObject& root, const char* name, LocalizedString text) {
    const glm::vec2 size{kReference.x - 2.0f * kMargin - kMascotSide - kGap, 120.0f};
    RectTransform& rect = Pinned(w, name, &root, Pin::BottomRight, {-kMargin, kGap}, size);
    WhenWide(rect, PinnedPose(Pin::BottomRight, {-kMargin, kMargin + kWideMascotSide + kGap}, kWideNoteSize));
    GameObject& panel = rect.gameObject();
    MakePanel(panel).raycastTarget = false;
    Localize(MakeText(Filled(w, "Text", &panel, kGap).gameObject(), kBodySize, kBold), std::move(text));
    return panel;
}

void BuildOpeningPanels(World& w, GameScene& scene, GameObject& root) {
    GameManager& gm = *scene.gameManager;
    GameObject& atBegin = Announcement(w, root, "atBeginPanel", strings::Hud("opening"));
    Animator& atBeginAnimator = atBegin.AddComponent<Animator>();
    atBeginAnimator.AddState("Shown", Clip(0.0f, AnimatedProperty::Alpha, 1.0f, 1.0f));
    atBeginAnimator.AddState("AlphaOff", Clip(0.3f, AnimatedProperty::Alpha, 1.0f, 0.0f));
    gm.atBeginPanel = &atBegin;
    gm.atBeginPanelAnim = &atBeginAnimator;

    // Under the top bar, gone before the opening ends and the match's notes take that place.
    RectTransform& versusRect = TopBand(w, "versusPanel", &root, kBarHeight + 4.0f, 56.0f, kMargin);
    WhenWide(versusRect, SidePose(kInfoSlot));
    GameObject& versus = versusRect.gameObject();
    MakePanel(versus).raycastTarget = false;
    Localize(MakeText(Filled(w, "Text", &versus, 8.0f).gameObject(), kBodySize, kBold), strings::Hud("opponent_joined"));
    auto shown = std::make_shared<AnimationClip>(2.0f, false);
    shown->AddEvent(2.0f, "Hide", [](GameObject& object) { object.SetActive(false); });
    versus.AddComponent<Animator>().AddState("Announce", shown);
    versus.SetActive(false);
    gm.versusPanel = &versus;

    // The veil covers the board while the computer plays, so taps cannot reach the cards.
    scene.veil = &Filled(w, "versusVoile", &root).gameObject();
    scene.veil->AddComponent<Image>().color = Color{0.0f, 0.0f, 0.0f, 0.3f};
    scene.aiBrain->versusVoile = scene.veil;

    // Between the progress and the mascot upright, the left of a wide screen; over the veil, so
    // the name of the computer's pair reads.
    RectTransform& area = Filled(w, "BoardArea", &root);
    InsetPose(0.0f, kBarHeight + 88.0f, 0.0f, kMascotSide + kGap).ApplyTo(area);
    WhenWide(area, WideBoardPose());
    gm.boardArea = &area;
}

}  // namespace

void BuildPanels(World& w, const GameSceneSetup& setup, GameScene& scene) {
    GameObject& root = scene.canvas->gameObject();
    GameManager& gm = *scene.gameManager;
    gm.MenuPanel = &Filled(w, "MenuPanel", &root).gameObject();
    GameObject& gamePanel = Filled(w, "GamePanel", &root).gameObject();
    gamePanel.SetActive(false);
    gm.GamePanel = &gamePanel;
    // The quit button sits inside the match screen, so every way out of a match hides it too.
    BuildTopBar(w, scene, gamePanel);
    BuildGameInfos(w, scene, gamePanel);
    BuildProgress(w, scene, gamePanel);
    BuildTurnBanner(w, scene, gamePanel);
    BuildMascot(w, setup, scene, gamePanel);
    BuildOpeningPanels(w, scene, root);
    BuildResultsPanel(w, setup, scene);

    gm.QuitButton = scene.quitButton;
    gm.canvas = scene.canvas;
    gm.playerPanelScript = scene.playerNamePanel;
    gm.levelIDItem = scene.levelIDItem;
}

}  // namespace tf::scene_parts
