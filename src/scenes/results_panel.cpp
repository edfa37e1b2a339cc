#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "data/global_datas.h"
#include "hud/end_game_panel_ui.h"
#include "hud/player_stat_bloc_item_ui.h"
#include "match/game_manager.h"
#include "platform/animator.h"
#include "platform/audio_mixer.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "scenes/game_scene_parts.h"
#include "scenes/hud_strings.h"
#include "scenes/scene_look.h"
#include "scenes/scene_strings.h"

namespace tf::scene_parts {
namespace {

using namespace look;

constexpr float kTallWidth = 500.0f;
constexpr float kTallBand = 96.0f;
constexpr float kWideBand = 80.0f;
constexpr float kUnderBand = 20.0f;
constexpr float kButtonHeight = 64.0f;
constexpr float kTallButtonWidth = 400.0f;
constexpr float kSideButtonWidth = 320.0f;  // alone, the buttons stand beside the block
constexpr float kRowButtonWidth = 280.0f;   // with two players, in a row under the blocks
constexpr float kBetween = 24.0f;           // between the card's parts
constexpr float kStarSide = 56.0f;
constexpr int kStoryStars = 3;
constexpr glm::vec2 kStarsSize{kStoryStars * kStarSide + (kStoryStars - 1) * kGap, kStarSide};

// Lays the results card out for the screen's shape and the number of players, as big as what
// it holds: the heading's band across the top, a story level's stars, the blocks at the size they
// are drawn (the winner's first), the buttons shown. In a screen wider than tall the blocks stand
// side by side and the buttons beside them (one player) or under them (two). The blocks' own group
// keeps only their order.
class ResultsCardLayout final : public LayoutGroup {
public:
    const GlobalDatas* globalDatas = nullptr;
    const EndGamePanelUI* panel = nullptr;
    RectTransform* stars = nullptr;
    RectTransform* card = nullptr;
    RectTransform* band = nullptr;
    RectTransform* heading = nullptr;
    const VerticalLayoutGroup* blocks = nullptr;
    std::vector<Button*> buttons;  // in reading order

    void SetLayout() override {
        // This component sits on the panel that fills the canvas, so its own rect is the screen in
        // canvas units.
        const RectTransform* own = gameObject().GetComponent<RectTransform>();
        // The component is added first and wired afterwards, so a pass that comes before the
        // wiring is complete does nothing.
        if (!own || !panel || !stars || !card || !band || !heading || !blocks) return;
        const glm::vec2 screen = own->rect().size();
        const bool wide = screen.x > screen.y;
        // Without game data the card is laid out for one player.
        const bool two = globalDatas && globalDatas->playerNumber > 1;
        const glm::vec2 block = ResultsBlockSize(two);
        std::vector<glm::vec2> drawn{block * PlayerStatBlocItemUI::kWinnerScale};
        if (two) drawn.push_back(block * PlayerStatBlocItemUI::kOtherScale);
        std::vector<RectTransform*> shown;
        for (Button* button : buttons) {
            // activeSelf looks at the button alone, so a hidden panel does not change the count. A
            // button switched off takes no room and the others close up.
            if (!button || !button->gameObject().activeSelf()) continue;
            shown.push_back(button->gameObject().GetComponent<RectTransform>());
        }
        const float bandHeight = wide ? kWideBand : kTallBand;
        // The stars' row is kept from the first frame, though they show only with the blocks.
        const bool story = panel->IsStoryLevel();
        // Upright with stars this is 96 + 20 + 56 = 172 plus kGap; wide without them it is 80 + 20
        // = 100.
        const float top = bandHeight + kUnderBand + (story ? kStarSide + kGap : 0.0f);
        std::vector<glm::vec2> slots;  // the middles of the blocks, from the card's upper left
        // Besides returning the card's size, these calls place the buttons and fill `slots`, so
        // they have to run before the blocks are placed.
        const glm::vec2 size = !wide ? TallColumn(drawn, shown, top, slots)
                               : two ? WideRows(drawn, shown, top, slots)
                                     : WideSides(drawn[0], shown, top, slots);
        card->SetSizeDelta(size);
        // The card shrinks to fit but never grows past 1, and the tighter direction decides, so
        // that kGap stays free on each side. The scale is on the card, so everything laid out
        // inside keeps its unscaled sizes.
        const float fit = std::min({1.0f, (screen.x - 2.0f * kGap) / size.x, (screen.y - 2.0f * kGap) / size.y});
        card->transform().localScale = glm::vec3(fit, fit, 1.0f);
        Put(*stars, {size.x * 0.5f, bandHeight + kUnderBand + kStarSide * 0.5f}, kStarsSize);
        Put(*band, {size.x * 0.5f, bandHeight * 0.5f}, {size.x, bandHeight});
        Put(*heading, {size.x * 0.5f, bandHeight * 0.5f}, {size.x - 2.0f * kGap, bandHeight});
        std::vector<RectTransform*> made;
        for (const auto& child : blocks->gameObject().children()) {
            // The blocks are looked up among the children on each pass, since none exist yet when
            // the panel is built. Inactive ones and other children are skipped.
            if (child->activeSelf() && child->GetComponent<PlayerStatBlocItemUI>()) {
                made.push_back(child->GetComponent<RectTransform>());
            }
        }
        // The group is disabled, but its flag still says which end of the children comes first,
        // and slot 0 is the one measured at the winner's scale.
        if (blocks->reverseArrangement) std::reverse(made.begin(), made.end());
        // Stops at the shorter list: a block without a slot is left where it is, and a slot
        // without a block stays empty.
        for (std::size_t i = 0; i < made.size() && i < slots.size(); ++i) {
            // The block gets its built size although the slot was measured at the drawn one: the
            // pivot is in the middle, so a scale on the block shrinks it around the slot's centre.
            if (made[i]) Put(*made[i], slots[i], block);
        }
    }

private:
    // Centres `rect` on `middle`, measured down and right from the card's upper left.
    static void Put(RectTransform& rect, glm::vec2 middle, glm::vec2 size) {
        // Anchored to the upper left with y pointing up, hence the minus below: a middle of (250,
        // 48) becomes (250, -48). For blocks and buttons this holds as long as their parents fill
        // the whole card.
        rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition({middle.x, -middle.y});
    }

