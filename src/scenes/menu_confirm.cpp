#include "match/game_manager.h"
#include "menus/confirm_dialog.h"
#include "platform/localized_text.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"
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
constexpr float kCardHeight = 2.0f * kMargin + kQuestionHeight + 2.0f * (kGap + kAnswerHeight);

LocalizedText* LabelOf(Button& button) {
    GameObject* label = button.gameObject().Find("Label");
    return label ? label->GetComponent<LocalizedText>() : nullptr;
}

}  // namespace

void BuildConfirmDialog(World& w, GameScene& scene) {
    GameObject& dialog = Filled(w, "ConfirmDialog", &scene.canvas->gameObject()).gameObject();
    dialog.AddComponent<Image>().color = kVeil;
    GameObject& card = Pinned(w, "Card", &dialog, Pin::Center, {0.0f, 0.0f}, {kCardWidth, kCardHeight}).gameObject();
    MakePanel(card);
    Text& question = MakeText(TopBand(w, "Question", &card, kMargin, kQuestionHeight, kMargin).gameObject(), kHeadingSize - 4.0f,
                              kBold);
    Localize(question, strings::Menu("leave_question"));
    const float secondaryBottom = kMargin;
    const float primaryBottom = secondaryBottom + kAnswerHeight + kGap;
    Button& primary = MakePrimaryButton(Pinned(w, "PrimaryButton", &card, Pin::Bottom, {0.0f, primaryBottom},
                                               {kAnswerWidth, kAnswerHeight}), strings::Menu("keep_playing"));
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
}

}  // namespace tf::scene_parts
