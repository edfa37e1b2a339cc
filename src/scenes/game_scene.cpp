/*
 * Builds the whole game scene in code. GameSceneSetupFrom turns the loaded content into a setup of
 * packs, levels, sounds and pictures, RegisterGameScene keeps that setup for each load, and
 * BuildGameScene then runs the part builders over it. The builders share one GameScene: each
 * stores the components it makes there, and later ones read those pointers without checking them,
 * so the order of the calls matters. The scene_parts helpers at the top are small building blocks
 * for objects, labels and clips.
 */
#include "scenes/game_scene.h"

#include <fmt/format.h>

#include "data/content.h"
#include "data/global_datas.h"
#include "hud/end_game_panel_ui.h"
#include "match/ai_brain.h"
#include "match/camera_effects.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "menus/card_object_preview.h"
#include "menus/preview_card_pack.h"
#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_effect.h"
#include "platform/sprite_renderer.h"
#include "platform/tap_routing.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/score_manager.h"
#include "progression/story_manager.h"
#include "scenes/game_scene_parts.h"
#include "scenes/hud_strings.h"
#include "scenes/scene_glue.h"
#include "scenes/scene_look.h"
#include "services/locale_selector.h"

namespace tf {
namespace scene_parts {

std::shared_ptr<const AnimationClip> Clip(float length, AnimatedProperty property, float from, float to) {
    auto clip = std::make_shared<AnimationClip>(length, false);
    clip->AddTrack("", property, AnimationCurve::Linear(0.0f, from, length, to));
    return clip;
}

// Both anchors and the pivot sit at the lower-left corner, so the anchored position is the rect's
// own lower-left corner in its parent and the size delta is its full size. A lowerLeft of {20, 30}
// with size {100, 50} covers x 20 to 120 and y 30 to 80, however large the parent is.
RectTransform& AddRect(World& w, const std::string& name, GameObject* parent, glm::vec2 lowerLeft, glm::vec2 size) {
    GameObject& object = w.CreateObject(name, parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(lowerLeft);
    return rect;
}

Text& AddLabel(GameObject& object) {
    Text& text = object.AddComponent<Text>();
    // A label must not catch taps itself, or it would take them from the control it is written on.
    text.raycastTarget = false;
    return text;
}

}  // namespace scene_parts

namespace {

using namespace scene_parts;

// A settings object that survived an earlier scene keeps the options chosen so far.
void BuildSettings(World& w, const GameSceneSetup& setup, GameScene& scene) {
    // Looked up by tag because the scene's own pointers were cleared just before this call.
    const std::vector<GameObject*> survivors = w.FindGameObjectsWithTag(GlobalDatas::kTag);
    if (!survivors.empty()) {
        // A tagged object without the component gives null here and falls through to a new
        // settings object. The early return leaves a survivor's packs as they are, so the setup's
        // packs reach only a new one.
        scene.globalDatas = survivors.front()->GetComponent<GlobalDatas>();
        if (scene.globalDatas) return;
    }
    GameObject& settings = w.CreateObject("GlobalDatas");
    settings.tag = GlobalDatas::kTag;
    scene.globalDatas = &settings.AddComponent<GlobalDatas>();
    scene.globalDatas->playableCardCollection = setup.playableCardCollection;
    scene.globalDatas->cardCollection = setup.cardCollection;
}

void BuildKeepers(World& w, const GameSceneSetup& setup, GameScene& scene) {
    scene.storyManager = &w.CreateObject("StoryManager").AddComponent<StoryManager>();
    scene.storyManager->levelList = setup.levelList;
    scene.scoreManager = &w.CreateObject("ScoreManager").AddComponent<ScoreManager>();
    // One high score entry per playable pack, so the two lists have the same length.
    scene.scoreManager->highScoreCollection.resize(setup.playableCardCollection.size());
}

constexpr float kShakeScale = 0.06f;

// Above the board, looking straight down, with rows running up the screen.
void BuildCamera(World& w, GameScene& scene) {
    GameObject& cameraObject = w.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = {0.0f, 0.4f, 0.0f};
    // The quarter turn about x takes local +z to world -y and local +y to world +z: the view faces
    // the table, and a larger world z lies higher on the screen.
    cameraObject.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    scene.camera = &cameraObject.AddComponent<Camera>();
    scene.camera->fieldOfView = 55.0f;
    // The table is only 0.4 units away, so a large near plane would cut off whatever rises from
    // the board toward the camera.
    scene.camera->nearClipPlane = 0.01f;
    // Phones narrower than 9:16 would cut the board's sides at the match's field of view.
    scene.camera->fitAspect = 9.0f / 16.0f;
    scene.cameraEffects = &cameraObject.AddComponent<CameraEffects>();
    scene.cameraEffects->Amount = glm::vec3(0.0f);
    scene.cameraEffects->Duration = 0.5f;
    // The match's shake strength (a fifth of a unit per pair of the run) would throw this small
    // board off the screen: the envelope keeps it to a few millimetres per pair.
    scene.cameraEffects->Curve = AnimationCurve::EaseInOut(0.0f, kShakeScale, 1.0f, 0.0f);
}

// Creates the match controller and the computer's brain, which BuildSources, BuildManagerTemplates
// and BuildPreview use unchecked.
void BuildControllers(World& w, const GameSceneSetup& setup, GameScene& scene) {
    GameObject& canvasObject = w.CreateObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    scene.canvas = &canvasObject.AddComponent<Canvas>();
    scene.canvas->referenceResolution = look::kReference;
    CanvasFitter& fitter = canvasObject.AddComponent<CanvasFitter>();
    fitter.canvas = scene.canvas;
    fitter.reference = look::kReference;
    fitter.turnWithScreen = true;
    // Before the match controller, whose start marks the application as launched.
    scene.localeSelector = &w.CreateObject("LocaleSelector").AddComponent<LocaleSelector>();
    scene.gameManager = &w.CreateObject("GameManager").AddComponent<GameManager>();
    scene.gameManager->timeBeforeStartWithIA = setup.timeBeforeStartWithIA;
    scene.aiBrain = &w.CreateObject("AIBrain").AddComponent<AIBrain>();
    // Half of its input: 0.4 gives 0.2, and 1 gives 0.5.
    scene.aiBrain->stupidityCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.5f);
}

void BuildSources(World& w, const GameSceneSounds& sounds, GameScene& scene) {
    GameManager& gm = *scene.gameManager;
    GameObject& managerObject = gm.gameObject();
    gm.audioSourceBGM = &w.CreateObject("BGM", &managerObject).AddComponent<AudioSource>();
    gm.audioSourceBGS = &w.CreateObject("BGS", &managerObject).AddComponent<AudioSource>();
    scene.audioSourceSE = &w.CreateObject("SE", &managerObject).AddComponent<AudioSource>();
    gm.audioSourceSE = scene.audioSourceSE;
    // The reveal and hide clips are not set here: they go to the card template, which takes the
    // whole set of sounds in BuildManagerTemplates.
    gm.btnClip = sounds.btnClip;
    gm.normalClip = sounds.normalClip;
    gm.comboClip = sounds.comboClip;
    gm.luckClip = sounds.luckClip;
    gm.missClip = sounds.missClip;
    gm.begin1 = sounds.begin1;
}

void BuildManagerTemplates(World& w, const GameSceneSetup& setup, GameScene& scene) {
    GameManager& gm = *scene.gameManager;
    gm.cardObjectPrefab = CardTemplate(setup.sounds);
    // Rows a little further apart than columns: the cards are taller than wide, and 12 px must part
    // them in both directions on the densest board at every size.
    gm.cardOffsetZ = 0.053f;
    gm.camEffects = scene.cameraEffects;
    gm.localPlayerName = hud_strings::Ref(hud_strings::kPlayer);
    gm.aiBrain = scene.aiBrain;
    gm.psEffectPairFounded = EffectTemplate("PairFounded");
    gm.psEffectPairFoundedLuck = EffectTemplate("PairFoundedLuck");
    gm.psEffectPairFoundedCombo = EffectTemplate("PairFoundedCombo");
    gm.cardNameEffect = CardNameTemplate();
    gm.chainPrefab = ComboTemplate();
    // Unlike the templates above, this is an object of the scene itself, so it is switched off
    // until the match needs it.
    GameObject& victory = w.CreateObject("particleSystemVictory");
    victory.AddComponent<ParticleEffect>();
    victory.SetActive(false);
    gm.particleSystemVictory = &victory;
}

// Three cards of the chosen pack fanned out on the table, under the pack chooser of the options
// panel (whose flat preview shows the same pack over them on a phone).
void BuildPreview(World& w, GameScene& scene) {
    GameObject& preview = w.CreateObject("PreviewCardPack");
    preview.transform().localPosition = {0.0f, 0.03f, 0.085f};
    preview.transform().localScale = glm::vec3(0.8f);
    scene.previewCardPack = &preview.AddComponent<PreviewCardPack>();
    scene.gameManager->previewCardPack = scene.previewCardPack;
    for (int i = 0; i < 3; ++i) {
        GameObject& slot = w.CreateObject(fmt::format("Preview{}", i), &preview);
        // i - 1 runs over -1, 0, 1: the cards sit at x -0.05, 0 and 0.05, turned by 8, 0 and -8
        // degrees. The middle one is raised by 0.004 so that overlapping cards do not share a
        // plane. The parent's scale shrinks the spacing to 0.04.
        slot.transform().localPosition = {0.05f * static_cast<float>(i - 1), 0.0f, i == 1 ? 0.004f : 0.0f};
        slot.transform().localRotation = glm::angleAxis(glm::radians(-8.0f * static_cast<float>(i - 1)), glm::vec3(0, 1, 0));
        CardObjectPreview& card = slot.AddComponent<CardObjectPreview>();
        card.meshRenderer = &AddCardBody(slot);
        card.spriteRenderer = &AddCardPicture(w, slot);
    }
}

// The type check comes before get, which throws on a string. An integer counts as a number, so 3
// reads as 3.0, while a quoted "3" gives the fallback.
float NumberOr(const nlohmann::json& values, const char* key, float fallback) {
    const auto found = values.find(key);
    if (found == values.end() || !found->is_number()) return fallback;
    return found->get<float>();
}

// The keys are the content's names and do not always match the fields, as with "begin" for begin1,
// so a key changed on one side only loses its sound.
GameSceneSounds SoundsFrom(const Content& content) {
    GameSceneSounds sounds;
    sounds.btnClip = content.FindSound("button");
    sounds.normalClip = content.FindSound("pairNormal");
    sounds.comboClip = content.FindSound("pairCombo");
    sounds.luckClip = content.FindSound("pairLuck");
    sounds.begin1 = content.FindSound("begin");
    sounds.revealClip = content.FindSound("cardReveal");
    sounds.hideClip = content.FindSound("cardHide");
    sounds.music = content.FindSound("music");
    sounds.ambience = content.FindSound("ambience");
    sounds.volumeTest = content.FindSound("volumeTest");
    sounds.resultsJingle = content.FindSound("resultsJingle");
    sounds.resultsLine = content.FindSound("resultsLine");
    sounds.resultsLoop = content.FindSound("resultsLoop");
    sounds.resultsEnd = content.FindSound("resultsEnd");
    sounds.missClip = content.FindSound("pairMiss");
    return sounds;
}

GameScenePictures PicturesFrom(const Content& content) {
    GameScenePictures pictures;
    pictures.logo = content.FindPicture("logo");
    pictures.starFull = content.FindPicture("starFull");
    pictures.starEmpty = content.FindPicture("starEmpty");
    pictures.levelLocked = content.FindPicture("levelLocked");
    pictures.keyboardHighlight = content.FindPicture("keyboardHighlight");
    pictures.speaker = content.FindPicture("speaker");
    for (const char* mood : {"mascotIdle", "mascotLuckMove", "mascotCombo", "mascotFail"}) {
        // Pushed even when null, so that a missing picture keeps its slot and the later moods keep
        // their indices: mascotFail stays at 3.
        pictures.mascot.push_back(content.FindPicture(mood));
    }
    return pictures;
}

}  // namespace

GameSceneSetup GameSceneSetupFrom(const Content& content) {
    GameSceneSetup setup;
    setup.playableCardCollection = content.playableCardCollection;
    // With no packs the chosen pack stays null, since front() on an empty list is undefined.
    if (!setup.playableCardCollection.empty()) setup.cardCollection = setup.playableCardCollection.front();
    // Taken by reference because the address is kept: the content's levels must stay where they
    // are for as long as the setup or a scene built from it is in use.
    for (const LevelData& level : content.levels) setup.levelList.push_back(&level);
    setup.sounds = SoundsFrom(content);
    setup.pictures = PicturesFrom(content);
    setup.speechFolder = content.speechFolder;
    if (content.gameValues.is_object()) {
        // The current value doubles as the fallback, so a missing key keeps the setup's default.
        setup.timeBeforeStartWithIA = NumberOr(content.gameValues, "timeBeforeStartWithIA", setup.timeBeforeStartWithIA);
    }
    return setup;
}

// False as well before the panel is built. activeSelf reads the panel's own switch, not its
// parents'.
bool GameScene::ResultsShown() const { return endGamePanel && endGamePanel->gameObject().activeSelf(); }

// Needs a built scene, as the camera is not checked; the conversion to vec2 drops the depth.
glm::vec2 GameScene::ScreenPointOf(const CardObject& card) const {
    return glm::vec2(camera->WorldToScreenPoint(card.transform().position()));
}

void BuildGameScene(World& w, const GameSceneSetup& setup, GameScene& scene) {
    // Clears the pointers of an earlier load, whose components are no longer valid.
    scene = GameScene{};
    // Added only when absent, so a table already in place is kept and a reload does not add a
    // second one.
    if (!w.localization().FindTable(hud_strings::kTable)) w.localization().AddTable(DefaultHudStrings());
    BuildSettings(w, setup, scene);
    BuildKeepers(w, setup, scene);
    BuildCamera(w, scene);
    BuildControllers(w, setup, scene);
    BuildSources(w, setup.sounds, scene);
    BuildSound(w, setup, scene);
    BuildPanels(w, setup, scene);
    BuildManagerTemplates(w, setup, scene);
    BuildPreview(w, scene);
    BuildConfirmDialog(w, scene);
    BuildMenus(w, setup, scene);
    BindOutOfTries(scene);
    BindResetChord(scene);
    // Its card list copies the controller, results panel and dialog pointers out of the scene at
    // this moment, so it must follow the steps that set them; run earlier, it would keep nulls.
    BuildKeyboardNavigation(w, setup, scene);
}

void RegisterGameScene(World& world, GameSceneSetup setup, GameScene& scene) {
    // The setup moves into the callback and is reused at each load, but the scene is held by
    // reference and refilled in place.
    world.RegisterScene(GameScene::kName, [setup = std::move(setup), &scene](World& w) {
        BuildGameScene(w, setup, scene);
        InstallTapRouting(w);
    });
}

}  // namespace tf
