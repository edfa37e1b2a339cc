#include "support/match_scene.h"

#include <cmath>
#include <filesystem>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "data/global_datas.h"
#include "hud/card_name_effect_ui.h"
#include "hud/combo_ui_effect.h"
#include "hud/current_game_infos_panel.h"
#include "hud/end_game_panel_ui.h"
#include "hud/player_stat_bloc_item_ui.h"
#include "hud/level_id_item_ui.h"
#include "hud/player_name_panel.h"
#include "match/ai_brain.h"
#include "match/camera_effects.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "menus/card_object_preview.h"
#include "menus/preview_card_pack.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_effect.h"
#include "platform/sprite_renderer.h"
#include "platform/tap_routing.h"
#include "platform/text_mesh.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/score_manager.h"
#include "progression/story_button_item_ui.h"
#include "progression/story_manager.h"
#include "progression/story_panel_ui.h"

namespace tf::test {
namespace {

const glm::quat kUnrotated(1.0f, 0.0f, 0.0f, 0.0f);

std::shared_ptr<const AnimationClip> Clip(float length, AnimatedProperty property, float from, float to) {
    auto clip = std::make_shared<AnimationClip>(length, false);
    clip->AddTrack("", property, AnimationCurve::Linear(0.0f, from, length, to));
    return clip;
}

// The card lies face down at 180 degrees around z; a flip turns it over in a quarter second.
struct CardClips {
    std::shared_ptr<const AnimationClip> idle = Clip(0.0f, AnimatedProperty::RotationZ, 180.0f, 180.0f);
    std::shared_ptr<const AnimationClip> reveal = Clip(0.25f, AnimatedProperty::RotationZ, 180.0f, 0.0f);
    std::shared_ptr<const AnimationClip> hide = Clip(0.25f, AnimatedProperty::RotationZ, 0.0f, 180.0f);
    std::shared_ptr<const AnimationClip> destroy = Clip(0.5f, AnimatedProperty::ScaleX, 1.0f, 0.0f);
    std::shared_ptr<const AnimationClip> desappear = Clip(0.3f, AnimatedProperty::ScaleZ, 1.0f, 0.0f);
};

const CardClips& Clips() {
    static const CardClips clips;
    return clips;
}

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
    text.raycastTarget = false;
    return text;
}

Prefab<CardObject> CardTemplate(const MatchScene& scene) {
    const AudioClip* reveal = &scene.revealClip;
    const AudioClip* hide = &scene.hideClip;
    return Prefab<CardObject>("CardObject", [reveal, hide](GameObject& root) -> CardObject& {
        World& w = root.world();
        CardObject& card = root.AddComponent<CardObject>();
        root.AddComponent<AudioSource>();
        root.AddComponent<BoxCollider>().size = {0.04f, 0.005f, 0.04f};
        card.meshRenderer = &root.AddComponent<MeshRenderer>();
        card.meshRenderer->size = {0.04f, 0.005f, 0.04f};
        GameObject& picture = w.CreateObject("Picture", &root);
        card.spriteRenderer = &picture.AddComponent<SpriteRenderer>();
        GameObject& word = w.CreateObject("Word", &root);
        card.wordRoot = &word;
        card.textWord = &word.AddComponent<TextMesh>();
        card.textWord->text = "?";
        card.bgColorWord = &w.CreateObject("Background", &word).AddComponent<SpriteRenderer>();
        Animator& animator = root.AddComponent<Animator>();
        const CardClips& clips = Clips();
        animator.AddState("CardBoxIdle", clips.idle);
        animator.AddState(CardObject::kFlipReveal, clips.reveal);
        animator.AddState(CardObject::kFlipHide, clips.hide);
        animator.AddState(CardObject::kDestroy, clips.destroy);
        animator.AddState(CardObject::kDesappear, clips.desappear);
        card.animator = &animator;
        card.revealClip = reveal;
        card.hideClip = hide;
        return card;
    });
}

Prefab<ParticleEffect> EffectTemplate(std::string name) {
    return Prefab<ParticleEffect>(std::move(name), [](GameObject& root) -> ParticleEffect& {
        ParticleEffect& effect = root.AddComponent<ParticleEffect>();
        effect.destroyOnEnd = true;
        return effect;
    });
}

Prefab<ComboUIEffect> ComboTemplate() {
    return Prefab<ComboUIEffect>("ComboUIEffect", [](GameObject& root) -> ComboUIEffect& {
        root.AddComponent<RectTransform>().SetSizeDelta({120.0f, 60.0f});
        Text& text = AddLabel(root);
        ComboUIEffect& combo = root.AddComponent<ComboUIEffect>();
        combo.textMeshProText = &text;
        return combo;
    });
}

Prefab<CardNameEffectUI> CardNameTemplate() {
    return Prefab<CardNameEffectUI>("CardNameEffectUI", [](GameObject& root) -> CardNameEffectUI& {
        root.AddComponent<RectTransform>().SetSizeDelta({400.0f, 80.0f});
        Text& text = AddLabel(root);
        CardNameEffectUI& effect = root.AddComponent<CardNameEffectUI>();
        effect.text = &text;
        return effect;
    });
}

// A results block with its name and score labels; its statistic lines are left out.
Prefab<PlayerStatBlocItemUI> ResultsBlockTemplate() {
    return Prefab<PlayerStatBlocItemUI>("PlayerStatBloc", [](GameObject& root) -> PlayerStatBlocItemUI& {
        root.AddComponent<RectTransform>().SetSizeDelta({500.0f, 200.0f});
        PlayerStatBlocItemUI& block = root.AddComponent<PlayerStatBlocItemUI>();
        block.playerName = {&AddLabel(root.world().CreateObject("Name", &root))};
        block.playerScore = {&AddLabel(root.world().CreateObject("Score", &root))};
        block.localPairFound = LocalizedString{"hud", "pairs"};
        block.localOneShot = LocalizedString{"hud", "oneshots"};
        block.localTime = LocalizedString{"hud", "time"};
        return block;
    });
}

// A level button: its number and a click that starts the level.
Prefab<StoryButtonItemUI> StoryButtonTemplate() {
    return Prefab<StoryButtonItemUI>("StoryButtonItem", [](GameObject& root) -> StoryButtonItemUI& {
        root.AddComponent<RectTransform>().SetSizeDelta({100.0f, 100.0f});
        root.AddComponent<Image>();
        root.AddComponent<Button>();
        StoryButtonItemUI& item = root.AddComponent<StoryButtonItemUI>();
        item.levelIDText = &AddLabel(root.world().CreateObject("Number", &root));
        return item;
    });
}

}  // namespace

