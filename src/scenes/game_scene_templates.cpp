#include <fmt/format.h>

#include "hud/card_name_effect_ui.h"
#include "hud/combo_ui_effect.h"
#include "hud/ui_auto_destroy.h"
#include "match/card_object.h"
#include "platform/animator.h"
#include "platform/assets.h"
#include "platform/audio_mixer.h"
#include "platform/material.h"
#include "platform/audio_source.h"
#include "platform/font.h"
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
#include "scenes/scene_look.h"

namespace tf::scene_parts {

using namespace look;

namespace {

// The card's model lies face down at 180 degrees around z (its long axis); a flip turns it over
// in a quarter second with a slight lift, a found pair pops and shrinks away, quitting shrinks it.
constexpr float kFlipTime = 0.25f;
constexpr float kLift = 0.012f;  // metres at the middle of a flip

std::shared_ptr<const AnimationClip> FlipClip(float from, float to) {
    auto clip = std::make_shared<AnimationClip>(kFlipTime, false);
    clip->AddTrack("Model", AnimatedProperty::RotationZ, AnimationCurve::EaseInOut(0.0f, from, kFlipTime, to));
    clip->AddTrack("Model", AnimatedProperty::PositionY,
                   AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {kFlipTime * 0.5f, kLift, 0.0f, 0.0f}, {kFlipTime, 0.0f, 0.0f, 0.0f}}));
    return clip;
}

std::shared_ptr<AnimationClip> ScaleClip(float length, AnimationCurve curve) {
    auto clip = std::make_shared<AnimationClip>(length, false);
    for (AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY, AnimatedProperty::ScaleZ}) {
        clip->AddTrack("Model", axis, curve);
    }
    return clip;
}

struct CardClips {
    std::shared_ptr<const AnimationClip> idle = [] {
        auto clip = std::make_shared<AnimationClip>(0.0f, false);
        clip->AddTrack("Model", AnimatedProperty::RotationZ, AnimationCurve::Constant(0.0f, 0.0f, 180.0f));
        return clip;
    }();
    std::shared_ptr<const AnimationClip> reveal = FlipClip(180.0f, 0.0f);
    std::shared_ptr<const AnimationClip> hide = FlipClip(0.0f, 180.0f);
    // The second card of a pair is taken in the frame its flip starts, so the pop shows it face
    // up at once; the card is removed a second after this starts, so the pop ends well before.
    std::shared_ptr<const AnimationClip> destroy = [] {
        auto clip = ScaleClip(0.6f, AnimationCurve({{0.0f, 1.0f, 0.0f, 3.0f}, {0.15f, 1.25f, 0.0f, 0.0f},
                                                    {0.35f, 1.2f, 0.0f, 0.0f}, {0.6f, 0.0f, -3.0f, 0.0f}}));
        clip->AddTrack("Model", AnimatedProperty::RotationZ, AnimationCurve::Constant(0.0f, 0.6f, 0.0f));
        clip->AddTrack("Model", AnimatedProperty::PositionY, AnimationCurve::EaseInOut(0.0f, 0.0f, 0.15f, kLift));
        return std::shared_ptr<const AnimationClip>(clip);
    }();
    std::shared_ptr<const AnimationClip> desappear = ScaleClip(0.3f, AnimationCurve::EaseInOut(0.0f, 1.0f, 0.3f, 0.0f));
};

const CardClips& Clips() {
    static const CardClips clips;
    return clips;
}

// Metres: a violet body with rounded corners, its white face inset to leave a thin edge.
constexpr glm::vec3 kCardSize{0.037f, 0.004f, 0.047f};
constexpr float kCardCorner = 0.004f;
constexpr glm::vec3 kFaceSize{0.0335f, 0.0006f, 0.0435f};
constexpr float kFaceCorner = 0.0028f;
constexpr float kPictureSide = 0.0305f;  // its art about 80 % of the face's width, inside a transparent margin
// A word wraps onto up to three lines of the face; a long one shrinks only to the smallest size
// that reads easily on the densest board of a phone.
constexpr glm::vec2 kWordBox{0.0305f, 0.039f};
constexpr float kWordFontSize = 0.011f;
constexpr float kWordMinFontSize = 0.0066f;
constexpr int kWordLines = 3;
constexpr float kSurfaceGap = 0.0001f;  // pictures sit this far over the surface they lie on
constexpr Color kCardViolet{0x6C / 255.0f, 0x4B / 255.0f, 0xD8 / 255.0f, 1.0f};

const Material& BodyMaterial() {
    static const Material material = [] {
        Material made("CardBody");
        made.SetColor(kCardViolet);
        return made;
    }();
    return material;
}

const Material& FaceMaterial() {
    static const Material material("CardFace");
    return material;
}

