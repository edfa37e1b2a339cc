/*
 * Builds the dialog that the game scene's questions share, and asks two of them: what to do when
 * the tries run out, and whether to wipe the story. BuildConfirmDialog stores the dialog in the
 * scene, and it must have run before a question is asked, as the dialog pointer is used untested.
 * A question hands Ask its texts, an action for each answer or null, and the menu object it is
 * about. The chosen action then goes on to the story manager, the game manager or a menu button.
 */
#include <utility>

#include "match/game_manager.h"
#include "menus/confirm_dialog.h"
#include "platform/localized_text.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/story_manager.h"
#include "progression/story_panel_ui.h"
#include "scenes/game_scene_parts.h"
#include "scenes/scene_look.h"
#include "scenes/scene_strings.h"

namespace tf::scene_parts {
namespace {

using namespace look;

constexpr float kCardWidth = 468.0f;
constexpr float kQuestionHeight = 112.0f;
constexpr float kAnswerWidth = 404.0f;
constexpr float kAnswerHeight = 64.0f;
// Margins, the question, then a gap and an answer twice: 112 + 2 * 64 = 240 plus two margins and
// two gaps. A third answer would need another gap and height here.
constexpr float kCardHeight = 2.0f * kMargin + kQuestionHeight + 2.0f * (kGap + kAnswerHeight);

// Does nothing if the screen is null, the path finds nothing or the object has no Button.
void Press(GameObject* screen, const char* path) {
    GameObject* object = screen ? screen->Find(path) : nullptr;
    if (Button* button = object ? object->GetComponent<Button>() : nullptr) button->Press();
}

// The same match again: the level, or the play button of the screen the match returned to.
void TryAgain(GameScene& scene, int levelID) {
    // Zero and above is a story level, which starts without a button; a negative number leads to
    // the menu screens below.
    if (levelID >= 0) {
        scene.storyPanel->gameObject().SetActive(false);
        return scene.gameManager->PlayStoryLevel(levelID);
    }
    // The active screen tells which match to repeat. Pressing its button reuses the listener bound
    // there, so the panel's current choices apply.
    if (scene.modeOptions->activeInHierarchy()) return Press(scene.modeOptions, "PlayButton");
    if (scene.versusMenu->activeInHierarchy()) Press(scene.versusMenu, "VersusComputerButton");
}

// Relies on the button's text being a child named "Label"; gives null if that or its LocalizedText
// is absent.
LocalizedText* LabelOf(Button& button) {
    GameObject* label = button.gameObject().Find("Label");
    return label ? label->GetComponent<LocalizedText>() : nullptr;
}

}  // namespace

void BuildConfirmDialog(World& w, GameScene& scene) {
    GameObject& dialog = Filled(w, "ConfirmDialog", &scene.canvas->gameObject()).gameObject();
    dialog.AddComponent<Image>().color = kVeil;
    GameObject& card = Pinned(w, "Card", &dialog, Pin::Center, {0.0f, 0.0f}, {kCardWidth, kCardHeight}).gameObject();
    MakeDialogPanel(card);
    Text& question = MakeText(TopBand(w, "Question", &card, kMargin, kQuestionHeight, kMargin).gameObject(), kHeadingSize - 4.0f,
                              kBold);
    Localize(question, strings::Menu("leave_question"));
    const float secondaryBottom = kMargin;
    const float primaryBottom = secondaryBottom + kAnswerHeight + kGap;
    Button& primary = MakePrimaryButton(Pinned(w, "PrimaryButton", &card, Pin::Bottom, {0.0f, primaryBottom},
                                               {kAnswerWidth, kAnswerHeight}), strings::Menu("keep_playing"));
    // The same tag as the screens' back buttons, put on the answer that leaves things as they are.
    primary.gameObject().tag = GameScene::kBackButtonTag;
    Button& secondary = MakeSecondaryButton(Pinned(w, "SecondaryButton", &card, Pin::Bottom, {0.0f, secondaryBottom},
                                                   {kAnswerWidth, kAnswerHeight}), strings::Menu("quit"));
    GameManager* gm = scene.gameManager;
    for (Button* button : {&primary, &secondary}) button->onClick.AddListener([gm] { gm->PlayButtonClic(); });
    ConfirmDialog& confirm = dialog.AddComponent<ConfirmDialog>();
    confirm.questionLabel = question.gameObject().GetComponent<LocalizedText>();
    confirm.primaryLabel = LabelOf(primary);
    confirm.secondaryLabel = LabelOf(secondary);
    confirm.primaryButton = &primary;
    confirm.secondaryButton = &secondary;
    dialog.SetActive(false);
    scene.confirmDialog = &confirm;
    // Copies the dialog's pointer, as the local reference is gone by the time the game manager
    // asks.
    gm->questionShown = [dialog = &confirm] { return dialog->IsOpen(); };
}

void BindOutOfTries(GameScene& scene) {
    GameScene* s = &scene;
    scene.gameManager->onOutOfTries = [s](int levelID) {
        ConfirmQuestion question{strings::Hud("out_of_tries"), strings::Hud("try_again"), strings::Menu("back")};
        // Here the primary answer starts a match, so escape is turned to "back", which has no
        // action of its own.
        question.escapeGivesSecondary = true;
        // A match started meanwhile (by a driver of the game) hides the menu and closes the question.
        s->confirmDialog->Ask(question, [s, levelID] { TryAgain(*s, levelID); }, nullptr, s->gameManager->MenuPanel);
    };
}

// While another question is open the request is dropped and `done` is not called. Otherwise `done`
// runs after the reset, and not when the player keeps the progress.
void AskToResetStory(GameScene& scene, std::function<void()> done, GameObject* about) {
    ConfirmDialog* dialog = scene.confirmDialog;
    if (dialog->IsOpen()) return;
    const ConfirmQuestion question{strings::Menu("reset_story_question"), strings::Menu("keep_progress"),
                                   strings::Menu("reset_story")};
    // The answer comes after this function has returned, so the action owns `done` and holds the
    // story manager's pointer.
    dialog->Ask(question, nullptr, [story = scene.storyManager, done = std::move(done)] {
        story->ResetProgression();
        if (done) done();
    }, about);
}

// The testers' chord wipes the whole story, so it asks first.
void BindResetChord(GameScene& scene) {
    scene.storyManager->askToResetProgression = [s = &scene] { AskToResetStory(*s); };
}

}  // namespace tf::scene_parts
