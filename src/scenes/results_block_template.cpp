/*
 * Builds the block that shows one player's results: a name band or the pack's information at the
 * top, statistic lines below it and the score at the foot. ResultsBlockTemplate returns a prefab
 * whose function receives a root object, adds the block component to it and lets the helpers
 * create the children and fill the component's pointers. The header has to be built before the
 * labels and sounds, because the statistic lines are inserted by child position. Some children are
 * stacked by the root's vertical group, while those made by Placed stay out of it.
 * ResultsBlockSize works out the whole block's size from the same height constants, so the card
 * can reserve room before a block exists.
 */
#include <memory>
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
constexpr float kLineWidth = 420.0f;
constexpr float kLineHeight = 36.0f;
constexpr float kSpacing = 4.0f;
constexpr float kNameHeight = 56.0f;
constexpr float kHeadHeight = 64.0f;  // the two players' band under the name, and air below it
constexpr float kPackHeight = 30.0f;
// The best score's row starts at 56 + 30 + 6 = 92 and is 40 high, so the pack's information takes
// 132 in the stack.
constexpr float kBestTop = kNameHeight + kPackHeight + 6.0f;
constexpr float kBestHeight = 40.0f;
constexpr float kPackInfoHeight = kBestTop + kBestHeight;
constexpr float kScoreHeight = 52.0f;
// The winner's block is drawn smaller than built: its text is sized to read at the look's sizes there.
constexpr float kDrawn = PlayerStatBlocItemUI::kWinnerScale;
// Dividing by the drawn scale cancels it: if that scale were 0.8, the pack's 18 would be built as
// 22.5 and read as 18 again.
constexpr float kBlockBody = kBodySize / kDrawn;
constexpr float kBlockPack = 18.0f / kDrawn;
constexpr Color kRecord = Hex(0xFFEDB3);  // pale gold, for the stars on it to shine

// A part of the block that keeps its own place: the rows above the lines and the lines are stacked.
GameObject& Placed(GameObject& parent, const std::string& name, Pin pin, glm::vec2 offset, glm::vec2 size) {
    GameObject& child = Pinned(parent.world(), name, &parent, pin, offset, size).gameObject();
    // Without this the root's vertical group would stack the child with the lines and override its
    // pinned position.
    child.AddComponent<LayoutElement>().ignoreLayout = true;
    return child;
}

// A title on the left of a row and its value on the right.
Text& RowTitle(GameObject& row, const std::string& name, float height) {
    return MakeText(Pinned(row.world(), name, &row, Pin::Left, {0.0f, 0.0f}, {260.0f, height}).gameObject(), kBlockBody,
                    kRegular, kText, TextAnchor::MiddleLeft);
}
// Pinned and aligned to the right, the last digit stays put while a growing number extends to the
// left.
Text& RowValue(GameObject& row, const std::string& name, float width, float height, float size) {
    return MakeText(Pinned(row.world(), name, &row, Pin::Right, {0.0f, 0.0f}, {width, height}).gameObject(), size, kBold,
                    kText, TextAnchor::MiddleRight);
}

StatItemUI& BuildStatLine(GameObject& object) {
    object.AddComponent<RectTransform>().SetSizeDelta({kLineWidth, kLineHeight});
    StatItemUI& line = object.AddComponent<StatItemUI>();
    line.title = &RowTitle(object, "Title", kLineHeight);
    // The title's 260 and the value's 160 add up to the line's 420, so the two boxes meet without
    // overlapping.
    line.value = &RowValue(object, "Value", 160.0f, kLineHeight, kBlockBody);
    return line;
}

