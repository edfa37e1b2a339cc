#include <fmt/format.h>

#include "data/global_datas.h"
#include "match/game_manager.h"
#include "menus/card_object_ui.h"
#include "menus/collection_item_ui.h"
#include "menus/custom_game_panel_by_type.h"
#include "menus/mode_options_origin.h"
#include "menus/preview_card_pack.h"
#include "menus/preview_item_ui.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shape_layout.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "scenes/game_scene_parts.h"
#include "scenes/scene_glue.h"
#include "scenes/scene_look.h"
#include "scenes/scene_strings.h"
#include "services/keyboard_navigation.h"

namespace tf::scene_parts {
namespace {

using namespace look;

constexpr float kChooserTop = kMargin + kSmallButtonHeight + kGap;
constexpr float kChooserHeight = 176.0f;
constexpr float kPreviewBand = 120.0f;  // left clear for the 3D preview of the pack
constexpr int kPreviewSlots = 3;

// Wide, the pack and the play button stand in a left column and the rows fill a right one, the
// pair as wide as the rows need and centred on the screen; the back button keeps its corner.
constexpr float kWideRowsWidth = 492.0f;  // the rows and the panel's padding
constexpr float kWideLeftWidth = 396.0f;
constexpr float kWideGutter = kMargin;
constexpr float kWideLeftX = -(kWideRowsWidth + kWideGutter) * 0.5f;  // from the screen's middle
constexpr float kWideRowsX = (kWideLeftWidth + kWideGutter) * 0.5f;
constexpr float kWideTitleTop = kMargin + kSmallButtonHeight + 8.0f;
constexpr float kWideTitleHeight = 44.0f;
constexpr float kWideChooserTop = kWideTitleTop + kWideTitleHeight + 8.0f;
constexpr float kWideMascot = 180.0f;

// A rect of the left column, `top` below the screen's top.
RectPose WideLeft(float top, float height) { return PinnedPose(Pin::Top, {kWideLeftX, -top}, {kWideLeftWidth, height}); }

// The right column, as high as the screen less its margins.
RectPose WideRight() {
    return {{0.5f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {kWideRowsX, 0.0f}, {kWideRowsWidth, -2.0f * kMargin}};
}

void BuildFlatPreview(World& w, GameObject& chooser, CollectionItemUI& item) {
    GameObject& row = Pinned(w, "PreviewItemUI", &chooser, Pin::Top, {0.0f, -84.0f}, {3.0f * 96.0f + 2.0f * kGap, 88.0f})
                          .gameObject();
    PreviewItemUI& preview = row.AddComponent<PreviewItemUI>();
    for (int i = 0; i < kPreviewSlots; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * (96.0f + kGap);
        GameObject& slot = Pinned(w, fmt::format("Card{}", i), &row, Pin::Top, {x, 0.0f}, {72.0f, 88.0f}).gameObject();
        CardObjectUI& card = slot.AddComponent<CardObjectUI>();
        Image& border = slot.AddComponent<Image>();
        border.color = kSecondaryLine;
        border.cornerRadius = 10.0f;
        border.raycastTarget = false;
        card.borderImage = &border;
        Image& picture = Filled(w, "Picture", &slot, 6.0f).gameObject().AddComponent<Image>();
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        card.mainImage = &picture;
        preview.cardObjectUIs.push_back(&card);
    }
    item.previewItemUI = &preview;
}

// The pack's name between two arrows that wrap around the playable packs, its cards below.
GameObject& BuildPackChooser(World& w, GameObject& screen) {
    RectTransform& rect = TopBand(w, "PackChooser", &screen, kChooserTop, kChooserHeight, kMargin);
    WhenWide(rect, WideLeft(kWideChooserTop, kChooserHeight));
    GameObject& chooser = rect.gameObject();
    MakePanel(chooser);
    Button& left = MakeSignButton(Pinned(w, "LeftArrow", &chooser, Pin::TopLeft, {16.0f, -12.0f}, {64.0f, 64.0f}), "<");
    Button& right = MakeSignButton(Pinned(w, "RightArrow", &chooser, Pin::TopRight, {-16.0f, -12.0f}, {64.0f, 64.0f}), ">");
    Text& name = MakeText(TopBand(w, "CollectionName", &chooser, 12.0f, 64.0f, 92.0f).gameObject(), kButtonSize, kBold);
    CollectionItemUI& item = chooser.AddComponent<CollectionItemUI>();
    item.leftArrow = &left;
    item.rightArrow = &right;
    item.collectionName = &name;
    BuildFlatPreview(w, chooser, item);
    return chooser;
}

std::vector<Weak<GameObject>> Items(GameObject& screen, std::initializer_list<const char*> paths) {
    std::vector<Weak<GameObject>> items;
    for (const char* path : paths) items.emplace_back(screen.Find(path));
    return items;
}

// The heading stands beside the back button, which leaves the pack's 3D preview room below.
void ModeTitle(World& w, GameObject& screen, const char* name, LocalizedString title) {
    RectTransform& rect = TopBand(w, name, &screen, kMargin, kSmallButtonHeight, 0.0f);
    const float left = kMargin + kBackButtonWidth + kGap;
    rect.SetSizeDelta({-(left + kMargin), kSmallButtonHeight});
    rect.SetAnchoredPosition({(left - kMargin) * 0.5f, -kMargin});
    Localize(MakeText(rect.gameObject(), 30.0f, kBold), std::move(title));
    WhenWide(rect, WideLeft(kWideTitleTop, kWideTitleHeight));
}

// A clear band under the chooser where the 3D preview cards are seen.
void BuildPreviewBand(World& w, GameScene& scene, GameObject& screen) {
    RectTransform& rect = TopBand(w, "PackPreview", &screen, kChooserTop + kChooserHeight + 4.0f, kPreviewBand, kMargin);
    // Wide, the band takes what the column leaves, as the cards grow with the canvas's height.
    const float top = kWideChooserTop + kChooserHeight + 4.0f;
    const float bottom = kMargin + kBigButtonHeight + 4.0f;
    WhenWide(rect, {{0.5f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {kWideLeftX, (bottom - top) * 0.5f}, {kWideLeftWidth, -(top + bottom)}});
    GameObject& band = rect.gameObject();
    if (scene.previewCardPack) scene.previewCardPack->gameObject().AddComponent<FollowWidget>().widget = &band;
}

// Each mode shows its own title and rows; the pack chooser is for the modes that let one choose.
void BindRowsByType(GameScene& scene, GameObject& screen) {
    CustomGamePanelByType& byType = screen.AddComponent<CustomGamePanelByType>();
    byType.short_Items = Items(screen, {"ShortTitle", "ShortInfo"});
    byType.custom_Items = Items(screen, {"CustomTitle", "PackChooser", "PackPreview", "Rows", "Rows/Players", "Rows/Difficulty",
                                         "Rows/PairMode", "Rows/DisplayMode", "Rows/ExtremeMode"});
    byType.versus_Items = Items(screen, {"VersusTitle", "PackChooser", "PackPreview", "Rows", "Rows/Difficulty", "Rows/PairMode",
                                         "Rows/DisplayMode"});
    ModeOptionsOrigin& origin = screen.AddComponent<ModeOptionsOrigin>();
    origin.gameManager = scene.gameManager;
    origin.rows = &byType;
    origin.globalDatas = scene.globalDatas;
    origin.KeepDefaults();
    scene.modeOptionsOrigin = &origin;
}

GameObject& BuildRowsPanel(World& w, GameObject& screen) {
    RectTransform& rect = Filled(w, "Rows", &screen);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    const float top = kChooserTop + kChooserHeight + kPreviewBand + 2.0f * 4.0f;
    const float bottom = kMargin + kBigButtonHeight + kGap;
    rect.SetSizeDelta({-2.0f * kMargin, -(top + bottom)});
    rect.SetAnchoredPosition({0.0f, (bottom - top) * 0.5f});
    GameObject& rows = rect.gameObject();
    MakePanel(rows).raycastTarget = false;
    VerticalLayoutGroup& layout = rows.AddComponent<VerticalLayoutGroup>();
    layout.padding = {12.0f, 12.0f, 8.0f, 8.0f};
    layout.spacing = kGap;
    layout.childAlignment = TextAnchor::UpperCenter;
    // Wide, the rows stand as high as the screen in the right column, a mode's few in its middle.
    WhenWide(rect, WideRight(), [group = Weak<VerticalLayoutGroup>(&layout)](bool wide) {
        if (group) group->childAlignment = wide ? TextAnchor::MiddleCenter : TextAnchor::UpperCenter;
    });
    BuildOptionRows(w, rows);
    return rows;
}

// A quick game has nothing to choose: the mascot says what is drawn.
void BuildShortInfo(World& w, const GameSceneSetup& setup, GameObject& screen) {
    GameObject& info = Filled(w, "ShortInfo", &screen).gameObject();
    Image& mascot = MascotPicture(w, setup, info, {0.0f, -220.0f}, 2);
    RectTransform& noteRect = TopBand(w, "Note", &info, 390.0f, 140.0f, kMargin);
    // Wide, the mascot stands in the left column and what it says beside it, both at mid-height.
    WhenWide(*mascot.gameObject().GetComponent<RectTransform>(),
             PinnedPose(Pin::Center, {kWideLeftX, 0.0f}, {kWideMascot, kWideMascot}));
    WhenWide(noteRect, PinnedPose(Pin::Center, {kWideRowsX, 0.0f}, {kWideRowsWidth, 140.0f}));
    GameObject& note = noteRect.gameObject();
    MakePanel(note).raycastTarget = false;
    Localize(MakeText(Filled(w, "Text", &note, kMargin).gameObject(), kBodySize + 4.0f, kBold), strings::Menu("short_info"));
}

// Starts the match the panel was opened for. A custom game with two players is the match of two
// people at one device.
void StartFromPanel(GameScene& scene) {
    GameManager& gm = *scene.gameManager;
    gm.PlayButtonClic();
    if (scene.previewCardPack) scene.previewCardPack->gameObject().SetActive(false);
    if (gm.e_GAME_TYPE == ShortGame || gm.e_GAME_TYPE == None) return gm.StartShortGame();
    gm.SetCustomGameFor(scene.globalDatas->playerNumber);
    gm.StartCustomisableGame();
}

void BindButtons(GameScene& scene, Button& back, Button& play) {
    GameScene* s = &scene;
    back.onClick.AddListener([s] {
        s->gameManager->PlayButtonClic();
        if (s->previewCardPack) s->previewCardPack->gameObject().SetActive(false);
        s->modeOptionsOrigin->GoBack();
    });
    play.onClick.AddListener([s] { StartFromPanel(*s); });
}

}  // namespace

void BuildModeOptions(World& w, const GameSceneSetup& setup, GameScene& scene, GameObject& menuPanel) {
    GameObject& screen = MenuScreen(w, "ModeOptions", menuPanel);
    Button& back = BackButton(w, screen);
    ModeTitle(w, screen, "ShortTitle", strings::Menu("quick_game"));
    ModeTitle(w, screen, "CustomTitle", strings::Menu("custom_game"));
    ModeTitle(w, screen, "VersusTitle", strings::Menu("versus_local"));
    BuildPackChooser(w, screen);
    BuildPreviewBand(w, scene, screen);
    BuildRowsPanel(w, screen);
    BuildShortInfo(w, setup, screen);
    RectTransform& playRect = BottomBand(w, "PlayButton", &screen, kMargin, kBigButtonHeight, 60.0f);
    WhenWide(playRect, PinnedPose(Pin::Bottom, {kWideLeftX, kMargin}, {kWideLeftWidth, kBigButtonHeight}));
    Button& play = MakePrimaryButton(playRect, strings::Menu("play"), kHeadingSize);
    BindRowsByType(scene, screen);
    BindButtons(scene, back, play);
    // Tab takes the pack, then the rows, then Play, as they were built, even side by side.
    screen.AddComponent<TabInChildOrder>();
    scene.modeOptions = &screen;
}

}  // namespace tf::scene_parts
