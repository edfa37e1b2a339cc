/*
 * Serves every question with the same two buttons: Ask fills the labels and keeps the two actions,
 * and the click listeners, added once in Awake, read whichever action is held at the moment of the
 * click. Update watches the object the question is about, and Close drops all that Ask kept except
 * the labels and tags.
 */
#include "menus/confirm_dialog.h"

#include <cstddef>
#include <limits>
#include <utility>

#include "platform/game_object.h"
#include "platform/localized_text.h"
#include "platform/ui/button.h"
#include "services/keyboard_navigation.h"

namespace tf {

void ConfirmDialog::Awake() {
    const Weak<ConfirmDialog> self(this);
    if (primaryButton) primaryButton->onClick.AddListener([self] { if (self) self->Answer(self->onPrimary_); });
    if (secondaryButton) secondaryButton->onClick.AddListener([self] { if (self) self->Answer(self->onSecondary_); });
}

void ConfirmDialog::Update() {
    // An empty about_ can mean that no object was given or that the object is gone; hasAbout_
    // tells them apart, and only the second closes the dialog.
    if (hasAbout_ && !(about_ && about_->activeInHierarchy())) Close();
}

void ConfirmDialog::Ask(const ConfirmQuestion& question, std::function<void()> onPrimary,
                        std::function<void()> onSecondary, GameObject* about) {
    Show(questionLabel, question.question);
    Show(primaryLabel, question.primary);
    Show(secondaryLabel, question.secondary);
    const char* back = KeyboardNavigation::kBackButtonTag;
    // Both tags are rewritten for each question, as the previous one may have left the back tag on
    // the other button.
    if (primaryButton) primaryButton->gameObject().tag = question.escapeGivesSecondary ? "" : back;
    if (secondaryButton) secondaryButton->gameObject().tag = question.escapeGivesSecondary ? back : "";
    onPrimary_ = std::move(onPrimary);
    onSecondary_ = std::move(onSecondary);
    about_ = about;
    hasAbout_ = about != nullptr;
    // Over every popup shown since the scene was built.
    gameObject().SetSiblingIndex(std::numeric_limits<std::size_t>::max());
    gameObject().SetActive(true);
}

void ConfirmDialog::Close() {
    gameObject().SetActive(false);
    onPrimary_ = nullptr;
    onSecondary_ = nullptr;
    about_.Reset();
    hasAbout_ = false;
}

bool ConfirmDialog::IsOpen() const { return gameObject().activeInHierarchy(); }

// The action may ask another question at once, so the dialog is closed before it runs.
void ConfirmDialog::Answer(const std::function<void()>& action) {
    // A copy, because action refers to onPrimary_ or onSecondary_, which Close empties.
    const std::function<void()> run = action;
    Close();
    if (run) run();
}

void ConfirmDialog::Show(LocalizedText* label, const LocalizedString& entry) {
    if (!label) return;
    label->stringReference = entry;
    label->Refresh();
}

}  // namespace tf