// Beaten, the best score's row turns into a gold ribbon with a star; its value counts on over it.
void BuildRecordBadge(PlayerStatBlocItemUI& block, GameObject& row, const GameScenePictures& pictures) {
    World& w = row.world();
    // The ribbon reaches kGap past the row on both sides and 2 above and below it, enough to hide
    // the caption underneath.
    block.newHighScore = &Pinned(w, "NewHighScore", &row, Pin::Center, {0.0f, 0.0f},
                                 {kLineWidth + 2.0f * kGap, kBestHeight + 4.0f}).gameObject();
    Image& ribbon = block.newHighScore->AddComponent<Image>();
    ribbon.color = kRecord;
    // Half the height, 44 * 0.5 = 22, turns the short sides into half circles.
    ribbon.cornerRadius = (kBestHeight + 4.0f) * 0.5f;
    ribbon.outlineWidth = 3.0f;
    ribbon.outlineColor = kStarFull;
    ribbon.raycastTarget = false;
    Image& star = Pinned(w, "Star", block.newHighScore, Pin::Left, {6.0f, 2.0f}, {40.0f, 40.0f}).gameObject()
                      .AddComponent<Image>();
    star.sprite = pictures.starFull;
    // White leaves the picture's own colours unchanged; with no picture, the bare image is tinted
    // instead.
    star.color = pictures.starFull ? Color::White() : kPrimaryEdge;
    star.preserveAspect = true;
    star.raycastTarget = false;
    Localize(MakeText(Pinned(w, "Text", block.newHighScore, Pin::Left, {52.0f, 0.0f}, {250.0f, kBestHeight})
                          .gameObject(), kBlockBody, kBold, kText, TextAnchor::MiddleLeft),
             strings::Results("new_best_score"));
    Animator& pop = block.newHighScore->AddComponent<Animator>();
    auto clip = std::make_shared<AnimationClip>(0.35f, false);
    // Both axes get the same curve, so the ribbon keeps its proportions as it shrinks from 1.12 to
    // 1.0 in 0.35 seconds; halfway, it stands at 1.06.
    for (const AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
        clip->AddTrack("", axis, AnimationCurve::Linear(0.0f, 1.12f, 0.35f, 1.0f));
    }
    pop.AddState("Pop", clip);
    // Hidden until a record is beaten, so an ordinary result shows the plain caption.
    block.newHighScore->SetActive(false);
}

// Alone, under the name: the pack's name and its best score, at the size of the lines.
void BuildPackInfo(PlayerStatBlocItemUI& block, GameObject& object, const GameScenePictures& pictures) {
    World& w = object.world();
    block.collecInfo = &Pinned(w, "CollecInfo", &object, Pin::Top, {0.0f, 0.0f}, {kBlockWidth, kPackInfoHeight})
                            .gameObject();
    block.collecName = &MakeText(Pinned(w, "CollecName", block.collecInfo, Pin::Top, {0.0f, -kNameHeight},
                                        {kLineWidth, kPackHeight}).gameObject(), kBlockPack);
    GameObject& best = Pinned(w, "HighScoreRow", block.collecInfo, Pin::Top, {0.0f, -kBestTop},
                              {kLineWidth, kBestHeight}).gameObject();
    Localize(RowTitle(best, "HighScoreCaption", kBestHeight), strings::Results("best_score"));
    // The order of these children is the drawing order: the ribbon comes after the caption to
    // cover it and before the value, which must stay readable on top.
    BuildRecordBadge(block, best, pictures);
    block.highScore = &RowValue(best, "HighScore", 120.0f, kBestHeight, kBlockBody);
    block.highScoreAnim = &block.highScore->gameObject().AddComponent<Animator>();
    // Idle has no tracks and so leaves the scale alone; the effect stretches only the width, from
    // 1.4 back to 1.0 in half a second.
    block.highScoreAnim->AddState("Idle", AnimationClip(1.0f, true));
    block.highScoreAnim->AddState("HighScoreEffect", Clip(0.5f, AnimatedProperty::ScaleX, 1.4f, 1.0f), 1.0f, "Idle");
}

// The first four children stand above the statistic lines, which the block inserts after them;
// the two players' band or the pack's information, whichever shows, takes its place in the stack.
void BuildBlockHeader(PlayerStatBlocItemUI& block, GameObject& object, const GameScenePictures& pictures) {
    World& w = object.world();
    // Head joins the stack with a height of 64, while the band inside it is 56 high: the remaining
    // 8 is the air before the first line.
    block.head = &Pinned(w, "Head", &object, Pin::Top, {0.0f, 0.0f}, {kBlockWidth, kHeadHeight}).gameObject();
    Image& band = Pinned(w, "Band", block.head, Pin::Top, {0.0f, 0.0f}, {kBlockWidth, kNameHeight}).gameObject()
                      .AddComponent<Image>();
    band.color = kStarEmpty;
    band.cornerRadius = kButtonRadius;
    band.raycastTarget = false;
    block.rank = &Placed(object, "Rank", Pin::TopRight, {-8.0f, -8.0f}, {40.0f, 40.0f});
    // Both marks fill the same box and are left active here, so whatever shows the rank has to
    // pick one of them.
    for (const auto& [name, sprite, tint] : {std::tuple{"WinnerMark", pictures.starFull, kStarFull},
                                             std::tuple{"OtherMark", pictures.starEmpty, kStarEmpty}}) {
        Image& mark = Filled(w, name, block.rank).gameObject().AddComponent<Image>();
        mark.sprite = sprite;
        mark.color = sprite ? Color::White() : tint;
        mark.preserveAspect = true;
        mark.raycastTarget = false;
    }
    BuildPackInfo(block, object, pictures);
    // This has no height and draws nothing here, but it is the fourth child after Head, Rank and
    // CollecInfo; removing it would shift where the statistic lines are inserted.
    block.highScoreInfo = &Placed(object, "HighScoreInfo", Pin::Top, {0.0f, 0.0f}, {kBlockWidth, 0.0f});
}