    // Buttons one under another, centred on `x`, from `top`; returns the height they take.
    static float ButtonColumn(const std::vector<RectTransform*>& shown, float x, float top, float width) {
        float y = top;
        for (RectTransform* button : shown) {
            Put(*button, {x, y + kButtonHeight * 0.5f}, {width, kButtonHeight});
            y += kButtonHeight + kGap;
        }
        return shown.empty() ? 0.0f : y - kGap - top;
    }

    // The height ButtonColumn returns, known before anything is placed, so that a column can be
    // centred; the two have to agree. Three buttons take 192 plus two gaps, and none take 0 rather
    // than minus a gap.
    static float ColumnHeight(std::size_t count) {
        return count == 0 ? 0.0f : static_cast<float>(count) * (kButtonHeight + kGap) - kGap;
    }

    // Upright: the blocks one under another, then the buttons.
    static glm::vec2 TallColumn(const std::vector<glm::vec2>& drawn, const std::vector<RectTransform*>& shown,
                                float top, std::vector<glm::vec2>& slots) {
        float y = top;
        for (const glm::vec2& size : drawn) {
            slots.push_back({kTallWidth * 0.5f, y + size.y * 0.5f});
            y += size.y + kGap;
        }
        // Turns the gap left after the last block into the step of kBetween before the buttons.
        y += kBetween - kGap;
        y += ButtonColumn(shown, kTallWidth * 0.5f, y, kTallButtonWidth);
        return {kTallWidth, y + kBetween};
    }

    // Wide, one player: the block on the left, the buttons beside it.
    static glm::vec2 WideSides(glm::vec2 drawn, const std::vector<RectTransform*>& shown, float top,
                               std::vector<glm::vec2>& slots) {
        // Block and buttons are centred on the same line within the height of the taller one, so
        // neither sticks out of the card.
        const float height = std::max(drawn.y, ColumnHeight(shown.size()));
        slots.push_back({kBetween + drawn.x * 0.5f, top + height * 0.5f});
        const float buttonsLeft = kBetween + drawn.x + kBetween;
        ButtonColumn(shown, buttonsLeft + kSideButtonWidth * 0.5f, top + (height - ColumnHeight(shown.size())) * 0.5f,
                     kSideButtonWidth);
        // Three margins of 24 and the buttons' 320 make the card 392 wider than the drawn block.
        return {buttonsLeft + kSideButtonWidth + kBetween, top + height + kBetween};
    }