NumbersPack::NumbersPack(int count) {
    names.name = "numbers";
    for (int i = 0; i < count; ++i) {
        const std::string id = fmt::format("n{}", i);
        sprites.push_back(Sprite{fmt::format("number_{}", i), fmt::format("number_{}.png", i), 64, 64});
        names.entries[id] = {fmt::format("Card {}", i), fmt::format("Carte {}", i), fmt::format("Carta {}", i)};
        CardData card;
        card.identification = id;
        card.sprite = &sprites.back();
        card.localIdentification = LocalizedString{"numbers", id};
        card.wordColorBg = Color{0.2f, 0.4f, 0.6f, 1.0f};
        card.assetName = fmt::format("Numbers_{:02}", i);
        cards.push_back(card);
    }
    for (const CardData& card : cards) pack.cardDatas.push_back(&card);
    pack.localIdentification = LocalizedString{"packs", "numbers"};
    pack.destroyClip = &destroyClip;
    pack.assetName = "numbers";
}

const Content& MatchScene::FixtureContent() {
    static const std::unique_ptr<Content> content = [] {
        ContentLoadResult loaded = LoadContent(std::filesystem::path(TWINFLIP_FIXTURES) / "content_ok");
        EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
        return std::move(loaded.content);
    }();
    return *content;
}

