/*
 * Builds the versus screen: a panel for a match between two friends, a panel for a match against
 * the computer, a start button for each and a mascot picture. BuildVersusMenu makes the screen and
 * hands it to the two section builders, which fill their panels from the small row, choice and
 * field helpers. Each placed part gets an upright pose first and then, through WhenWide, a
 * landscape one. Panels and their buttons are siblings under the screen, so both are placed from
 * the same top, height and sideways offset. The fields and toggles made on the way are stored in
 * the item components that work with them.
 */
#include <fmt/format.h>

#include "data/versus_options.h"
#include "match/game_manager.h"
#include "menus/computer_opponent_item_ui.h"
#include "menus/player_names_item_ui.h"
#include "platform/localized_text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shape_layout.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/world.h"
#include "scenes/game_scene_parts.h"
#include "scenes/hud_strings.h"
#include "scenes/scene_look.h"
#include "scenes/scene_strings.h"
#include "services/keyboard_navigation.h"

namespace tf::scene_parts {
namespace {

using namespace look;

// Two panels, one per kind of match: the friends' names over their button, the computer's board
// size and memory over its own. Upright they stand one above the other, wide side by side.
constexpr float kPad = 16.0f;
constexpr float kLabelHeight = 30.0f;
constexpr float kChoiceHeight = 56.0f;  // the fields and the toggles: more than a finger's 48
// 30 + 6 + 56 = 92. The 6 between label and controls is written out again where ChoiceRow and
// BuildFriendSection place the controls, so all three must change together.
constexpr float kRowHeight = kLabelHeight + 6.0f + kChoiceHeight;
constexpr float kTop = 164.0f;
// Padding above and below, one row, a gap and the button. SectionButton works back from this sum
// to find the button's place, so a row added to the panel must be added here too.
constexpr float kFriendHeight = 2.0f * kPad + kRowHeight + kGap + kBigButtonHeight;
constexpr float kComputerHeight = 2.0f * kPad + 2.0f * (kRowHeight + kGap) + kBigButtonHeight;
constexpr float kPanelWidth = 492.0f;
constexpr float kWidePanelWidth = 444.0f;
// Offset of a panel's middle from the screen's. With panels 444 wide, each inner edge lies 240 -
// 222 = 18 from the middle, which leaves 36 between the two.
constexpr float kWideX = 240.0f;
constexpr float kWideTop = 96.0f;
constexpr float kNameSize = 22.0f;

// The rect `top` below the top of the panel's place, as wide as the panel less its padding.
RectTransform& InPanel(World& w, const std::string& name, GameObject& parent, float top, float height) {
    return TopBand(w, name, &parent, top, height, kPad);
}

Text& RowTitle(World& w, GameObject& panel, const std::string& name, float top, LocalizedString entry) {
    Text& label = MakeText(InPanel(w, name, panel, top, kLabelHeight).gameObject(), kBodySize - 2.0f, kBold, kText,
                           TextAnchor::MiddleLeft);
    Localize(label, std::move(entry));
    return label;
}

// One of `count` choices side by side across `row`, each a share of it less the gaps between.
Toggle& Choice(World& w, GameObject& row, ToggleGroup& group, int index, int count) {
    // With three choices in a row of width W, each is (W - 2 * kGap) / 3 wide and starts index *
    // (W + kGap) / 3 from the left. That leaves exactly kGap between neighbours and ends the last
    // one flush with the row.
    const float share = 1.0f / static_cast<float>(count);
    const float from = static_cast<float>(index) * share;
    RectTransform& rect = BottomBand(w, fmt::format("Toggle{}", index + 1), &row, 0.0f, kChoiceHeight);
    rect.SetAnchors({from, 0.0f}, {from + share, 0.0f});
    // The offsets below are counted from the left end of the share, so the pivot has to be at the
    // left as well.
    rect.SetPivot({0.0f, 0.0f});
    const float gaps = static_cast<float>(count - 1) * kGap;
    rect.SetSizeDelta({-gaps * share, kChoiceHeight});
    rect.SetAnchoredPosition({static_cast<float>(index) * kGap * share, 0.0f});
    GameObject& object = rect.gameObject();
    Image& face = object.AddComponent<Image>();
    face.cornerRadius = kButtonRadius;
    face.outlineWidth = 3.0f;
    face.outlineColor = kSecondaryLine;
    Toggle& toggle = object.AddComponent<Toggle>();
    toggle.SetGroup(&group);
    return toggle;
}

// The row's toggles in `toggles`; their labels, returned in order, are for the caller to fill.
std::vector<Text*> ChoiceRow(World& w, GameObject& panel, const char* name, float top, const char* title, int count,
                             std::vector<Weak<Toggle>>& toggles) {
    RowTitle(w, panel, fmt::format("{}Label", name), top, strings::Menu(title));
    GameObject& row = InPanel(w, name, panel, top + kLabelHeight + 6.0f, kChoiceHeight).gameObject();
    ToggleGroup& group = row.AddComponent<ToggleGroup>();
    std::vector<Text*> labels;
    for (int i = 0; i < count; ++i) {
        Toggle& toggle = Choice(w, row, group, i, count);
        labels.push_back(&ChildLabel(w, toggle.gameObject(), kBodySize - 2.0f, kBold, kSecondaryLine));
        // Appended in the same order as the labels, so a toggle and its label share an index as
        // long as the list came in empty.
        toggles.emplace_back(&toggle);
    }
    return labels;
}

// A white box with a blue outline; the default name shows, greyed, until one is typed.
TextField& NameField(World& w, GameObject& row, int index) {
    RectTransform& rect = BottomBand(w, fmt::format("NameField{}", index + 1), &row, 0.0f, kChoiceHeight);
    // The halves suit two fields only: index 0 starts at the left edge, index 1 at the middle, and
    // an index of 2 would start at the row's right edge.
    const float half = static_cast<float>(index) * 0.5f;
    rect.SetAnchors({half, 0.0f}, {half + 0.5f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetSizeDelta({-kGap * 0.5f, kChoiceHeight});
    rect.SetAnchoredPosition({static_cast<float>(index) * kGap * 0.5f, 0.0f});
    GameObject& object = rect.gameObject();
    Image& face = object.AddComponent<Image>();
    face.color = Color::White();
    face.cornerRadius = kButtonRadius;
    face.outlineWidth = 3.0f;
    face.outlineColor = index == 0 ? kPlayer1 : kPlayer2Ink;
    TextField& field = object.AddComponent<TextField>();
    field.characterLimit = kPlayerNameLength;
    RectTransform& inside = Filled(w, "Text", &object);
    // Keeps the typed text 12 clear of the box at either end; the placeholder gets the same inset
    // so both start at the same place.
    inside.SetSizeDelta({-24.0f, 0.0f});
    Text& text = MakeText(inside.gameObject(), kNameSize, kBold, kText);
    // A typed name is shown as it stands, even if it contains something that reads as markup.
    text.richText = false;
    text.raycastTarget = false;
    RectTransform& hintRect = Filled(w, "Placeholder", &object);
    hintRect.SetSizeDelta({-24.0f, 0.0f});
    Text& hint = MakeText(hintRect.gameObject(), kNameSize, kRegular, kSecondaryLine);
    hint.raycastTarget = false;
    object.AddComponent<LocalizedText>(hud_strings::Ref(hud_strings::kPlayer),
                                       [hint = Weak<Text>(&hint), index](const std::string& word) {
                                           // Index 1 with the word "Player" gives "Player 2". The
                                           // number is added here because the localized entry
                                           // supplies the word alone, and the weak reference
                                           // covers a hint that has gone before its text is
                                           // refreshed.
                                           if (hint) hint->text = fmt::format("{} {}", word, index + 1);
                                       });
    field.textComponent = &text;
    field.placeholder = &hint;
    return field;
}

GameObject& Section(World& w, GameObject& versus, const char* name, float top, float height, float wideX) {
    RectTransform& rect = Pinned(w, name, &versus, Pin::Top, {0.0f, -top}, {kPanelWidth, height});
    // Only place and width change with the shape. The height stays, so rows measured from the
    // panel's top fit both ways.
    WhenWide(rect, PinnedPose(Pin::Top, {wideX, -kWideTop}, {kWidePanelWidth, height}));
    GameObject& panel = rect.gameObject();
    MakePanel(panel).raycastTarget = false;
    return panel;
}

// A primary button standing in its panel's last row, moving with it.
RectTransform& SectionButton(World& w, GameObject& versus, const char* name, float panelTop, float panelHeight, float wideX,
                             LocalizedString label) {
    // Distance from the panel's top to the button's. For the friends' panel it comes to kPad +
    // kRowHeight + kGap, just below the names, and it holds for either shape since the height does
    // not change.
    const float inset = panelHeight - kPad - kBigButtonHeight;
    const glm::vec2 size{kPanelWidth - 2.0f * kPad, kBigButtonHeight};
    RectTransform& rect = Pinned(w, name, &versus, Pin::Top, {0.0f, -(panelTop + inset)}, size);
    WhenWide(rect, PinnedPose(Pin::Top, {wideX, -(kWideTop + inset)}, {kWidePanelWidth - 2.0f * kPad, kBigButtonHeight}));
    MakePrimaryButton(rect, std::move(label), 26.0f);
    return rect;
}

void BuildFriendSection(World& w, GameObject& versus) {
    GameObject& panel = Section(w, versus, "FriendPanel", kTop, kFriendHeight, -kWideX);
    RowTitle(w, panel, "NamesLabel", kPad, strings::Menu("versus_names"));
    GameObject& names = InPanel(w, "Names", panel, kPad + kLabelHeight + 6.0f, kChoiceHeight).gameObject();
    PlayerNamesItemUI& item = names.AddComponent<PlayerNamesItemUI>();
    for (int i = 0; i < kNamedPlayers; ++i) item.fields[static_cast<std::size_t>(i)] = &NameField(w, names, i);
    SectionButton(w, versus, "VersusLocalButton", kTop, kFriendHeight, -kWideX, strings::Menu("versus_local"));
}

void BuildComputerSection(World& w, GameObject& versus) {
    // Upright, this panel starts kPad below the end of the friends' one; in landscape Section uses
    // kWideTop instead.
    const float top = kTop + kFriendHeight + kPad;
    GameObject& panel = Section(w, versus, "ComputerPanel", top, kComputerHeight, kWideX);
    ComputerOpponentItemUI& item = panel.AddComponent<ComputerOpponentItemUI>();
    const std::vector<Text*> sizes = ChoiceRow(w, panel, "BoardSize", kPad, "versus_pairs", 3, item.sizeToggles);
    // Plain numbers, the same in each language, so they are set directly and not localized.
    // kComputerBoardSizes needs an entry for each of the three toggles.
    for (std::size_t i = 0; i < sizes.size(); ++i) sizes[i]->text = std::to_string(PairsForDifficulty(kComputerBoardSizes[i]));
    const std::vector<Text*> memory = ChoiceRow(w, panel, "Memory", kPad + kRowHeight + kGap, "versus_memory", 3, item.memoryToggles);
    const char* const steps[] = {"memory_gentle", "memory_fair", "memory_sharp"};
    for (std::size_t i = 0; i < memory.size(); ++i) Localize(*memory[i], strings::Menu(steps[i]));
    SectionButton(w, versus, "VersusComputerButton", top, kComputerHeight, kWideX, strings::Menu("versus_computer"));
}

}  // namespace

void BuildVersusMenu(World& w, const GameSceneSetup& setup, GameScene& scene, GameObject& menuPanel) {
    GameObject& versus = MenuScreen(w, "VersusMenu", menuPanel);
    BackButton(w, versus);
    TitleInBackRowWhenWide(ScreenTitle(w, versus, strings::Menu("versus")));
    // Friends first: the order in which panels and buttons are created is their child order, which
    // Tab follows.
    BuildFriendSection(w, versus);
    BuildComputerSection(w, versus);
    // Under the friends' panel in landscape, at the foot of the screen upright.
    Image& mascot = MascotPicture(w, setup, versus, {0.0f, 0.0f}, 1);
    RectTransform& mascotRect = *mascot.gameObject().GetComponent<RectTransform>();
    // Replaces the zero position passed to MascotPicture with the upright pose.
    PinnedPose(Pin::Bottom, {0.0f, kMargin}, {140.0f, 140.0f}).ApplyTo(mascotRect);
    WhenWide(mascotRect, PinnedPose(Pin::Top, {-kWideX, -(kWideTop + kFriendHeight + kPad)}, {140.0f, 140.0f}));
    // Tab takes each panel in turn, its button last, whatever the shape puts side by side.
    versus.AddComponent<TabInChildOrder>();
    scene.versusMenu = &versus;
}

}  // namespace tf::scene_parts
