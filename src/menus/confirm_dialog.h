#pragma once

#include <functional>

#include "platform/component.h"
#include "platform/localization.h"
#include "platform/object.h"

namespace tf {

class Button;
class GameObject;
class LocalizedText;

// What the dialog asks and its two answers. The first answer is the big one and the one Escape
// gives: make it the choice that loses nothing.
struct ConfirmQuestion {
    LocalizedString question;
    LocalizedString primary;
    LocalizedString secondary;
    bool escapeGivesSecondary = false;  // when the secondary answer is the way back
};

// A question over a veil with two answers; the veil takes every tap while it shows, so nothing
// under it can be touched. One dialog serves every question of the scene, one at a time.
class ConfirmDialog : public Component {
public:
    LocalizedText* questionLabel = nullptr;   // editor
    LocalizedText* primaryLabel = nullptr;    // editor
    LocalizedText* secondaryLabel = nullptr;  // editor
    Button* primaryButton = nullptr;          // editor
    Button* secondaryButton = nullptr;        // editor

    void Awake() override;
    // A question about something that went away meanwhile (its screen hid) closes unanswered.
    void Update() override;

    // Shows the question; an answer closes the dialog, then runs its action. While `about` is
    // given, the question stands only as long as that object shows.
    void Ask(const ConfirmQuestion& question, std::function<void()> onPrimary, std::function<void()> onSecondary,
             GameObject* about = nullptr);
    // Closes without an answer.
    void Close();
    bool IsOpen() const;

private:
    void Answer(const std::function<void()>& action);
    static void Show(LocalizedText* label, const LocalizedString& entry);

    std::function<void()> onPrimary_;
    std::function<void()> onSecondary_;
    Weak<GameObject> about_;
    bool hasAbout_ = false;
};

}  // namespace tf