MatchScene::MatchScene(std::uint64_t seed) : world(seed) {
    auto store = std::make_unique<FakePreferenceStore>();
    prefs = store.get();
    world.SetPreferenceStore(std::move(store));
    world.localization() = FixtureContent().localization;
    world.localization().AddTable(numbers.names);
    world.localization().AddTable(StringTable{"hud",
                                              {{"player", {"Player", "Joueur", "Jugador"}},
                                               {"endgame", {"Well done!", "Bravo !", "¡Bien hecho!"}},
                                               {"win", {"wins", "gagne", "gana"}},
                                               {"pairs", {"Pairs", "Paires", "Pares"}},
                                               {"oneshots", {"One-shots", "Coups de chance", "Golpes de suerte"}},
                                               {"time", {"Time", "Temps", "Tiempo"}}}});
    // Three levels of the numbers pack: a move limit of 5, then no limit with visible cards, then words.
    levels = {
        LevelData{5, &numbers.pack, VeryEasy, Hide_Default, 1.0f, ImageToImage_Default},
        LevelData{0, &numbers.pack, Easy, Visible, 0.0f, ImageToImage_Default},
        LevelData{3, &numbers.pack, Normal_Default, Hide_Default, 2.0f, ImageToText},
    };
    world.RegisterScene("Game", [this](World& w) { Build(w); });
    world.LoadScene("Game");
    InstallTapRouting(world);
}

void MatchScene::Build(World& w) {
    GameObject& settings = w.CreateObject("GlobalDatas");
    settings.tag = GlobalDatas::kTag;
    globalDatas = &settings.AddComponent<GlobalDatas>();
    const Content& content = FixtureContent();
    globalDatas->playableCardCollection = {&numbers.pack, content.FindPack("animals"), content.FindPack("fruits")};
    globalDatas->cardCollection = &numbers.pack;

    storyManager = &w.CreateObject("StoryManager").AddComponent<StoryManager>();
    for (const LevelData& level : levels) storyManager->levelList.push_back(&level);
    scoreManager = &w.CreateObject("ScoreManager").AddComponent<ScoreManager>();
    scoreManager->highScoreCollection.resize(globalDatas->playableCardCollection.size());

    // Above the board, looking straight down, with rows running up the screen.
    GameObject& cameraObject = w.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = {0.0f, 0.4f, 0.0f};
    cameraObject.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    camera = &cameraObject.AddComponent<Camera>();
    camera->fieldOfView = 55.0f;
    camera->nearClipPlane = 0.01f;
    cameraEffects = &cameraObject.AddComponent<CameraEffects>();
    cameraEffects->Amount = glm::vec3(0.0f);
    cameraEffects->Duration = 0.5f;

    GameObject& canvasObject = w.CreateObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvas = &canvasObject.AddComponent<Canvas>();

    GameObject& managerObject = w.CreateObject("GameManager");
    gameManager = &managerObject.AddComponent<GameManager>();
    aiBrain = &w.CreateObject("AIBrain").AddComponent<AIBrain>();
    aiBrain->stupidityCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.5f);

    BuildPanels(w);
    BuildManager(w);
}

