#include <tuple>

#include "hud/player_stat_bloc_item_ui.h"
#include "hud/stat_item_ui.h"
#include "platform/animator.h"
#include "platform/audio_mixer.h"
#include "platform/audio_source.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "scenes/game_scene_parts.h"
#include "scenes/hud_strings.h"
#include "scenes/scene_look.h"
#include "scenes/scene_strings.h"

namespace tf::scene_parts {

using namespace look;

namespace {

constexpr float kBlockWidth = 460.0f;
constexpr float kLineHeight = 36.0f;
constexpr float kBestLineBottom = 60.0f;  // the best-score line, just above the score's

// A part of the block that keeps its own place: the statistic lines alone are stacked.
GameObject& Placed(GameObject& parent, const std::string& name, Pin pin, glm::vec2 offset, glm::vec2 size) {
    GameObject& child = Pinned(parent.world(), name, &parent, pin, offset, size).gameObject();
    child.AddComponent<LayoutElement>().ignoreLayout = true;
    return child;
}

Text& PlacedLabel(GameObject& parent, const std::string& name, Pin pin, glm::vec2 offset, glm::vec2 size, float fontSize,
                  TextAnchor alignment = TextAnchor::MiddleCenter) {
    return MakeText(Placed(parent, name, pin, offset, size), fontSize, kBold, kText, alignment);
}

StatItemUI& BuildStatLine(GameObject& object) {
    object.AddComponent<RectTransform>().SetSizeDelta({kBlockWidth - 40.0f, kLineHeight});
    StatItemUI& line = object.AddComponent<StatItemUI>();
    line.title = &MakeText(Pinned(object.world(), "Title", &object, Pin::Left, {0.0f, 0.0f}, {260.0f, kLineHeight})
                               .gameObject(), kBodySize, kRegular, kText, TextAnchor::MiddleLeft);
    line.value = &MakeText(Pinned(object.world(), "Value", &object, Pin::Right, {0.0f, 0.0f}, {160.0f, kLineHeight})
                               .gameObject(), kBodySize, kBold, kText, TextAnchor::MiddleRight);
    return line;
}

// The first four children stand above the statistic lines, which the block inserts after them.
void BuildBlockHeader(PlayerStatBlocItemUI& block, GameObject& object, const GameScenePictures& pictures) {
    block.head = &Placed(object, "Head", Pin::Top, {0.0f, 0.0f}, {kBlockWidth, 52.0f});
    Image& band = block.head->AddComponent<Image>();
    band.color = kStarEmpty;
    band.cornerRadius = kButtonRadius;
    band.raycastTarget = false;
    block.rank = &Placed(object, "Rank", Pin::TopRight, {-8.0f, -6.0f}, {40.0f, 40.0f});
    for (const auto& [name, sprite, tint] : {std::tuple{"WinnerMark", pictures.starFull, kStarFull},
                                             std::tuple{"OtherMark", pictures.starEmpty, kStarEmpty}}) {
        Image& mark = Filled(object.world(), name, block.rank).gameObject().AddComponent<Image>();
        mark.sprite = sprite;
        mark.color = sprite ? Color::White() : tint;
        mark.preserveAspect = true;
        mark.raycastTarget = false;
    }
    // A one-player block names the pack and its best score.
    block.collecInfo = &Placed(object, "CollecInfo", Pin::Top, {0.0f, 0.0f}, {kBlockWidth, 264.0f});
    block.collecName = &MakeText(Pinned(object.world(), "CollecName", block.collecInfo, Pin::Top, {0.0f, -52.0f},
                                        {kBlockWidth, 32.0f}).gameObject(), 18.0f);
    // The best score stands on its own line above the score, the record's news at its right.
    Localize(MakeText(Pinned(object.world(), "HighScoreCaption", block.collecInfo, Pin::BottomLeft,
                             {20.0f, kBestLineBottom}, {180.0f, 32.0f}).gameObject(), 16.0f, kRegular, kText,
                      TextAnchor::MiddleLeft),
             strings::Results("best_score"));
    block.highScore = &MakeText(Pinned(object.world(), "HighScore", block.collecInfo, Pin::BottomLeft,
                                       {200.0f, kBestLineBottom}, {76.0f, 32.0f}).gameObject(), 18.0f, kBold, kText,
                                TextAnchor::MiddleLeft);
    block.highScoreInfo = &Placed(object, "HighScoreInfo", Pin::Top, {0.0f, 0.0f}, {kBlockWidth, 0.0f});
}

void BuildBlockLabels(PlayerStatBlocItemUI& block, GameObject& object) {
    block.playerName = {&PlacedLabel(object, "Name", Pin::Top, {0.0f, 0.0f}, {kBlockWidth - 100.0f, 52.0f}, kButtonSize)};
    block.playerScore = {&PlacedLabel(object, "Score", Pin::BottomRight, {-20.0f, 8.0f}, {200.0f, 48.0f}, kHeadingSize,
                                      TextAnchor::MiddleRight)};
    block.newHighScore = &Placed(object, "NewHighScore", Pin::BottomRight, {-20.0f, kBestLineBottom}, {164.0f, 32.0f});
    Localize(MakeText(*block.newHighScore, 16.0f, kBold, kPrimaryInk, TextAnchor::MiddleRight),
             strings::Results("new_best_score"));
    block.newHighScore->SetActive(false);
    block.highScoreAnim = &block.highScore->gameObject().AddComponent<Animator>();
    block.highScoreAnim->AddState("Idle", AnimationClip(1.0f, true));
    block.highScoreAnim->AddState("HighScoreEffect", Clip(0.5f, AnimatedProperty::ScaleX, 1.4f, 1.0f), 1.0f, "Idle");
}

AudioSource& EffectSource(GameObject& object, const char* name, const AudioClip* clip) {
    World& w = object.world();
    AudioSource& source = w.CreateObject(name, &object).AddComponent<AudioSource>();
    source.clip = clip;
    source.outputAudioMixerGroup = w.service<AudioMixer>().FindGroup("SE");
    return source;
}

void BuildBlockSounds(PlayerStatBlocItemUI& block, GameObject& object, const GameSceneSounds& sounds) {
    block.audioSourceSE = &EffectSource(object, "SE", sounds.resultsLine);
    block.audioSourceSELoop = &EffectSource(object, "SELoop", sounds.resultsLoop);
    block.audioSourceSELoop->loop = true;
    block.audioSourceSEEnd = &EffectSource(object, "SEEnd", sounds.resultsEnd);
}

// A caption that stands after every part the block addresses by position.
void BuildBlockCaptions(GameObject& object) {
    Localize(MakeText(Placed(object, "ScoreCaption", Pin::BottomLeft, {20.0f, 8.0f}, {210.0f, 48.0f}), kBodySize,
                      kRegular, kText, TextAnchor::MiddleLeft),
             strings::Results("score"));
}

}  // namespace

Prefab<PlayerStatBlocItemUI> ResultsBlockTemplate(const GameSceneSounds& sounds, const GameScenePictures& pictures) {
    return Prefab<PlayerStatBlocItemUI>("PlayerStatBloc", [sounds, pictures](GameObject& root) -> PlayerStatBlocItemUI& {
        root.AddComponent<RectTransform>().SetSizeDelta({kBlockWidth, 264.0f});
        VerticalLayoutGroup& lines = root.AddComponent<VerticalLayoutGroup>();
        lines.padding = {20.0f, 20.0f, 92.0f, 0.0f};
        lines.spacing = 4.0f;
        PlayerStatBlocItemUI& block = root.AddComponent<PlayerStatBlocItemUI>();
        BuildBlockHeader(block, root, pictures);
        BuildBlockLabels(block, root);
        BuildBlockSounds(block, root, sounds);
        BuildBlockCaptions(root);
        block.statItemPrefab = Prefab<StatItemUI>("StatItem", BuildStatLine);
        block.localPairFound = hud_strings::Ref(hud_strings::kPairs);
        block.localOneShot = hud_strings::Ref(hud_strings::kOneShots);
        block.localTime = hud_strings::Ref(hud_strings::kTime);
        block.localTimeUnit = hud_strings::Ref(hud_strings::kSeconds);
        return block;
    });
}

}  // namespace tf::scene_parts