// An interface picture named from the content folder; the backend reads it from there.
const Sprite& CardBackSprite() {
    static const Sprite sprite{"card_back", "ui/card_back.png", 256, 256};
    return sprite;
}

// Pictures lie in their object's x-y plane facing -z: turned to face up (+y), top toward +z.
const glm::quat kFaceUp = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
const glm::quat kFaceDown = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f));

GameObject& Surface(World& w, const std::string& name, GameObject& parent, float height, const glm::quat& facing) {
    GameObject& object = w.CreateObject(name, &parent);
    object.transform().localPosition = {0.0f, height, 0.0f};
    object.transform().localRotation = facing;
    return object;
}

void AddCardFaces(World& w, GameObject& model, CardObject& card) {
    const float top = kCardSize.y * 0.5f + kFaceSize.y;
    card.spriteRenderer = &AddCardPicture(w, model);
    GameObject& word = Surface(w, "Word", model, top + 2.0f * kSurfaceGap, kFaceUp);
    card.wordRoot = &word;
    card.textWord = &word.AddComponent<TextMesh>();
    card.textWord->text = std::string("?");
    card.textWord->boxSize = kWordBox;
    card.textWord->fontSize = kWordFontSize;
    card.textWord->minFontSize = kWordMinFontSize;
    card.textWord->maxLines = kWordLines;
    GameObject& background = w.CreateObject("Background", &word);
    background.transform().localPosition = {0.0f, 0.0f, kSurfaceGap};  // behind the text
    card.bgColorWord = &background.AddComponent<SpriteRenderer>();
    card.bgColorWord->size = {kFaceSize.x - 0.002f, kFaceSize.z - 0.002f};
    SpriteRenderer& back =
        Surface(w, "Back", model, -kCardSize.y * 0.5f - kSurfaceGap, kFaceDown).AddComponent<SpriteRenderer>();
    back.sprite = &CardBackSprite();
    back.size = {kCardSize.x - 0.002f, kCardSize.z - 0.002f};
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

const Font& BodyFont() {
    static const Font font{kBold, "fonts/Comfortaa-Bold.ttf"};
    return font;
}

const Font& LuckyFont() {
    static const Font font{kLucky, "fonts/LobsterTwo-BoldItalic.otf"};
    return font;
}

// A white popup face with a coloured outline, so what it says reads over any card of the board.
void PopupBacking(GameObject& root, float radius, Color outline) {
    Image& backing = root.AddComponent<Image>();
    backing.color = kPanel;
    backing.cornerRadius = radius;
    backing.outlineWidth = 3.0f;
    backing.outlineColor = outline;
    backing.shadow = true;
    backing.raycastTarget = false;
}

}  // namespace

MeshRenderer& AddCardBody(GameObject& object) {
    MeshRenderer& body = object.AddComponent<MeshRenderer>();
    body.mesh = MeshKind::RoundedBox;
    body.size = kCardSize;
    body.cornerRadius = kCardCorner;
    body.SetSharedMaterial(&BodyMaterial());
    MeshRenderer& face = object.world().CreateObject("Face", &object).AddComponent<MeshRenderer>();
    face.mesh = MeshKind::RoundedBox;
    face.size = kFaceSize;
    face.cornerRadius = kFaceCorner;
    face.SetSharedMaterial(&FaceMaterial());
    face.transform().localPosition = {0.0f, (kCardSize.y + kFaceSize.y) * 0.5f, 0.0f};
    return body;
}

SpriteRenderer& AddCardPicture(World& w, GameObject& model) {
    const float top = kCardSize.y * 0.5f + kFaceSize.y;
    SpriteRenderer& picture = Surface(w, "Picture", model, top + kSurfaceGap, kFaceUp).AddComponent<SpriteRenderer>();
    picture.size = {kPictureSide, kPictureSide};
    return picture;
}

Prefab<CardObject> CardTemplate(const GameSceneSounds& sounds) {
    const AudioClip* reveal = sounds.revealClip;
    const AudioClip* hide = sounds.hideClip;
    return Prefab<CardObject>("CardObject", [reveal, hide](GameObject& root) -> CardObject& {
        CardObject& card = root.AddComponent<CardObject>();
        root.AddComponent<AudioSource>().outputAudioMixerGroup = root.world().service<AudioMixer>().FindGroup("SE");
        root.AddComponent<BoxCollider>().size = kCardSize;
        // The model turns and lifts under the still root, whose collider takes the taps.
        GameObject& model = root.world().CreateObject("Model", &root);
        model.transform().localRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 0.0f, 1.0f));
        card.meshRenderer = &AddCardBody(model);
        AddCardFaces(root.world(), model, card);
        AddCardAnimator(root, card);
        card.revealClip = reveal;
        card.hideClip = hide;
        return card;
    });
}