void MatchScene::BuildPanels(World& w) {
    GameObject& root = canvas->gameObject();
    AddRect(w, "MenuPanel", &root, {0.0f, 0.0f}, {540.0f, 960.0f});
    GameObject& gamePanel = AddRect(w, "GamePanel", &root, {0.0f, 0.0f}, {540.0f, 960.0f}).gameObject();
    gamePanel.SetActive(false);

    GameObject& nameObject = AddRect(w, "PlayerNamePanel", &gamePanel, {170.0f, 900.0f}, {200.0f, 50.0f}).gameObject();
    playerNamePanel = &nameObject.AddComponent<PlayerNamePanel>();
    playerNamePanel->playerText = &AddLabel(nameObject);
    playerNamePanel->colors = {Color{0.2f, 0.4f, 1.0f, 1.0f}, Color{1.0f, 0.3f, 0.2f, 1.0f}};
    Animator& nameAnimator = nameObject.AddComponent<Animator>();
    nameAnimator.AddState("Idle", Clip(0.0f, AnimatedProperty::ScaleX, 1.0f, 1.0f));
    nameAnimator.AddState("ChangeEffect", Clip(0.3f, AnimatedProperty::ScaleX, 1.2f, 1.0f));
    playerNamePanel->anim = &nameAnimator;

    GameObject& levelObject = AddRect(w, "LevelIDItem", &gamePanel, {20.0f, 900.0f}, {140.0f, 50.0f}).gameObject();
    levelIDItem = &levelObject.AddComponent<LevelIDItemUI>();
    levelIDItem->textLevelID = &AddLabel(levelObject);

    GameObject& infos = AddRect(w, "CurrentGameInfosPanel", &gamePanel, {20.0f, 20.0f}, {500.0f, 60.0f}).gameObject();
    currentGameInfosPanel = &infos.AddComponent<CurrentGameInfosPanel>();
    for (int i = 0; i < 5; ++i) {
        currentGameInfosPanel->items.push_back(&AddRect(w, fmt::format("Item{}", i), &infos, {0.0f, 0.0f}, {100.0f, 60.0f}).gameObject());
    }

    GameObject& quit = AddRect(w, "QuitButton", &root, {460.0f, 880.0f}, {60.0f, 60.0f}).gameObject();
    quit.AddComponent<Image>();
    quit.AddComponent<Button>().onClick.AddListener([this] { gameManager->QuitGame(); });
    quit.SetActive(false);
    quitButton = &quit;

    GameObject& atBegin = AddRect(w, "atBeginPanel", &root, {0.0f, 780.0f}, {540.0f, 80.0f}).gameObject();
    AddLabel(atBegin).text = "Memorise the cards!";
    Animator& atBeginAnimator = atBegin.AddComponent<Animator>();
    atBeginAnimator.AddState("Shown", Clip(0.0f, AnimatedProperty::Alpha, 1.0f, 1.0f));
    atBeginAnimator.AddState("AlphaOff", Clip(0.3f, AnimatedProperty::Alpha, 1.0f, 0.0f));
    gameManager->atBeginPanel = &atBegin;
    gameManager->atBeginPanelAnim = &atBeginAnimator;

    gameManager->versusPanel = &AddRect(w, "versusPanel", &root, {0.0f, 700.0f}, {540.0f, 60.0f}).gameObject();
    gameManager->versusPanel->SetActive(false);
    gameManager->joinOnlinePanel = &AddRect(w, "joinOnlinePanel", &root, {0.0f, 600.0f}, {540.0f, 60.0f}).gameObject();

    // The veil covers the board while the computer plays, so taps cannot reach the cards.
    veil = &AddRect(w, "versusVoile", &root, {0.0f, 0.0f}, {540.0f, 960.0f}).gameObject();
    veil->AddComponent<Image>().color = Color{0.0f, 0.0f, 0.0f, 0.3f};
    aiBrain->versusVoile = veil;

    GameObject& results = AddRect(w, "EndGamePanel", &root, {0.0f, 0.0f}, {540.0f, 960.0f}).gameObject();
    endGamePanel = &results.AddComponent<EndGamePanelUI>();
    endGamePanel->headText = &AddLabel(w.CreateObject("Head", &results));
    endGamePanel->root = &AddRect(w, "Blocks", &results, {20.0f, 100.0f}, {500.0f, 600.0f}).gameObject()
                              .AddComponent<VerticalLayoutGroup>();
    endGamePanel->playerStatBlocPrefab = ResultsBlockTemplate();
    endGamePanel->localEndGameHead = LocalizedString{"hud", "endgame"};
    endGamePanel->localWinGame = LocalizedString{"hud", "win"};
    endGamePanel->localPlayer = LocalizedString{"hud", "player"};
    endGamePanel->localPlayerName = LocalizedString{"hud", "player"};
    gameManager->endGamePanel = endGamePanel;

    GameObject& story = AddRect(w, "StoryPanel", &root, {0.0f, 0.0f}, {540.0f, 960.0f}).gameObject();
    storyPanel = &story.AddComponent<StoryPanelUI>();
    storyPanel->itemUIPrefab = StoryButtonTemplate();
    storyPanel->itemUIPrefabRoot = &AddRect(w, "Levels", &story, {20.0f, 20.0f}, {500.0f, 900.0f}).gameObject();
    story.SetActive(false);

    gameManager->MenuPanel = root.Find("MenuPanel");
    gameManager->GamePanel = &gamePanel;
    gameManager->QuitButton = quitButton;
    gameManager->canvas = canvas;
    gameManager->playerPanelScript = playerNamePanel;
    gameManager->levelIDItem = levelIDItem;
}

