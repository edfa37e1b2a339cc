/*
 * Builds the rows of choices for a custom or versus game: players, difficulty, pair mode, display
 * mode and extreme mode. A Build…Row function makes a fixed-size row, pins its widgets inside,
 * adds the menu component that drives them and fills in that component's pointers. The two-way
 * choices share QuickToggles, which can also fold and unfold an option hanging below the line, so
 * that option has to be built before the toggles. Row names are part of the contract: once the
 * rows are built, the mode screen finds them by paths such as Rows/PairMode to decide which ones a
 * mode shows.
 */
#include <fmt/format.h>

#include "menus/custom_langage_choice_panel_ui.h"
#include "menus/difficulty_item_ui.h"
#include "menus/display_card_timer_item_ui.h"
#include "menus/extrem_mode_item_ui.h"
#include "menus/short_toggle.h"
#include "platform/animation_clip.h"
#include "platform/animator.h"
#include "platform/localized_text.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/world.h"
#include "scenes/game_scene_parts.h"
#include "scenes/scene_look.h"
#include "scenes/scene_strings.h"

namespace tf::scene_parts {
namespace {

using namespace look;

// Equals the wide panel's 492 less the 12 of padding on its left and right. Change the three
// together, or the rows no longer fit the column.
constexpr float kRowWidth = 468.0f;  // inside the rows panel
constexpr float kLine = kTouch;      // one line of widgets
constexpr float kLabelWidth = 160.0f;
// What the label leaves is split between two toggles and the gap between them, so the second
// toggle ends exactly at the row's right edge: 160 + 2 * kToggleWidth + kGap = 468.
constexpr float kToggleWidth = (kRowWidth - kLabelWidth - kGap) / 2.0f;
constexpr float kLabelInset = 12.0f;  // from a toggle's sides to its label
constexpr float kFoldSeconds = 0.25f;
constexpr float kOptionLine = 48.0f;  // a dependent option's widgets, under the gap that folds with them

// The position stays at zero because the vertical layout group of the panel stacks the rows. The
// height given here is the full, unfolded one.
GameObject& Row(World& w, GameObject& rows, const std::string& name, float height) {
    return Pinned(w, name, &rows, Pin::Top, {0.0f, 0.0f}, {kRowWidth, height}).gameObject();
}

Text& RowLabel(World& w, GameObject& row, LocalizedString entry) {
    Text& label = MakeText(Pinned(w, "Label", &row, Pin::TopLeft, {0.0f, 0.0f}, {kLabelWidth, kLine}).gameObject(),
                           kBodySize, kBold, kText, TextAnchor::MiddleLeft);
    Localize(label, std::move(entry));
    return label;
}

// The offset runs from the row's top left corner, so a y below zero moves the slider down. Its
// range is left to the caller.
Slider& RowSlider(World& w, GameObject& row, glm::vec2 offset, glm::vec2 size) {
    GameObject& object = Pinned(w, "Slider", &row, Pin::TopLeft, offset, size).gameObject();
    Image& track = object.AddComponent<Image>();
    track.color = kStarEmpty;
    track.cornerRadius = 8.0f;
    return object.AddComponent<Slider>();
}

Text& Description(World& w, GameObject& row, glm::vec2 offset, glm::vec2 size) {
    return MakeText(Pinned(w, "Desc", &row, Pin::TopLeft, offset, size).gameObject(), kBodySize - 4.0f, kRegular, kText,
                    TextAnchor::MiddleLeft);
}

Toggle& ChoiceToggle(World& w, GameObject& row, const char* name, float x, LocalizedString label) {
    GameObject& object = Pinned(w, name, &row, Pin::TopLeft, {x, 0.0f}, {kToggleWidth, kLine}).gameObject();
    Image& face = object.AddComponent<Image>();
    face.cornerRadius = kButtonRadius;
    face.outlineWidth = 3.0f;
    face.outlineColor = kSecondaryLine;
    // A grouped toggle with a face shows its state by lighting the face. Its label keeps clear of
    // the rounded ends and wraps onto a second line rather than touch them.
    RectTransform& area = Filled(w, "Label", &object);
    // The area is stretched over the toggle, so a negative width delta narrows it: 12 off either
    // side, 24 in all, with the centre unmoved.
    area.SetSizeDelta({-2.0f * kLabelInset, 0.0f});
    Localize(MakeText(area.gameObject(), 18.0f, kBold, kSecondaryLine), std::move(label));
    return object.AddComponent<Toggle>();
}

// The option a row unfolds under its line, with the gap above it; the rows below close up as it folds.
GameObject& DependentOption(World& w, GameObject& row, const std::string& name) {
    // The rect starts right under the first line and includes the gap, so scaling it to nothing
    // takes the gap away too. Widgets placed in it must therefore start at -kGap, not at 0.
    RectTransform& option = Pinned(w, name, &row, Pin::TopLeft, {0.0f, -kLine}, {kRowWidth, kGap + kOptionLine});
    row.AddComponent<LayoutElement>().foldingPart = &option;
    return option.gameObject();
}

// The dependent option unfolds to its full height and folds to nothing.
void AddFoldStates(Animator& animator) {
    // Folded holds the scale at 0, which is also the scale QuickToggles gives the option at the
    // start.
    AnimationClip folded(kFoldSeconds, false);
    folded.AddTrack("", AnimatedProperty::ScaleY, AnimationCurve::Constant(0.0f, kFoldSeconds, 0.0f));
    AnimationClip show(kFoldSeconds, false);
    // Show and Hide are mirror images over the same quarter of a second: at 0.125 s both stand at
    // a scale of 0.5. Their end values must match the resting scales 1 and 0, or the option would
    // jump.
    show.AddTrack("", AnimatedProperty::ScaleY, AnimationCurve::Linear(0.0f, 0.0f, kFoldSeconds, 1.0f));
    AnimationClip hide(kFoldSeconds, false);
    hide.AddTrack("", AnimatedProperty::ScaleY, AnimationCurve::Linear(0.0f, 1.0f, kFoldSeconds, 0.0f));
    animator.AddState("Folded", std::move(folded)).AddState("Show", std::move(show)).AddState("Hide", std::move(hide));
}

// A line of two exclusive toggles and, below it, the option they unfold.
ShortToggle& QuickToggles(World& w, GameObject& row, int group, LocalizedString label,
                          std::pair<LocalizedString, LocalizedString> choices, GameObject* option) {
    // The group number tells ShortToggle which setting the pair stands for: 0 is players, 1 pair
    // mode and 2 display mode. A null option makes a plain pair with nothing to unfold, as in the
    // players row.
    RowLabel(w, row, std::move(label));
    ToggleGroup& toggleGroup = row.AddComponent<ToggleGroup>();
    Toggle& first = ChoiceToggle(w, row, "Toggle1", kLabelWidth, std::move(choices.first));
    Toggle& second = ChoiceToggle(w, row, "Toggle2", kLabelWidth + kToggleWidth + kGap, std::move(choices.second));
    // The first choice is the default. It is switched on without notifying and before it joins the
    // group, so building the row does not count as a choice by the player.
    first.SetIsOnWithoutNotify(true);
    first.SetGroup(&toggleGroup);
    second.SetGroup(&toggleGroup);
    ShortToggle& pair = row.AddComponent<ShortToggle>();
    pair.toggleGroupID = group;
    pair.toggle1 = &first;
    pair.toggle2 = &second;
    if (option) {
        // The scale agrees with the first toggle being on: it is the second choice that needs the
        // option, word pairs for the language and face up for the time.
        option->transform().localScale.y = 0.0f;  // authored folded
        Animator& animator = option->AddComponent<Animator>();
        AddFoldStates(animator);
        pair.textOptionAnimator = &animator;
    }
    // Comes after the toggles and the animator are stored in the pair, so the handlers are bound
    // to a pair that already has them.
    BindShortToggleHandlers(pair);
    return pair;
}

// The word-language choice: the language names follow the interface language.
Dropdown& WordLangageDropdown(World& w, GameObject& parent) {
    GameObject& object =
        Pinned(w, "Dropdown", &parent, Pin::TopLeft, {kLabelWidth, -kGap}, {kRowWidth - kLabelWidth, kOptionLine}).gameObject();
    Image& face = object.AddComponent<Image>();
    face.cornerRadius = kButtonRadius;
    face.outlineWidth = 3.0f;
    face.outlineColor = kSecondaryLine;
    Dropdown& dropdown = object.AddComponent<Dropdown>();
    // Three entries must exist before the loop below, as its callbacks write to options[i] without
    // checking the size.
    dropdown.AddOptions({"", "", ""});
    dropdown.captionText = &ChildLabel(w, object, 20.0f, kBold, kSecondaryLine);
    const char* names[] = {"language_english", "language_french", "language_spanish"};
    for (int i = 0; i < 3; ++i) {
        // One LocalizedText per entry, with i copied into its callback: French has i = 1 and
        // rewrites options[1]. The shown value is refreshed as well, since the renamed entry may
        // be the one selected. The weak handle turns a call after the dropdown is gone into
        // nothing.
        object.AddComponent<LocalizedText>(strings::Options(names[i]), [self = Weak<Dropdown>(&dropdown), i](const std::string& text) {
            if (!self) return;
            self->options[static_cast<std::size_t>(i)].text = text;
            self->RefreshShownValue();
        });
    }
    BindWordLangageDropdown(dropdown, w);
    return dropdown;
}

void BuildPlayersRow(World& w, GameObject& rows) {
    GameObject& row = Row(w, rows, "Players", kLine);
    QuickToggles(w, row, 0, strings::Options("players"), {strings::Options("solo"), strings::Options("duo")}, nullptr);
}

void BuildDifficultyRow(World& w, GameObject& rows) {
    // The extra 24 is the line under the slider where the description of the chosen level stands.
    GameObject& row = Row(w, rows, "Difficulty", kLine + 24.0f);
    RowLabel(w, row, strings::Options("difficulty"));
    DifficultyItemUI& item = row.AddComponent<DifficultyItemUI>();
    Slider& slider = RowSlider(w, row, {kLabelWidth, 0.0f}, {kRowWidth - kLabelWidth, kLine});
    DifficultyItemUI::ConfigureSlider(slider);
    item.difficultySlider = &slider;
    item.descText = &Description(w, row, {kLabelWidth, -kLine}, {kRowWidth - kLabelWidth, 24.0f});
    item.localeVeryEasy = strings::Options("difficulty_very_easy");
    item.localeEasy = strings::Options("difficulty_easy");
    item.localeNormal = strings::Options("difficulty_normal");
    item.localeMedium = strings::Options("difficulty_medium");
    item.localeHard = strings::Options("difficulty_hard");
}

void BuildPairModeRow(World& w, GameObject& rows) {
    GameObject& row = Row(w, rows, "PairMode", kLine + kGap + kOptionLine);
    // Built ahead of the toggles because QuickToggles needs the object to put its animator on.
    GameObject& option = DependentOption(w, row, "WordLangage");
    Localize(MakeText(Pinned(w, "Label", &option, Pin::TopLeft, {0.0f, -kGap}, {kLabelWidth, kOptionLine}).gameObject(), 18.0f,
                      kRegular, kText, TextAnchor::MiddleLeft),
             strings::Options("word_language"));
    Dropdown& dropdown = WordLangageDropdown(w, option);
    CustomLangageChoicePanelUI& choice = option.AddComponent<CustomLangageChoicePanelUI>();
    choice.dropdown = &dropdown;
    ShortToggle& pair = QuickToggles(w, row, 1, strings::Options("pair_mode"),
                                     {strings::Options("picture_pairs"), strings::Options("word_pairs")}, &option);
    // Set after QuickToggles has returned, so the handlers are already bound by then and have to
    // read this field when they run.
    pair.dropdown = &dropdown;
}

void BuildDisplayRow(World& w, GameObject& rows) {
    GameObject& row = Row(w, rows, "DisplayMode", kLine + kGap + kOptionLine);
    GameObject& option = DependentOption(w, row, "DisplayTime");
    // The timer component sits on the folding option itself, beside the slider and text it drives,
    // and not on the row.
    DisplayCardTimerItemUI& timer = option.AddComponent<DisplayCardTimerItemUI>();
    Slider& slider = RowSlider(w, option, {0.0f, -kGap}, {kLabelWidth, kOptionLine});
    DisplayCardTimerItemUI::ConfigureSlider(slider);
    timer.slider = &slider;
    // The slider takes the label's 160 on the left; the text gets the rest of the 468 after one
    // gap.
    timer.descText = &Description(w, option, {kLabelWidth + kGap, -kGap}, {kRowWidth - kLabelWidth - kGap, kOptionLine});
    timer.localString = strings::Options("display_time_value");
    timer.nothingString = strings::Options("display_time_none");
    QuickToggles(w, row, 2, strings::Options("display_mode"), {strings::Options("face_down"), strings::Options("face_up")},
                 &option);
}

void BuildExtremeRow(World& w, GameObject& rows) {
    GameObject& row = Row(w, rows, "ExtremeMode", kLine);
    RowLabel(w, row, strings::Options("extreme_mode"));
    GameObject& toggleObject = Pinned(w, "Toggle", &row, Pin::TopLeft, {kLabelWidth, -4.0f}, {kTouch, kTouch}).gameObject();
    Image& box = toggleObject.AddComponent<Image>();
    box.cornerRadius = 10.0f;
    box.outlineWidth = 3.0f;
    box.outlineColor = kSecondaryLine;
    ExtremModeItemUI& item = row.AddComponent<ExtremModeItemUI>();
    item.modeToggle = &toggleObject.AddComponent<Toggle>();
    // The text starts one gap after the box and runs to the row's right edge, as its width is the
    // row's less the label, the box and that gap.
    Localize(Description(w, row, {kLabelWidth + kTouch + kGap, 0.0f}, {kRowWidth - kLabelWidth - kTouch - kGap, kLine}),
             strings::Options("extreme_mode_desc"));
}

}  // namespace

// The order of the calls is the order of the rows on screen and, through the screen's
// TabInChildOrder, of the keyboard's path through them. The panel's layout group must be on `rows`
// to stack them.
void BuildOptionRows(World& w, GameObject& rows) {
    BuildPlayersRow(w, rows);
    BuildDifficultyRow(w, rows);
    BuildPairModeRow(w, rows);
    BuildDisplayRow(w, rows);
    BuildExtremeRow(w, rows);
}

}  // namespace tf::scene_parts
