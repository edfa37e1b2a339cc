#include <fmt/format.h>

#include "hud/card_name_effect_ui.h"
#include "hud/combo_ui_effect.h"
#include "hud/player_stat_bloc_item_ui.h"
#include "hud/stat_item_ui.h"
#include "hud/ui_auto_destroy.h"
#include "match/card_object.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/collider.h"
#include "platform/localization.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_effect.h"
#include "platform/sprite_renderer.h"
#include "platform/text_mesh.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/story_button_item_ui.h"
#include "scenes/game_scene_parts.h"
#include "scenes/hud_strings.h"

namespace tf::scene_parts {
namespace {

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

constexpr glm::vec3 kCardSize{0.04f, 0.005f, 0.04f};  // metres

void AddCardFaces(World& w, GameObject& root, CardObject& card) {
    GameObject& picture = w.CreateObject("Picture", &root);
    card.spriteRenderer = &picture.AddComponent<SpriteRenderer>();
    GameObject& word = w.CreateObject("Word", &root);
    card.wordRoot = &word;
    card.textWord = &word.AddComponent<TextMesh>();
    card.textWord->text = "?";
    card.bgColorWord = &w.CreateObject("Background", &word).AddComponent<SpriteRenderer>();
}

void AddCardAnimator(GameObject& root, CardObject& card) {
    Animator& animator = root.AddComponent<Animator>();
    const CardClips& clips = Clips();
    animator.AddState("CardBoxIdle", clips.idle);
    animator.AddState(CardObject::kFlipReveal, clips.reveal);
    animator.AddState(CardObject::kFlipHide, clips.hide);
    animator.AddState(CardObject::kDestroy, clips.destroy);
    animator.AddState(CardObject::kDesappear, clips.desappear);
    card.animator = &animator;
}

// The combo popup grows in, holds, and its last event removes it.
std::shared_ptr<const AnimationClip> ComboClip() {
    static const std::shared_ptr<const AnimationClip> clip = [] {
        auto made = std::make_shared<AnimationClip>(1.0f, false);
        made->AddTrack("", AnimatedProperty::ScaleX, AnimationCurve::Linear(0.0f, 0.5f, 0.2f, 1.0f));
        made->AddTrack("", AnimatedProperty::ScaleY, AnimationCurve::Linear(0.0f, 0.5f, 0.2f, 1.0f));
        made->AddEvent(1.0f, "DestroyItem", [](GameObject& object) {
            if (auto* combo = object.GetComponent<ComboUIEffect>()) combo->DestroyItem();
        });
        return made;
    }();
    return clip;
}

GameObject& Child(GameObject& parent, const std::string& name) {
    GameObject& child = parent.world().CreateObject(name, &parent);
    child.AddComponent<RectTransform>();
    return child;
}

Text& Label(GameObject& parent, const std::string& name) { return AddLabel(Child(parent, name)); }

StatItemUI& BuildStatLine(GameObject& object) {
    object.AddComponent<RectTransform>().SetSizeDelta({480.0f, 40.0f});
    StatItemUI& line = object.AddComponent<StatItemUI>();
    line.title = &Label(object, "Title");
    line.value = &Label(object, "Value");
    return line;
}

// The first four children stand above the statistic lines, which the block inserts after them.
void BuildBlockHeader(PlayerStatBlocItemUI& block, GameObject& object) {
    block.head = &Child(object, "Head");
    block.rank = &Child(object, "Rank");
    Child(*block.rank, "WinnerMark");
    Child(*block.rank, "OtherMark");
    block.collecInfo = &Child(object, "CollecInfo");
    block.collecName = &Label(*block.collecInfo, "CollecName");
    block.highScoreInfo = &Child(object, "HighScoreInfo");
}

void BuildBlockLabels(PlayerStatBlocItemUI& block, GameObject& object) {
    block.playerName = {&Label(object, "Name")};
    block.playerScore = {&Label(object, "Score")};
    block.newHighScore = &Child(object, "NewHighScore");
    block.newHighScore->SetActive(false);
    block.highScore = &Label(object, "HighScore");
    block.highScoreAnim = &block.highScore->gameObject().AddComponent<Animator>();
    block.highScoreAnim->AddState("Idle", AnimationClip(1.0f, true));
    block.highScoreAnim->AddState("HighScoreEffect", AnimationClip(0.5f, false), 1.0f, "Idle");
}

void BuildBlockSounds(PlayerStatBlocItemUI& block, GameObject& object) {
    World& w = object.world();
    block.audioSourceSE = &w.CreateObject("SE", &object).AddComponent<AudioSource>();
    block.audioSourceSELoop = &w.CreateObject("SELoop", &object).AddComponent<AudioSource>();
    block.audioSourceSELoop->loop = true;
    block.audioSourceSEEnd = &w.CreateObject("SEEnd", &object).AddComponent<AudioSource>();
}

}  // namespace

Prefab<CardObject> CardTemplate(const GameSceneSounds& sounds) {
    const AudioClip* reveal = sounds.revealClip;
    const AudioClip* hide = sounds.hideClip;
    return Prefab<CardObject>("CardObject", [reveal, hide](GameObject& root) -> CardObject& {
        CardObject& card = root.AddComponent<CardObject>();
        root.AddComponent<AudioSource>();
        root.AddComponent<BoxCollider>().size = kCardSize;
        card.meshRenderer = &root.AddComponent<MeshRenderer>();
        card.meshRenderer->size = kCardSize;
        AddCardFaces(root.world(), root, card);
        AddCardAnimator(root, card);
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
        root.AddComponent<Animator>().AddState("ComboEffect", ComboClip());
        return combo;
    });
}

Prefab<CardNameEffectUI> CardNameTemplate() {
    return Prefab<CardNameEffectUI>("CardNameEffectUI", [](GameObject& root) -> CardNameEffectUI& {
        root.AddComponent<RectTransform>().SetSizeDelta({400.0f, 80.0f});
        Text& text = AddLabel(root);
        CardNameEffectUI& effect = root.AddComponent<CardNameEffectUI>();
        effect.text = &text;
        root.AddComponent<UIAutoDestroy>();
        return effect;
    });
}

Prefab<PlayerStatBlocItemUI> ResultsBlockTemplate() {
    return Prefab<PlayerStatBlocItemUI>("PlayerStatBloc", [](GameObject& root) -> PlayerStatBlocItemUI& {
        root.AddComponent<RectTransform>().SetSizeDelta({500.0f, 300.0f});
        PlayerStatBlocItemUI& block = root.AddComponent<PlayerStatBlocItemUI>();
        BuildBlockHeader(block, root);
        BuildBlockLabels(block, root);
        BuildBlockSounds(block, root);
        block.statItemPrefab = Prefab<StatItemUI>("StatItem", BuildStatLine);
        block.localPairFound = hud_strings::Ref(hud_strings::kPairs);
        block.localOneShot = hud_strings::Ref(hud_strings::kOneShots);
        block.localTime = hud_strings::Ref(hud_strings::kTime);
        return block;
    });
}

Prefab<StoryButtonItemUI> StoryButtonTemplate() {
    return Prefab<StoryButtonItemUI>("StoryButtonItem", [](GameObject& root) -> StoryButtonItemUI& {
        root.AddComponent<RectTransform>().SetSizeDelta({120.0f, 120.0f});
        Image& background = root.AddComponent<Image>();
        root.AddComponent<Button>();
        StoryButtonItemUI& item = root.AddComponent<StoryButtonItemUI>();
        item.backGround = &background;
        item.levelIDText = &Label(root, "LevelID");
        for (int i = 0; i < 3; ++i) {
            Image& star = Child(root, fmt::format("Star{}", i)).AddComponent<Image>();
            star.raycastTarget = false;
            item.starsSprite.push_back(&star);
        }
        return item;
    });
}

StringTable DefaultHudStrings() {
    using namespace hud_strings;
    const auto row = [](std::string_view key, std::vector<std::string> texts) {
        return std::pair{std::string(key), std::move(texts)};
    };
    return StringTable{std::string(kTable),
                       {row(kPlayer, {"Player", "Joueur", "Jugador"}),
                        row(kEndGame, {"Well done!", "Bravo\u00a0!", "¡Bien hecho!"}),
                        row(kWin, {"wins", "gagne", "gana"}),
                        row(kPairs, {"Pairs", "Paires", "Parejas"}),
                        row(kOneShots, {"Lucky pairs", "Coups de chance", "Golpes de suerte"}),
                        row(kTime, {"Time", "Temps", "Tiempo"})}};
}

}  // namespace tf::scene_parts
