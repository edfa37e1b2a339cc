#include <fmt/format.h>

#include "match/game_manager.h"
#include "menus/confirm_dialog.h"
#include "menus/miss_time_item_ui.h"
#include "platform/localized_text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shape_layout.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/world.h"
#include "progression/score_manager.h"
#include "scenes/game_scene_parts.h"
#include "scenes/scene_glue.h"
#include "scenes/scene_look.h"
#include "scenes/scene_strings.h"

namespace tf::scene_parts {
namespace {

using namespace look;

constexpr float kRowSpacing = 20.0f;
constexpr float kMissTimeHeight = 32.0f + 52.0f;
constexpr float kButtonRowHeight = 64.0f;
constexpr float kAnswerHeight = 56.0f;  // two lines of the longest answer
constexpr float kPanelWidth = kOptionsRowWidth + 2.0f * kMargin;
constexpr float kPanelHeight =
    2.0f * kMargin + kMissTimeHeight + 2.0f * kButtonRowHeight + kAnswerHeight + 3.0f * kRowSpacing;
// Landscape: the panel in the middle of what lies under the back button's row.
constexpr float kWideMiddle = -kSmallButtonHeight / 2.0f;

// How long a miss stays up: three choices side by side under the row's label.
void MissTimeRow(World& w, GameObject& panel) {
    GameObject& row = OptionsRow(w, panel, "MissTime", kMissTimeHeight);
    OptionsRowLabel(w, row, "miss_time");
    ToggleGroup& group = row.AddComponent<ToggleGroup>();
    MissTimeItemUI& item = row.AddComponent<MissTimeItemUI>();
    const char* const entries[] = {"miss_time_short", "miss_time_medium", "miss_time_long"};
    for (int i = 0; i < 3; ++i) {
        // A third of the row each, less its share of the two gaps.
        const float third = static_cast<float>(i) / 3.0f;
        RectTransform& rect = BottomBand(w, fmt::format("Toggle{}", i + 1), &row, 0.0f, 52.0f);
        rect.SetAnchors({third, 0.0f}, {third + 1.0f / 3.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetSizeDelta({-2.0f * kGap / 3.0f, 52.0f});
        rect.SetAnchoredPosition({static_cast<float>(i) * kGap / 3.0f, 0.0f});
        GameObject& object = rect.gameObject();
        Image& face = object.AddComponent<Image>();
        face.cornerRadius = kButtonRadius;
        face.outlineWidth = 3.0f;
        face.outlineColor = kSecondaryLine;
        Localize(ChildLabel(w, object, kBodySize - 2.0f, kBold, kSecondaryLine), strings::Options(entries[i]));
        Toggle& toggle = object.AddComponent<Toggle>();
        toggle.SetGroup(&group);
        item.toggles.emplace_back(&toggle);
    }
}

Button& ResetButton(World& w, GameObject& panel, const char* name, const char* entry) {
    return MakeSecondaryButton(*OptionsRow(w, panel, name, kButtonRowHeight).GetComponent<RectTransform>(),
                               strings::Options(entry), kBodySize);
}

// Under the resets: that each asks first, until one is done and it says what it did.
LocalizedText& AnswerRow(World& w, GameObject& panel) {
    GameObject& row = OptionsRow(w, panel, "Answer", kAnswerHeight);
    Localize(MakeText(row, kBodySize - 2.0f, kRegular), strings::Options("resets_ask_first"));
    return *row.GetComponent<LocalizedText>();
}

void ShowAnswer(LocalizedText& answer, const char* entry, const char* font) {
    if (Text* text = answer.gameObject().GetComponent<Text>()) text->font = font;
    answer.stringReference = strings::Options(entry);
    answer.Refresh();
}

void ShowNote(LocalizedText& answer) { ShowAnswer(answer, "resets_ask_first", kRegular); }

// Every pack's best score goes back to 0 on the question's reset answer.
void AskToResetScores(GameScene& scene, LocalizedText& answer, GameObject& screen) {
    ConfirmDialog* dialog = scene.confirmDialog;
    if (dialog->IsOpen()) return;
    const ConfirmQuestion question{strings::Options("reset_scores_question"), strings::Options("keep_scores"),
                                   strings::Options("reset_scores_confirm")};
    dialog->Ask(question, nullptr, [scores = scene.scoreManager, answer = Weak<LocalizedText>(&answer)] {
        scores->ResetPersonnalHighScore(-1);
        if (answer) ShowAnswer(*answer, "scores_reset_done", kBold);
    }, &screen);
}

void BindResets(GameScene& scene, GameObject& screen, Button& story, Button& scores, LocalizedText& answer) {
    GameScene* s = &scene;
    const Weak<LocalizedText> shown(&answer);
    story.onClick.AddListener([s, shown, screen = &screen] {
        s->gameManager->PlayButtonClic();
        if (shown) ShowNote(*shown);
        AskToResetStory(*s, [shown] { if (shown) ShowAnswer(*shown, "story_reset_done", kBold); }, screen);
    });
    scores.onClick.AddListener([s, shown, screen = &screen] {
        s->gameManager->PlayButtonClic();
        if (!shown) return;
        ShowNote(*shown);
        AskToResetScores(*s, *shown, *screen);
    });
}

// The way in, from the options screen; an answer left from an earlier visit gives way to the note.
void BindWayIn(GameScene& scene, GameObject& screen, LocalizedText& answer) {
    GameObject* options = scene.optionsScreen;
    Button& button = *options->Find("Panel/ParentsButton")->GetComponent<Button>();
    BindScreenChange(button, scene, options, &screen);
    button.onClick.AddListener([answer = Weak<LocalizedText>(&answer)] {
        if (answer) ShowNote(*answer);
    });
}

}  // namespace

// Apart from what a child touches: the resets ask first and say what they did. The screen is
// built shown so that the time to look at a miss is restored at start-up.
void BuildParentsScreen(World& w, GameScene& scene, GameObject& menuPanel) {
    GameObject& screen = MenuScreen(w, "ParentsPanel", menuPanel);
    BindScreenChange(BackButton(w, screen), scene, &screen, scene.optionsScreen);
    TitleInBackRowWhenWide(ScreenTitle(w, screen, strings::Options("parents")));
    RectTransform& panelRect = TopBand(w, "Panel", &screen, 168.0f, kPanelHeight, kMargin);
    WhenWide(panelRect, PinnedPose(Pin::Center, {0.0f, kWideMiddle}, {kPanelWidth, kPanelHeight}));
    GameObject& panel = panelRect.gameObject();
    MakePanel(panel).raycastTarget = false;
    StackRows(panel, kRowSpacing);

    MissTimeRow(w, panel);
    Button& story = ResetButton(w, panel, "ResetStoryButton", "reset_story_button");
    Button& scores = ResetButton(w, panel, "ResetScoresButton", "reset_scores");
    LocalizedText& answer = AnswerRow(w, panel);
    BindResets(scene, screen, story, scores, answer);
    BindWayIn(scene, screen, answer);
    screen.AddComponent<HiddenAfterFirstFrame>();
    screen.SetActive(true);
    scene.parentsScreen = &screen;
}

}  // namespace tf::scene_parts
