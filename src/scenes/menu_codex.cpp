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
#include "platform/ui/text.h"
#include "platform/world.h"
#include "scenes/game_scene_parts.h"
#include "scenes/scene_look.h"
#include "scenes/scene_strings.h"

namespace tf::scene_parts {
namespace {

using namespace look;

constexpr float kListWidth = 492.0f;

// A scrolling list from `top` down to the screen's foot; the panel sets its container's height.
RectTransform& ScrollList(World& w, GameObject& screen, float top, GridLayoutGroup*& grid) {
    RectTransform& viewport = Filled(w, "Viewport", &screen);
    viewport.SetSizeDelta({-2.0f * kMargin, -(top + kMargin)});
    viewport.SetAnchoredPosition({0.0f, (kMargin - top) * 0.5f});
    viewport.gameObject().AddComponent<RectMask>();
    viewport.gameObject().AddComponent<Image>().color = Color::Clear();
    RectTransform& content = TopBand(w, "Content", &viewport.gameObject(), 0.0f, 0.0f);
    grid = &content.gameObject().AddComponent<GridLayoutGroup>();
    grid->childAlignment = TextAnchor::UpperCenter;
    ScrollRect& scroll = viewport.gameObject().AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.viewport = &viewport;
    return content;
}

Text& TwoLineTitle(World& w, GameObject& screen) {
    GameObject& object = TopBand(w, "Title", &screen, kMargin + kSmallButtonHeight + kGap, 100.0f, kMargin).gameObject();
    return MakeText(object, kHeadingSize - 8.0f, kBold);
}

Prefab<CodexCollectionItemUI> PackEntryTemplate() {
    return {"PackEntry", [](GameObject& root) -> CodexCollectionItemUI& {
                root.AddComponent<RectTransform>().SetSizeDelta({kListWidth, 93.0f});
                MakePanel(root).cornerRadius = kButtonRadius;
                CodexCollectionItemUI& item = root.AddComponent<CodexCollectionItemUI>();
                Image& picture = Pinned(root.world(), "Picture", &root, Pin::Left, {12.0f, 0.0f}, {72.0f, 72.0f})
                                     .gameObject().AddComponent<Image>();
                picture.preserveAspect = true;
                picture.raycastTarget = false;
                item.image = &picture;
                item.textMesh = &MakeText(Pinned(root.world(), "Name", &root, Pin::Left, {100.0f, 0.0f},
                                                 {kListWidth - 112.0f, 72.0f}).gameObject(),
                                          kButtonSize, kBold, kText, TextAnchor::MiddleLeft);
                root.AddComponent<Button>().onClick.AddListener([self = Weak<CodexCollectionItemUI>(&item)] {
                    if (self) self->SetCollectionToCardListPanel();
                });
                return item;
            }};
}

Prefab<CodexCardDataItemUI> CardEntryTemplate() {
    return {"CardEntry", [](GameObject& root) -> CodexCardDataItemUI& {
                root.AddComponent<RectTransform>().SetSizeDelta({150.0f, 83.0f});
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
    if (!speaker) return nullptr;
    Image& mark = Pinned(w, "Speaker", &object, pin, offset, {size, size}).gameObject().AddComponent<Image>();
    mark.sprite = speaker;
    mark.preserveAspect = true;
    mark.raycastTarget = false;
    return &mark.gameObject();
}

Prefab<LocaleCardNameItemUI> NameEntryTemplate(const Sprite* speaker) {
    return {"NameEntry", [speaker](GameObject& root) -> LocaleCardNameItemUI& {
                root.AddComponent<RectTransform>().SetSizeDelta({kListWidth, 64.0f});
                LocaleCardNameItemUI& item = root.AddComponent<LocaleCardNameItemUI>();
                Image& flag = Pinned(root.world(), "Flag", &root, Pin::Left, {12.0f, 0.0f}, {64.0f, 44.0f})
                                  .gameObject().AddComponent<Image>();
                flag.preserveAspect = true;
                flag.raycastTarget = false;
                item.localeImage = &flag;
                item.cardNameText = &MakeText(Pinned(root.world(), "Name", &root, Pin::Left, {96.0f, 0.0f},
                                                     {kListWidth - 156.0f, 56.0f}).gameObject(),
                                              kButtonSize, kBold, kText, TextAnchor::MiddleLeft);
                item.localeFlag = LocalizedSprite{"flags", "flag"};
                item.speakerMark = SpeakerMark(root.world(), root, speaker, Pin::Right, {-12.0f, 0.0f}, 40.0f);
                root.AddComponent<Image>().color = Color::Clear();
                root.AddComponent<Button>().onClick.AddListener([self = Weak<LocaleCardNameItemUI>(&item)] {
                    if (self) self->SayName();
                });
                return item;
            }};
}

void BuildPackList(World& w, GameScene& scene, GameObject& menuPanel) {
    GameObject& screen = MenuScreen(w, "CodexPanel", menuPanel);
    BindScreenChange(BackButton(w, screen), scene, &screen, scene.mainMenu);
    ScreenTitle(w, screen, strings::Codex("title"));
    GridLayoutGroup* grid = nullptr;
    RectTransform& content = ScrollList(w, screen, 160.0f, grid);
    // 105 a row, as the panel sizes its container.
    grid->cellSize = {kListWidth, 93.0f};
    grid->spacing = {0.0f, kGap};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    CodexPanel& panel = screen.AddComponent<CodexPanel>();
    panel.codexCollectionItemUIPrefab = PackEntryTemplate();
    panel.parent = &content;
    scene.codexPanel = &panel;
}

void BuildCardList(World& w, GameScene& scene, GameObject& menuPanel) {
    GameObject& screen = MenuScreen(w, "CodexCardsListPanel", menuPanel);
    BindScreenChange(BackButton(w, screen), scene, &screen, &scene.codexPanel->gameObject());
    CodexCardsListPanel& panel = screen.AddComponent<CodexCardsListPanel>();
    panel.textMesh = &TwoLineTitle(w, screen);
    panel.localString = strings::Codex("cards_title");
    Localize(MakeText(Pinned(w, "HighScoreCaption", &screen, Pin::Top, {-70.0f, -196.0f}, {260.0f, 36.0f}).gameObject(),
                      kBodySize, kRegular, kText, TextAnchor::MiddleRight),
             strings::Codex("best_score"));
    panel.highScore = &MakeText(Pinned(w, "HighScore", &screen, Pin::Top, {140.0f, -196.0f}, {140.0f, 36.0f}).gameObject(),
                                kBodySize, kBold, kText, TextAnchor::MiddleLeft);
    GridLayoutGroup* grid = nullptr;
    panel.parent = &ScrollList(w, screen, 244.0f, grid);
    // 95 a row, as the panel sizes its container.
    grid->cellSize = {150.0f, 83.0f};
    grid->spacing = {kGap, kGap};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    panel.codexCollectionItemUIPrefab = CardEntryTemplate();
    scene.codexCardsListPanel = &panel;
}

void BuildCardInfos(World& w, const GameSceneSetup& setup, GameScene& scene, GameObject& menuPanel) {
    GameObject& screen = MenuScreen(w, "CodexCardInfosPanel", menuPanel);
    BindScreenChange(BackButton(w, screen), scene, &screen, &scene.codexCardsListPanel->gameObject());
    CodexCardInfosPanel& panel = screen.AddComponent<CodexCardInfosPanel>();
    panel.menuTitleText = &TwoLineTitle(w, screen);
    panel.menuTitleLocale = strings::Codex("card_title");
    GameObject& pictureCard = Pinned(w, "Card", &screen, Pin::Top, {0.0f, -200.0f}, {260.0f, 260.0f}).gameObject();
    MakePanel(pictureCard);
    pictureCard.AddComponent<Button>().onClick.AddListener([self = Weak<CodexCardInfosPanel>(&panel)] {
        if (self) self->SayCardName();
    });
    panel.cardImage = &Filled(w, "Picture", &pictureCard, 20.0f).gameObject().AddComponent<Image>();
    panel.cardImage->preserveAspect = true;
    panel.cardImage->raycastTarget = false;
    panel.speakerMark = SpeakerMark(w, pictureCard, setup.pictures.speaker, Pin::BottomRight, {-12.0f, 12.0f}, 48.0f);
    Localize(MakeText(TopBand(w, "OtherLanguages", &screen, 480.0f, 40.0f, kMargin).gameObject(), kBodySize, kBold),
             strings::Codex("other_languages"));
    RectTransform& names = TopBand(w, "Names", &screen, 532.0f, 140.0f, kMargin);
    VerticalLayoutGroup& layout = names.gameObject().AddComponent<VerticalLayoutGroup>();
    layout.spacing = kGap;
    layout.childControlWidth = true;
    panel.rectSliderParent = &names;
    panel.localeCardNamePrefab = NameEntryTemplate(setup.pictures.speaker);
    scene.codexCardInfosPanel = &panel;
}

}  // namespace

void BuildCodexScreens(World& w, const GameSceneSetup& setup, GameScene& scene, GameObject& menuPanel) {
    BuildPackList(w, scene, menuPanel);
    BuildCardList(w, scene, menuPanel);
    BuildCardInfos(w, setup, scene, menuPanel);
}

}  // namespace tf::scene_parts
