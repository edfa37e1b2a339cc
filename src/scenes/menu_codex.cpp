/*
 * Builds the codex's three menu pages, a list of packs, a list of a pack's cards and the page of
 * one card, and links their back buttons from card to cards to packs to the main menu. Each page
 * is laid out for a tall screen first, and WhenWide adds the poses for a screen wider than tall.
 * On the two lists a callback also changes the grid's columns and has the panel refit its content.
 * List entries come from prefabs whose functions build a row and pass its tap to the row's
 * component. Each builder leaves its panel in the scene, where the next one reads it, so their
 * order is fixed.
 */
#include "menus/codex_card_data_item_ui.h"
#include "menus/codex_card_infos_panel.h"
#include "menus/codex_cards_list_panel.h"
#include "menus/codex_collection_item_ui.h"
#include "menus/codex_panel.h"
#include "menus/locale_card_name_item_ui.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/shape_layout.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "scenes/game_scene_parts.h"
#include "scenes/scene_look.h"
#include "scenes/scene_strings.h"

namespace tf::scene_parts {
namespace {

using namespace look;

constexpr float kListWidth = 492.0f;
// One pack fills a row of the tall layout. A row takes 105 with the gap of 12 below it, the step
// the panel counts with, so a new height here has to be matched in the panel.
constexpr glm::vec2 kPackCell{kListWidth, 93.0f};
// Three fit across the tall list: 3 * 150 plus two gaps of 12 is 474, within its 492. The height
// and one gap make the 95 the panel counts for a row.
constexpr glm::vec2 kCardCell{150.0f, 83.0f};

// In a screen wider than tall (960 wide at the least): two columns of packs across it, four of
// cards under a one-row heading, and a card's picture on the left of its names.
constexpr glm::vec2 kWidePackCell{444.0f, 93.0f};  // clear of the list's sides, so their shadows show
constexpr int kWideCardColumns = 4;
// Wide, the heading shares the back button's row, so the list can begin one gap below that row.
constexpr float kWideListTop = kMargin + kSmallButtonHeight + kGap;
constexpr float kScoreWidth = 230.0f;
// The heading is centred, so the room the score needs on the right is also given up on the left;
// otherwise the two would overlap at the narrowest width of 960.
constexpr float kWideCardsTitleWidth = 960.0f - 2.0f * (kMargin + kScoreWidth + kGap);
// The same reckoning with the back button, which stands on the left only.
constexpr float kWideTitleWidth = 960.0f - 2.0f * (kMargin + kBackButtonWidth + kGap);
// Centred 200 right of the middle, this side runs from -56 to 456, which leaves 24 to the edge of
// a screen 960 wide.
constexpr float kWideSide = 512.0f;   // the width of the names' side of a card's page
constexpr float kWideSideX = 200.0f;  // its middle, right of the screen's
constexpr float kWidePicture = 360.0f;

// The handles are weak because the callbacks for the screen's shape keep a copy of this struct and
// must not hold on to, or reach into, objects that are gone.
struct ScrollList {
    Weak<RectTransform> viewport;
    Weak<RectTransform> content;
    Weak<GridLayoutGroup> grid;
};

// The panel sets the content's height and the canvas keeps it scrolled within its ends; the grid's
// cells and columns follow the screen's shape.
ScrollList MakeScrollList(World& w, GameObject& screen, float top) {
    RectTransform& viewport = Filled(w, "Viewport", &screen);
    InsetPose(kMargin, top, kMargin, kMargin).ApplyTo(viewport);
    viewport.gameObject().AddComponent<RectMask>();
    // Invisible, but it gives a drag something to land on in the gaps between entries.
    viewport.gameObject().AddComponent<Image>().color = Color::Clear();
    RectTransform& content = TopBand(w, "Content", &viewport.gameObject(), 0.0f, 0.0f);
    GridLayoutGroup& grid = content.gameObject().AddComponent<GridLayoutGroup>();
    grid.childAlignment = TextAnchor::UpperCenter;
    // The column count itself is left to SetGrid, as it depends on the screen's shape.
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    ScrollRect& scroll = viewport.gameObject().AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.viewport = &viewport;
    return {&viewport, &content, &grid};
}

// Does nothing once the grid is gone, so a late shape callback is harmless to call.
void SetGrid(const ScrollList& list, glm::vec2 cell, glm::vec2 spacing, int columns) {
    if (GridLayoutGroup* grid = list.grid.Get()) {
        grid->cellSize = cell;
        grid->spacing = spacing;
        grid->constraintCount = columns;
    }
}

// Both forms dereference the component unchecked, so the object must already have its
// RectTransform.
RectTransform& RectOf(Text& text) { return *text.gameObject().GetComponent<RectTransform>(); }
RectTransform& RectOf(GameObject& object) { return *object.GetComponent<RectTransform>(); }

// A rect `height` high across the parent's middle, `left` and `right` in from its sides.
RectTransform& MiddleStrip(World& w, const std::string& name, GameObject* parent, float left, float right,
                           float height) {
    RectTransform& rect = Filled(w, name, parent);
    rect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    // The anchors span the parent's width, so the size is what to take off it. With 100 and 12 in
    // a parent 492 wide, the strip is 492 - 112 = 380 wide and its middle moves right by 44, so it
    // runs from 100 to 480.
    rect.SetSizeDelta({-(left + right), height});
    rect.SetAnchoredPosition({(left - right) * 0.5f, 0.0f});
    return rect;
}

// Sets no text of its own: both callers hand the label to their panel. The band is 100 high to
// hold two lines, and the font is smaller than a normal heading's.
Text& TwoLineTitle(World& w, GameObject& screen) {
    GameObject& object = TopBand(w, "Title", &screen, kMargin + kSmallButtonHeight + kGap, 100.0f, kMargin).gameObject();
    return MakeText(object, kHeadingSize - 8.0f, kBold);
}

// The picture ends at 84 and the name starts at 100. The name is stretched between insets, so in
// the wide cell of 444 it narrows to 332 without any change here.
Prefab<CodexCollectionItemUI> PackEntryTemplate() {
    return {"PackEntry", [](GameObject& root) -> CodexCollectionItemUI& {
                root.AddComponent<RectTransform>().SetSizeDelta({kListWidth, 93.0f});
                MakePanel(root).cornerRadius = kButtonRadius;
                CodexCollectionItemUI& item = root.AddComponent<CodexCollectionItemUI>();
                Image& picture = Pinned(root.world(), "Picture", &root, Pin::Left, {12.0f, 0.0f}, {72.0f, 72.0f})
                                     .gameObject().AddComponent<Image>();
                picture.preserveAspect = true;
                // The picture lets taps through to the button on the root.
                picture.raycastTarget = false;
                item.image = &picture;
                item.textMesh = &MakeText(MiddleStrip(root.world(), "Name", &root, 100.0f, 12.0f, 72.0f).gameObject(),
                                          kButtonSize, kBold, kText, TextAnchor::MiddleLeft);
                // The listener holds its own item weakly, so it neither keeps the item alive nor
                // calls it after its removal.
                root.AddComponent<Button>().onClick.AddListener([self = Weak<CodexCollectionItemUI>(&item)] {
                    if (self) self->SetCollectionToCardListPanel();
                });
                return item;
            }};
}

// A card's entry is its picture alone, inset by 6 so that the panel shows as a frame around it.
Prefab<CodexCardDataItemUI> CardEntryTemplate() {
    return {"CardEntry", [](GameObject& root) -> CodexCardDataItemUI& {
                root.AddComponent<RectTransform>().SetSizeDelta(kCardCell);
                MakePanel(root).cornerRadius = kButtonRadius;
                CodexCardDataItemUI& item = root.AddComponent<CodexCardDataItemUI>();
                Image& picture = Filled(root.world(), "Picture", &root, 6.0f).gameObject().AddComponent<Image>();
                picture.preserveAspect = true;
                picture.raycastTarget = false;
                item.image = &picture;
                root.AddComponent<Button>().onClick.AddListener([self = Weak<CodexCardDataItemUI>(&item)] {
                    if (self) self->SelectCard();
                });
                return item;
            }};
}

// The speaker picture in a corner of `object`, letting taps through to it.
GameObject* SpeakerMark(World& w, GameObject& object, const Sprite* speaker, Pin pin, glm::vec2 offset, float size) {
    // Without a picture there is no mark at all, so callers get null and have to allow for it.
    if (!speaker) return nullptr;
    Image& mark = Pinned(w, "Speaker", &object, pin, offset, {size, size}).gameObject().AddComponent<Image>();
    mark.sprite = speaker;
    mark.preserveAspect = true;
    mark.raycastTarget = false;
    return &mark.gameObject();
}

// The function keeps only the pointer, so the sprite must live as long as entries are made from
// the prefab.
Prefab<LocaleCardNameItemUI> NameEntryTemplate(const Sprite* speaker) {
    return {"NameEntry", [speaker](GameObject& root) -> LocaleCardNameItemUI& {
                root.AddComponent<RectTransform>().SetSizeDelta({kListWidth, 64.0f});
                LocaleCardNameItemUI& item = root.AddComponent<LocaleCardNameItemUI>();
                Image& flag = Pinned(root.world(), "Flag", &root, Pin::Left, {12.0f, 0.0f}, {64.0f, 44.0f})
                                  .gameObject().AddComponent<Image>();
                flag.preserveAspect = true;
                flag.raycastTarget = false;
                item.localeImage = &flag;
                // The right inset of 60 keeps the name clear of the speaker mark, which takes 40
                // and stands 12 from the edge, leaving 8 between them.
                item.cardNameText = &MakeText(MiddleStrip(root.world(), "Name", &root, 96.0f, 60.0f, 56.0f).gameObject(),
                                              kButtonSize, kBold, kText, TextAnchor::MiddleLeft);
                item.localeFlag = LocalizedSprite{"flags", "flag"};
                item.speakerMark = SpeakerMark(root.world(), root, speaker, Pin::Right, {-12.0f, 0.0f}, 40.0f);
                // A face like the book's other entries, so the name reads as something to tap.
                MakePanel(root).cornerRadius = kButtonRadius;
                root.AddComponent<Button>().onClick.AddListener([self = Weak<LocaleCardNameItemUI>(&item)] {
                    if (self) self->SayName();
                });
                return item;
            }};
}

void BuildPackList(World& w, GameScene& scene, GameObject& menuPanel) {
    GameObject& screen = MenuScreen(w, "CodexPanel", menuPanel);
    // The main menu's object is read here and not at the tap, so the main menu has to be built
    // before this page.
    BindScreenChange(BackButton(w, screen), scene, &screen, scene.mainMenu);
    WhenWide(RectOf(ScreenTitle(w, screen, strings::Codex("title"))),
             PinnedPose(Pin::Top, {0.0f, -kMargin}, {kWideTitleWidth, kSmallButtonHeight}));
    const ScrollList list = MakeScrollList(w, screen, 160.0f);
    WhenWide(*list.viewport.Get(), InsetPose(kMargin, kWideListTop, kMargin, kMargin));
    CodexPanel& panel = screen.AddComponent<CodexPanel>();
    panel.codexCollectionItemUIPrefab = PackEntryTemplate();
    panel.parent = list.content.Get();
    // 105 a row, as the panel sizes its container; the screen keeps the pose MenuScreen gave it.
    WhenWide(RectOf(screen), FilledPose(), [list, self = Weak<CodexPanel>(&panel)](bool wide) {
        SetGrid(list, wide ? kWidePackCell : kPackCell, {kGap, kGap}, wide ? 2 : 1);
        if (!self) return;
        // The count goes in before FitContainer, which sizes the content by its rows; the other
        // way round the height would belong to the previous shape.
        self->columnCount = wide ? 2 : 1;
        self->FitContainer();
    });
    scene.codexPanel = &panel;
}

void BuildCardList(World& w, GameScene& scene, GameObject& menuPanel) {
    GameObject& screen = MenuScreen(w, "CodexCardsListPanel", menuPanel);
    // Dereferences the pack list's panel, so BuildPackList must have run.
    BindScreenChange(BackButton(w, screen), scene, &screen, &scene.codexPanel->gameObject());
    CodexCardsListPanel& panel = screen.AddComponent<CodexCardsListPanel>();
    panel.textMesh = &TwoLineTitle(w, screen);
    WhenWide(RectOf(*panel.textMesh), PinnedPose(Pin::Top, {0.0f, -kMargin}, {kWideCardsTitleWidth, 100.0f}));
    panel.localString = strings::Codex("cards_title");
    // Tall, the caption runs from -200 to 60 about the middle and the score from 70 to 210. Both
    // end 232 below the top, and the list starts a gap of 12 lower, at 244.
    Text& caption = MakeText(Pinned(w, "HighScoreCaption", &screen, Pin::Top, {-70.0f, -196.0f}, {260.0f, 36.0f}).gameObject(),
                             kBodySize, kRegular, kText, TextAnchor::MiddleRight);
    Localize(caption, strings::Codex("best_score"));
    WhenWide(RectOf(caption), PinnedPose(Pin::TopRight, {-kMargin, -kMargin}, {kScoreWidth, 36.0f}));
    panel.highScore = &MakeText(Pinned(w, "HighScore", &screen, Pin::Top, {140.0f, -196.0f}, {140.0f, 36.0f}).gameObject(),
                                kBodySize, kBold, kText, TextAnchor::MiddleLeft);
    // Wide, the score sits directly under the caption's 36 in the same corner, and both are
    // right-aligned.
    WhenWide(RectOf(*panel.highScore), PinnedPose(Pin::TopRight, {-kMargin, -kMargin - 36.0f}, {kScoreWidth, 36.0f}));
    const ScrollList list = MakeScrollList(w, screen, 244.0f);
    // Starts below the heading's 100, which also clears the 72 that caption and score take
    // together.
    WhenWide(*list.viewport.Get(), InsetPose(kMargin, kMargin + 100.0f + kGap, kMargin, kMargin));
    panel.parent = list.content.Get();
    panel.codexCollectionItemUIPrefab = CardEntryTemplate();
    // 95 a row, as the panel sizes its container; the screen keeps the pose MenuScreen gave it.
    WhenWide(RectOf(screen), FilledPose(), [list, self = Weak<CodexCardsListPanel>(&panel)](bool wide) {
        SetGrid(list, kCardCell, {kGap, kGap}, wide ? kWideCardColumns : 3);
        if (!self) return;
        // Under the caption in a corner, beside it in the middle.
        if (self->highScore) self->highScore->alignment = wide ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
        self->columnCount = wide ? kWideCardColumns : 0;
        self->FitContainer();
    });
    scene.codexCardsListPanel = &panel;
}

void BuildCardInfos(World& w, const GameSceneSetup& setup, GameScene& scene, GameObject& menuPanel) {
    GameObject& screen = MenuScreen(w, "CodexCardInfosPanel", menuPanel);
    // Needs the card list's panel, so BuildCardList must have run.
    BindScreenChange(BackButton(w, screen), scene, &screen, &scene.codexCardsListPanel->gameObject());
    CodexCardInfosPanel& panel = screen.AddComponent<CodexCardInfosPanel>();
    panel.menuTitleText = &TwoLineTitle(w, screen);
    panel.menuTitleLocale = strings::Codex("card_title");
    // Wide, the picture stands on the left and its names beside it, all about the screen's middle.
    WhenWide(RectOf(*panel.menuTitleText), PinnedPose(Pin::Center, {kWideSideX, 74.0f}, {kWideSide, 100.0f}));
    GameObject& pictureCard = Pinned(w, "Card", &screen, Pin::Top, {0.0f, -200.0f}, {320.0f, 320.0f}).gameObject();
    // The picture spans -440 to -80 about the middle, which leaves 24 before the names' side
    // begins at -56.
    WhenWide(RectOf(pictureCard), PinnedPose(Pin::Center, {-260.0f, -30.0f}, {kWidePicture, kWidePicture}));
    MakePanel(pictureCard);
    pictureCard.AddComponent<Button>().onClick.AddListener([self = Weak<CodexCardInfosPanel>(&panel)] {
        if (self) self->SayCardName();
    });
    panel.cardImage = &Filled(w, "Picture", &pictureCard, 20.0f).gameObject().AddComponent<Image>();
    panel.cardImage->preserveAspect = true;
    panel.cardImage->raycastTarget = false;
    panel.speakerMark = SpeakerMark(w, pictureCard, setup.pictures.speaker, Pin::BottomRight, {-12.0f, 12.0f}, 48.0f);
    // The mark is null when the setup has no speaker picture, and RectOf would dereference it.
    if (panel.speakerMark) {
        WhenWide(RectOf(*panel.speakerMark), PinnedPose(Pin::BottomRight, {-16.0f, 16.0f}, {64.0f, 64.0f}));
    }
    Text& otherLanguages = MakeText(TopBand(w, "OtherLanguages", &screen, 540.0f, 40.0f, kMargin).gameObject(), kBodySize, kBold);
    Localize(otherLanguages, strings::Codex("other_languages"));
    WhenWide(RectOf(otherLanguages), PinnedPose(Pin::Center, {kWideSideX, -12.0f}, {kWideSide, 40.0f}));
    RectTransform& names = TopBand(w, "Names", &screen, 592.0f, 140.0f, kMargin);
    // Counted from the screen's middle, the title spans 124 to 24, the caption 8 to -32 and the
    // names -44 to -184, so the three stack without touching.
    WhenWide(names, PinnedPose(Pin::Center, {kWideSideX, -114.0f}, {kWideSide, 140.0f}));
    VerticalLayoutGroup& layout = names.gameObject().AddComponent<VerticalLayoutGroup>();
    layout.spacing = kGap;
    // Entries take the parent's width, 512 when wide, but keep their own height of 64: two of them
    // and a gap of 12 fill the 140 exactly.
    layout.childControlWidth = true;
    panel.rectSliderParent = &names;
    panel.localeCardNamePrefab = NameEntryTemplate(setup.pictures.speaker);
    scene.codexCardInfosPanel = &panel;
}

}  // namespace

// Keep this order: the second and third builders dereference the panel stored by the one before.
void BuildCodexScreens(World& w, const GameSceneSetup& setup, GameScene& scene, GameObject& menuPanel) {
    BuildPackList(w, scene, menuPanel);
    BuildCardList(w, scene, menuPanel);
    BuildCardInfos(w, setup, scene, menuPanel);
}

}  // namespace tf::scene_parts