    // Wide, two players: the blocks side by side, the buttons in a row under them.
    static glm::vec2 WideRows(const std::vector<glm::vec2>& drawn, const std::vector<RectTransform*>& shown,
                              float top, std::vector<glm::vec2>& slots) {
        float height = 0.0f;
        for (const glm::vec2& size : drawn) height = std::max(height, size.y);
        float x = kBetween;
        for (const glm::vec2& size : drawn) {
            slots.push_back({x + size.x * 0.5f, top + height * 0.5f});
            x += size.x + kBetween;
        }
        // x has already stepped past the last block by kBetween, which serves as the right margin.
        const float width = x;
        // Two buttons take 2 * (280 + 24) - 24 = 584. With none the result is negative but has no
        // effect, as the loop below does not run.
        const float row = static_cast<float>(shown.size()) * (kRowButtonWidth + kBetween) - kBetween;
        float left = (width - row) * 0.5f;
        const float y = top + height + kBetween;
        for (RectTransform* button : shown) {
            Put(*button, {left + kRowButtonWidth * 0.5f, y + kButtonHeight * 0.5f}, {kRowButtonWidth, kButtonHeight});
            left += kRowButtonWidth + kBetween;
        }
        return {width, y + kButtonHeight + kBetween};
    }
};

// A results button closes the panel and the victory effect before its action runs.
Button& ResultsButton(World& w, GameScene& scene, GameObject& results, GameObject& parent, const char* name,
                      const char* entry, bool primary) {
    RectTransform& rect = Pinned(w, name, &parent, Pin::Center, {0.0f, 0.0f}, {kTallButtonWidth, kButtonHeight});
    Button& button = primary ? MakePrimaryButton(rect, strings::Results(entry))
                             : MakeSecondaryButton(rect, strings::Results(entry));
    GameManager* gm = scene.gameManager;
    // Callers add their own action to the returned button, so it is registered after this one. The
    // lambda keeps plain pointers: the panel is an ancestor of the button, and the game manager is
    // read from the scene while building, so it must be set already.
    button.onClick.AddListener([gm, panel = &results] {
        gm->PlayButtonClic();
        panel->SetActive(false);
        if (gm->particleSystemVictory) gm->particleSystemVictory->SetActive(false);
    });
    return button;
}

void BindResultsButtons(World& w, GameScene& scene, GameObject& results, GameObject& card) {
    GameObject& buttons = Filled(w, "Buttons", &card).gameObject();
    GameManager* gm = scene.gameManager;
    scene.replayButton = &ResultsButton(w, scene, results, buttons, "ReplayButton", "replay", true);
    scene.replayButton->onClick.AddListener([gm] { gm->ReloadGame(); });
    scene.nextLevelButton = &ResultsButton(w, scene, results, buttons, "NextStoryLevelButton", "next_level", true);
    scene.nextLevelButton->onClick.AddListener([gm] { gm->PlayNextStoryLevel(); });
    scene.menuButton = &ResultsButton(w, scene, results, buttons, "MenuButton", "menu", false);
    scene.menuButton->onClick.AddListener([gm] { gm->QuitGame(); });
    // The results hide the match's quit button: Escape leaves by the way back they offer.
    scene.menuButton->gameObject().tag = GameScene::kBackButtonTag;
}

// Under the heading, a story level's stars pop in one after another.
GameObject& BuildStoryStars(World& w, const GameScenePictures& pictures, GameObject& card) {
    GameObject& row = Pinned(w, "StoryStars", &card, Pin::Top, {0.0f, 0.0f}, kStarsSize).gameObject();
    for (int i = 0; i < kStoryStars; ++i) {
        const glm::vec2 offset{static_cast<float>(i) * (kStarSide + kGap), 0.0f};
        GameObject& star =
            Pinned(w, fmt::format("Star{}", i), &row, Pin::Left, offset, {kStarSide, kStarSide}).gameObject();
        for (const auto& [name, sprite, tint] : {std::tuple{"Full", pictures.starFull, kStarFull},
                                                 std::tuple{"Empty", pictures.starEmpty, kStarEmpty}}) {
            Image& mark = Filled(w, name, &star).gameObject().AddComponent<Image>();
            mark.sprite = sprite;
            mark.color = sprite ? Color::White() : tint;
            mark.preserveAspect = true;
            mark.raycastTarget = false;
        }
        // Star 0 starts at 0.15, star 1 at 0.35 and star 2 at 0.55 seconds, so the next one begins
        // just as the one before it peaks.
        const float start = 0.15f + 0.2f * static_cast<float>(i);
        auto pop = std::make_shared<AnimationClip>(start + 0.35f, false);
        for (const AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
            // Held at scale 0 until its start, so the star can't be seen before its turn, then up
            // to 1.25 and back to 1. The last key falls on the clip's end.
            pop->AddTrack("", axis,
                          AnimationCurve{{0.0f, 0.0f}, {start, 0.0f}, {start + 0.2f, 1.25f}, {start + 0.35f, 1.0f}});
        }
        star.AddComponent<Animator>().AddState("Pop", pop);
    }
    row.SetActive(false);
    return row;
}

}  // namespace

// A centred card: the heading on its coloured band, one block per player, then the buttons.
void BuildResultsPanel(World& w, const GameSceneSetup& setup, GameScene& scene) {
    GameObject& results = Filled(w, "EndGamePanel", &scene.canvas->gameObject()).gameObject();
    results.AddComponent<Image>().color = kVeil;
    EndGamePanelUI& panel = results.AddComponent<EndGamePanelUI>();
    RectTransform& card = Pinned(w, "Card", &results, Pin::Center, {0.0f, 0.0f}, {kTallWidth, 900.0f});
    MakePanel(card.gameObject()).raycastTarget = false;
    RectTransform& band = TopBand(w, "HeadBG", &card.gameObject(), 0.0f, kTallBand);
    panel.headBG = &band.gameObject();
    Image& bandImage = panel.headBG->AddComponent<Image>();
    bandImage.color = kPrimary;
    bandImage.cornerRadius = kPanelRadius;
    bandImage.raycastTarget = false;
    RectTransform& heading = TopBand(w, "Head", &card.gameObject(), 0.0f, kTallBand, kGap);
    panel.headText = &MakeText(heading.gameObject(), kHeadingSize, kBold, kText);
    panel.headText->minFontSize = 20.0f;  // the winner's typed name
    VerticalLayoutGroup& blocks =
        Filled(w, "Blocks", &card.gameObject()).gameObject().AddComponent<VerticalLayoutGroup>();
    blocks.SetEnabled(false);  // the card places the blocks; the group keeps their order
    panel.root = &blocks;
    panel.playerStatBlocPrefab = ResultsBlockTemplate(setup.sounds, setup.pictures);
    panel.localEndGameHead = hud_strings::Ref(hud_strings::kEndGame);
    panel.localWinGame = hud_strings::Ref(hud_strings::kWin);
    panel.localPlayer = hud_strings::Ref(hud_strings::kPlayer);
    panel.localPlayerName = hud_strings::Ref(hud_strings::kPlayer);
    panel.localYouWin = strings::Hud("you_win");
    panel.localComputerWins = strings::Hud("computer_wins");
    panel.pColor = {kPlayer1, kPlayer2Ink};
    panel.audioSource = &w.CreateObject("Jingle", &results).AddComponent<AudioSource>();
    panel.audioSource->outputAudioMixerGroup = w.service<AudioMixer>().FindGroup("SE");
    panel.audioSource->clip = setup.sounds.resultsJingle;
    panel.transformsToHide = {scene.gameManager->GamePanel, scene.quitButton};
    panel.storyStars = &BuildStoryStars(w, setup.pictures, card.gameObject());
    BindResultsButtons(w, scene, results, card.gameObject());
    panel.ReplayButton = scene.replayButton;
    panel.NextStoryLevelButton = scene.nextLevelButton;
    scene.endGamePanel = &panel;
    scene.gameManager->endGamePanel = &panel;

    ResultsCardLayout& layout = results.AddComponent<ResultsCardLayout>();
    layout.globalDatas = scene.globalDatas;
    layout.panel = &panel;
    layout.stars = panel.storyStars->GetComponent<RectTransform>();
    layout.card = &card;
    layout.band = &band;
    layout.heading = &heading;
    layout.blocks = &blocks;
    layout.buttons = {scene.replayButton, scene.nextLevelButton, scene.menuButton};
}

}  // namespace tf::scene_parts