// Sparkles over a found card. The match places effects a metre above their card, past this
// board's camera, so the visible burst is a child back down on the card; the root effect emits
// nothing and removes both when it ends.
Prefab<ParticleEffect> EffectTemplate(std::string name) {
    Color color{1.0f, 0.85f, 0.35f, 1.0f};
    if (name.ends_with("Luck")) color = {0.45f, 1.0f, 0.55f, 1.0f};
    if (name.ends_with("Combo")) color = {1.0f, 0.55f, 0.25f, 1.0f};
    return Prefab<ParticleEffect>(std::move(name), [color](GameObject& root) -> ParticleEffect& {
        const auto settle = [color](ParticleEffect& effect) {
            effect.duration = 0.15f;
            effect.startLifetime = 0.7f;
            effect.startColor = color;
            effect.startSize = 0.011f;
            effect.startSpeed = 0.09f;
            effect.emissionRate = 120.0f;
            effect.maxParticles = 24;
        };
        ParticleEffect& effect = root.AddComponent<ParticleEffect>();
        settle(effect);
        effect.emissionRate = 0.0f;
        effect.destroyOnEnd = true;
        GameObject& burst = root.world().CreateObject("Sparkles", &root);
        burst.transform().localPosition = {0.0f, -1.0f + 0.02f, 0.0f};  // just over a popped card
        settle(burst.AddComponent<ParticleEffect>());
        return effect;
    });
}

Prefab<ComboUIEffect> ComboTemplate() {
    return Prefab<ComboUIEffect>("ComboUIEffect", [](GameObject& root) -> ComboUIEffect& {
        root.AddComponent<RectTransform>().SetSizeDelta({128.0f, 80.0f});
        PopupBacking(root, 40.0f, kPrimary);
        Text& text = MakeText(root, 56.0f, kBold, kPrimaryInk, TextAnchor::MiddleCenter);
        ComboUIEffect& combo = root.AddComponent<ComboUIEffect>();
        combo.textMeshProText = &text;
        root.AddComponent<Animator>().AddState("ComboEffect", ComboClip());
        return combo;
    });
}

Prefab<CardNameEffectUI> CardNameTemplate() {
    return Prefab<CardNameEffectUI>("CardNameEffectUI", [](GameObject& root) -> CardNameEffectUI& {
        // Long names take two lines of the banner.
        root.AddComponent<RectTransform>().SetSizeDelta({400.0f, 116.0f});
        PopupBacking(root, 32.0f, kSecondaryLine);
        Text& text = MakeText(Filled(root.world(), "Name", &root, 14.0f).gameObject(), kHeadingSize, kBold, kText,
                              TextAnchor::MiddleCenter);
        text.raycastTarget = false;
        CardNameEffectUI& effect = root.AddComponent<CardNameEffectUI>();
        effect.text = &text;
        effect.normalFont = &BodyFont();
        effect.LuckFont = &LuckyFont();
        root.AddComponent<UIAutoDestroy>();
        return effect;
    });
}

Prefab<StoryButtonItemUI> StoryButtonTemplate(const GameScenePictures& pictures, const GameSceneSounds& sounds) {
    const Sprite* full = pictures.starFull;
    const Sprite* empty = pictures.starEmpty;
    const Sprite* locked = pictures.levelLocked;
    const AudioClip* refused = sounds.hideClip;  // the soft card turn, played low
    return Prefab<StoryButtonItemUI>("StoryButtonItem", [full, empty, locked, refused](GameObject& root) -> StoryButtonItemUI& {
        root.AddComponent<RectTransform>().SetSizeDelta({88.0f, 88.0f});
        Image& background = look::MakePanel(root);
        background.cornerRadius = look::kButtonRadius;
        root.AddComponent<Button>();
        StoryButtonItemUI& item = root.AddComponent<StoryButtonItemUI>();
        item.backGround = &background;
        item.backGroundDisabled = locked;
        item.lockedClip = refused;
        item.fullStar = full;
        item.emptyStar = empty;
        item.levelIDText = &look::MakeText(look::Pinned(root.world(), "LevelID", &root, look::Pin::Top, {0.0f, -8.0f},
                                                         {88.0f, 48.0f}).gameObject(), look::kButtonSize, look::kBold);
        for (int i = 0; i < 3; ++i) {
            const glm::vec2 offset{(static_cast<float>(i) - 1.0f) * 24.0f, 8.0f};
            Image& star = look::Pinned(root.world(), fmt::format("Star{}", i), &root, look::Pin::Bottom, offset,
                                       {22.0f, 22.0f}).gameObject().AddComponent<Image>();
            star.raycastTarget = false;
            star.sprite = empty;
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
                        row(kTime, {"Time", "Temps", "Tiempo"}),
                        row(kSeconds, {"sec.", "s", "s"}),
                        row(kLevel, {"Level {0}", "Niveau {0}", "Nivel {0}"})}};
}

}  // namespace tf::scene_parts