void MatchScene::BuildManager(World& w) {
    GameManager& gm = *gameManager;
    GameObject& managerObject = gm.gameObject();
    gm.cardObjectPrefab = CardTemplate(*this);
    gm.camEffects = cameraEffects;
    gm.localPlayerName = LocalizedString{"hud", "player"};
    gm.aiBrain = aiBrain;
    gm.audioSourceBGM = &w.CreateObject("BGM", &managerObject).AddComponent<AudioSource>();
    gm.audioSourceBGS = &w.CreateObject("BGS", &managerObject).AddComponent<AudioSource>();
    audioSourceSE = &w.CreateObject("SE", &managerObject).AddComponent<AudioSource>();
    gm.audioSourceSE = audioSourceSE;
    gm.btnClip = &btnClip;
    gm.normalClip = &normalClip;
    gm.comboClip = &comboClip;
    gm.luckClip = &luckClip;
    gm.begin1 = &begin1;
    gm.psEffectPairFounded = EffectTemplate("PairFounded");
    gm.psEffectPairFoundedLuck = EffectTemplate("PairFoundedLuck");
    gm.psEffectPairFoundedCombo = EffectTemplate("PairFoundedCombo");
    gm.cardNameEffect = CardNameTemplate();
    gm.chainPrefab = ComboTemplate();

    GameObject& victory = w.CreateObject("particleSystemVictory");
    victory.AddComponent<ParticleEffect>();
    victory.SetActive(false);
    gm.particleSystemVictory = &victory;

    GameObject& preview = w.CreateObject("PreviewCardPack");
    previewCardPack = &preview.AddComponent<PreviewCardPack>();
    for (int i = 0; i < 3; ++i) {
        GameObject& slot = w.CreateObject(fmt::format("Preview{}", i), &preview);
        CardObjectPreview& card = slot.AddComponent<CardObjectPreview>();
        card.spriteRenderer = &slot.AddComponent<SpriteRenderer>();
        card.meshRenderer = &slot.AddComponent<MeshRenderer>();
    }
}

void MatchScene::Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

int MatchScene::FramesFor(float seconds) {
    const int frames = static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f));
    return frames < 1 ? 1 : frames;
}

std::vector<CardObject*> MatchScene::Board() const {
    std::vector<CardObject*> cards;
    for (const Weak<CardObject>& card : gameManager->cardObjectsInBoard) {
        if (card) cards.push_back(card.Get());
    }
    return cards;
}

CardObject* MatchScene::PartnerOf(const CardObject& card) const {
    for (CardObject* other : Board()) {
        if (other != &card && other->identification == card.identification) return other;
    }
    return nullptr;
}

CardObject* MatchScene::NonPartnerOf(const CardObject& card) const {
    for (CardObject* other : Board()) {
        if (other->identification != card.identification) return other;
    }
    return nullptr;
}

glm::vec2 MatchScene::ScreenPointOf(const CardObject& card) const {
    return glm::vec2(camera->WorldToScreenPoint(card.transform().position()));
}

void MatchScene::Tap(const CardObject& card) {
    world.input().QueueTap(ScreenPointOf(card));
    Step();
}

void MatchScene::TapQuit() {
    world.input().QueueTap(*quitButton);
    Step();
}

bool MatchScene::FinishOpening(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (gameManager->gameStarted && gameManager->e_GAME_STATE == WaitForPlaying) return true;
        Step();
    }
    return false;
}

// The first card's selection settles on the frame after its tap; the second tap waits for it.
void MatchScene::PlayPair() {
    CardObject* first = Board().front();
    CardObject* second = PartnerOf(*first);
    ASSERT_NE(second, nullptr);
    Tap(*first);
    Step();
    Tap(*second);
}

void MatchScene::PlayMiss() {
    CardObject* first = Board().front();
    CardObject* second = NonPartnerOf(*first);
    ASSERT_NE(second, nullptr);
    Tap(*first);
    Step();
    Tap(*second);
    Step(FramesFor(0.5f));
}

}  // namespace tf::test
