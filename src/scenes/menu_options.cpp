#include <algorithm>

#include "menus/options_item_ui.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shape_layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/world.h"
#include "scenes/game_scene_parts.h"
#include "scenes/scene_glue.h"
#include "scenes/scene_look.h"
#include "scenes/scene_strings.h"
#include "services/keyboard_navigation.h"
#include "services/locale_selector.h"
#include "services/sound_manager.h"
#include "services/word_speaker.h"

namespace tf::scene_parts {
namespace {

using namespace look;

constexpr float kRowSpacing = 20.0f;
// Landscape: the rows in two columns, the general ones on the left, and on the right the volumes
// over the way to the grown-ups' options.
constexpr std::size_t kLeftRows = 3;
constexpr float kWideRowWidth = 412.0f;
constexpr float kWideRowSpacing = 16.0f;
constexpr float kColumnGap = 40.0f;

// Each language is listed in its own name.
Dropdown& LanguageRow(World& w, GameObject& panel) {
    GameObject& row = OptionsRow(w, panel, "Language", 32.0f + 56.0f);
    OptionsRowLabel(w, row, "language");
    GameObject& object = BottomBand(w, "Dropdown", &row, 0.0f, 52.0f).gameObject();
    Image& face = object.AddComponent<Image>();
    face.cornerRadius = kButtonRadius;
    face.outlineWidth = 3.0f;
    face.outlineColor = kSecondaryLine;
    Dropdown& dropdown = object.AddComponent<Dropdown>();
    std::vector<std::string> names;
    for (const Locale& locale : w.localization().AvailableLocales()) names.push_back(locale.name);
    dropdown.AddOptions(names);
    dropdown.captionText = &ChildLabel(w, object, kBodySize, kBold, kSecondaryLine);
    dropdown.RefreshShownValue();
    return dropdown;
}

// A box to tick beside its label.
Toggle& ToggleRow(World& w, GameObject& panel, const char* name, const char* entry) {
    GameObject& row = OptionsRow(w, panel, name, 64.0f);
    GameObject& object = Pinned(w, "Toggle", &row, Pin::Left, {0.0f, 0.0f}, {kTouch, kTouch}).gameObject();
    Image& box = object.AddComponent<Image>();
    box.cornerRadius = 10.0f;
    box.outlineWidth = 3.0f;
    box.outlineColor = kSecondaryLine;
    RectTransform& label = Filled(w, "Label", &row);
    label.SetSizeDelta({-(kTouch + kGap), 0.0f});
    label.SetAnchoredPosition({(kTouch + kGap) / 2.0f, 0.0f});
    Localize(MakeText(label.gameObject(), kBodySize - 2.0f, kRegular, kText, TextAnchor::MiddleLeft),
             strings::Options(entry));
    return object.AddComponent<Toggle>();
}

void Divider(World& w, GameObject& panel) {
    Image& line = OptionsRow(w, panel, "Divider", 2.0f).AddComponent<Image>();
    line.color = kStarEmpty;
    line.raycastTarget = false;
}

// Portrait: the panel as high as its rows, so no empty band is left under the last.
void FitToRows(RectTransform& panel, const VerticalLayoutGroup& layout) {
    float height = layout.padding.top + layout.padding.bottom;
    std::size_t rows = 0;
    for (const auto& child : panel.gameObject().children()) {
        const RectTransform* row = child->GetComponent<RectTransform>();
        if (!row) continue;
        height += row->sizeDelta().y;
        ++rows;
    }
    if (rows > 1) height += static_cast<float>(rows - 1) * layout.spacing;
    panel.SetSizeDelta({panel.sizeDelta().x, height});
}

// The link goes both ways: the speaker gets the toggle as its option, and the toggle passes
// changes on to the speaker. Once the speaker is gone, a change does nothing.
void BindSpeakWords(Toggle& toggle, WordSpeaker& speaker) {
    speaker.speakWordsOption = &toggle;
    toggle.onValueChanged.AddListener([speaker = Weak<WordSpeaker>(&speaker)](bool value) {
        if (speaker) speaker->SetSpeakWords(value);
    });
}

Slider& VolumeRow(World& w, GameObject& panel, const char* name, const char* entry) {
    GameObject& row = OptionsRow(w, panel, name, 32.0f + 48.0f);
    OptionsRowLabel(w, row, entry);
    // The knob, as wide as the slider is high, stays over the row at either end.
    GameObject& object = BottomBand(w, "Slider", &row, 0.0f, 48.0f, 24.0f).gameObject();
    Image& track = object.AddComponent<Image>();
    track.color = kStarEmpty;
    track.cornerRadius = 8.0f;
    Slider& slider = object.AddComponent<Slider>();
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(1.0f);
    return slider;
}

void BindOptionsItem(GameObject& screen, LocaleSelector& selector, Dropdown& language, Toggle& cardNames) {
    language.onValueChanged.AddListener([selector = Weak<LocaleSelector>(&selector)](int index) {
        if (selector) selector->ChangeLocale(index);
    });
    OptionsItemUI& item = screen.AddComponent<OptionsItemUI>();
    item.dropdown = &language;
    item.showCardOption = &cardNames;
    // Card names are on by default. The toggle is set silently and before BindShowCardOption, so
    // the default is not taken for a change made by the player.
    cardNames.SetIsOnWithoutNotify(true);
    BindShowCardOption(item);
}

// Dereferences all three sliders, so they must have been assigned to the sound manager first. The
// listeners each copy the weak handle and do nothing once the manager is gone.
void BindVolumes(SoundManager& sound) {
    const Weak<SoundManager> self(&sound);
    sound.sliderBGMSound->onValueChanged.AddListener([self](float v) { if (self) self->SetBGMVolume(v); });
    sound.sliderBGSSound->onValueChanged.AddListener([self](float v) { if (self) self->SetBGSVolume(v); });
    sound.sliderSESound->onValueChanged.AddListener([self](float v) { if (self) self->SetSEVolume(v); });
}

// Stacks the rows in two columns from the panel's top and fits the panel's height to the taller.
void PlaceInColumns(RectTransform& panel) {
    // How far below the panel's top the next row of each column starts.
    float bottoms[2] = {kMargin, kMargin};
    std::size_t index = 0;
    for (const auto& child : panel.gameObject().children()) {
        RectTransform* row = child->GetComponent<RectTransform>();
        if (!row) continue;
        // Counts only children that have a RectTransform. With four rows on the left, the
        // language, both tick boxes and the miss time go there and the three volumes go right; a
        // row added among the first four pushes the miss time over.
        const std::size_t column = index++ < kLeftRows ? 0 : 1;
        // Read before the anchors and size are changed, so the row keeps the height it was built
        // with.
        const float height = row->rect().height;
        row->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        row->SetPivot({0.0f, 1.0f});
        row->SetSizeDelta({kWideRowWidth, height});
        row->SetAnchoredPosition({kMargin + static_cast<float>(column) * (kWideRowWidth + kColumnGap), -bottoms[column]});
        bottoms[column] += height + kWideRowSpacing;
    }
    // The last row added a spacing that nothing follows, so it is taken off again. The left column
    // is the taller: rows of 88, 64, 64 and 84 with three spacings of 16 make 348, against 272 for
    // the volumes, and a margin is added above and below.
    const float height = std::max(bottoms[0], bottoms[1]) - kWideRowSpacing + kMargin;
    panel.SetSizeDelta({2.0f * (kWideRowWidth + kMargin) + kColumnGap, height});
}

// In landscape the panel lays its rows out itself; in portrait its column does.
void LayOutForShape(RectTransform& panelRect, VerticalLayoutGroup& layout) {
    const float top = kMargin + kSmallButtonHeight + kGap;
    // The pose gives no size, because PlaceInColumns works it out from the rows.
    WhenWide(panelRect, PinnedPose(Pin::Top, {0.0f, -top}, {0.0f, 0.0f}),
             [panel = Weak<RectTransform>(&panelRect), group = Weak<VerticalLayoutGroup>(&layout)](bool wide) {
                 if (!panel || !group) return;
                 // The group is switched off before the columns are placed, or it would stack the
                 // rows again over them. Back in portrait it takes over once more.
                 group->SetEnabled(!wide);
                 if (wide) PlaceInColumns(*panel);
             });
}

}  // namespace

GameObject& OptionsRow(World& w, GameObject& panel, const char* name, float height) {
    return Pinned(w, name, &panel, Pin::Top, {0.0f, 0.0f}, {kOptionsRowWidth, height}).gameObject();
}

// The parts of a row take its width, whichever column it stands in.
void OptionsRowLabel(World& w, GameObject& row, const char* entry, float height) {
    Localize(MakeText(TopBand(w, "Label", &row, 0.0f, height).gameObject(), kBodySize, kBold, kText,
                      TextAnchor::MiddleLeft),
             strings::Options(entry));
}

// The screen is built shown so that its options are restored at start-up; it hides itself
// before the first frame is drawn.
void BuildOptionsScreen(World& w, GameScene& scene, GameObject& menuPanel) {
    GameObject& screen = MenuScreen(w, "OptionsPanel", menuPanel);
    BindScreenChange(BackButton(w, screen), scene, &screen, scene.mainMenu);
    TitleInBackRowWhenWide(ScreenTitle(w, screen, strings::Options("title")));
    RectTransform& panelRect = TopBand(w, "Panel", &screen, 168.0f, 748.0f, kMargin);
    GameObject& panel = panelRect.gameObject();
    MakePanel(panel).raycastTarget = false;
    VerticalLayoutGroup& layout = StackRows(panel, kRowSpacing);

    Dropdown& language = LanguageRow(w, panel);
    Toggle& cardNames = ToggleRow(w, panel, "CardNames", "card_names");
    BindSpeakWords(ToggleRow(w, panel, "SpeakWords", "speak_words"), *scene.wordSpeaker);
    SoundManager& sound = *scene.soundManager;
    sound.sliderBGMSound = &VolumeRow(w, panel, "MusicVolume", "music");
    sound.sliderBGSSound = &VolumeRow(w, panel, "AmbienceVolume", "ambience");
    sound.sliderSESound = &VolumeRow(w, panel, "EffectsVolume", "effects");
    BindVolumes(sound);
    // Last, after everything a child touches, under a line that sets it apart.
    Divider(w, panel);
    MakeSecondaryButton(*OptionsRow(w, panel, "ParentsButton", kSmallButtonHeight).GetComponent<RectTransform>(),
                        strings::Options("parents"), kBodySize);
    BindOptionsItem(screen, *scene.localeSelector, language, cardNames);
    FitToRows(panelRect, layout);
    LayOutForShape(panelRect, layout);
    // Tab goes down the left column, then the right, as the rows were written.
    panel.AddComponent<TabInChildOrder>();
    screen.AddComponent<HiddenAfterFirstFrame>();
    screen.SetActive(true);
    scene.optionsScreen = &screen;
}

}  // namespace tf::scene_parts