// The name over the band (or the pack's information), the score at the foot, where the lines end.
void BuildBlockLabels(PlayerStatBlocItemUI& block, GameObject& object) {
    // Centred at 460 - 100 = 360 wide, the name leaves 50 free on each side, which clears the
    // rank's 40 box and its 8 inset.
    Text& name = MakeText(Placed(object, "Name", Pin::Top, {0.0f, 0.0f}, {kBlockWidth - 100.0f, kNameHeight}),
                          kButtonSize / kDrawn, kBold);
    // A typed name shrinks to fit its band rather than wrap out of it.
    name.minFontSize = 16.0f / kDrawn;
    // A name typed with markup in it is shown literally instead of being styled.
    name.richText = false;
    block.playerName = {&name};
    GameObject& score = Placed(object, "ScoreRow", Pin::Bottom, {0.0f, 0.0f}, {kLineWidth, kScoreHeight});
    Localize(RowTitle(score, "ScoreCaption", kScoreHeight), strings::Results("score"));
    block.playerScore = {&RowValue(score, "Score", 200.0f, kScoreHeight, kHeadingSize / kDrawn)};
}

// Each effect gets a child object and source of its own, so the looping sound can run while the
// others play. The clip is only pointed to and must outlive the source.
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

}  // namespace

// Counts a gap before every line and one before the score. Two players give 64 + 3 * 40 + 4 + 52 =
// 240, one gives 132 + 2 * 40 + 4 + 52 = 268. The line counts are fixed here, so showing another
// statistic means changing them too.
glm::vec2 ResultsBlockSize(bool twoPlayers) {
    const float lines = twoPlayers ? 3.0f : 2.0f;
    const float top = twoPlayers ? kHeadHeight : kPackInfoHeight;
    return {kBlockWidth, top + lines * (kSpacing + kLineHeight) + kSpacing + kScoreHeight};
}

Prefab<PlayerStatBlocItemUI> ResultsBlockTemplate(const GameSceneSounds& sounds, const GameScenePictures& pictures) {
    // The captures are copies, because the function runs whenever a block is made, possibly after
    // the caller's references are gone.
    return Prefab<PlayerStatBlocItemUI>("PlayerStatBloc", [sounds, pictures](GameObject& root) -> PlayerStatBlocItemUI& {
        // Starts at the one-player size; the results card sets the size again for the actual
        // number of players when it places the block.
        root.AddComponent<RectTransform>().SetSizeDelta(ResultsBlockSize(false));
        VerticalLayoutGroup& lines = root.AddComponent<VerticalLayoutGroup>();
        lines.spacing = kSpacing;
        lines.childAlignment = TextAnchor::UpperCenter;
        PlayerStatBlocItemUI& block = root.AddComponent<PlayerStatBlocItemUI>();
        // Keep the header first: its four children must precede the name, the score row and the
        // sound objects.
        BuildBlockHeader(block, root, pictures);
        BuildBlockLabels(block, root);
        BuildBlockSounds(block, root, sounds);
        block.statItemPrefab = Prefab<StatItemUI>("StatItem", BuildStatLine);
        block.localPairFound = hud_strings::Ref(hud_strings::kPairs);
        block.localOneShot = hud_strings::Ref(hud_strings::kOneShots);
        block.localTime = hud_strings::Ref(hud_strings::kTime);
        block.localTimeUnit = hud_strings::Ref(hud_strings::kSeconds);
        return block;
    });
}

}  // namespace tf::scene_parts
