/*
 * Mirrors the text of the shared TextEntry service into a field while that field has focus.
 * Activate starts the entry, Update polls it, and the callback given to Begin leads to Ended.
 * Deactivate only asks the entry to end; `focused_` is cleared in Ended alone.
 */
#include "platform/ui/text_field.h"

#include "platform/game_object.h"
#include "platform/text_entry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf {

// The entry is read once a frame while this field holds it.
void TextField::Update() {
    if (!focused_) return;
    TextEntry& entry = world().service<TextEntry>();
    entry.Poll();
    Take(entry.text());
}

void TextField::OnDisable() { Deactivate(); }

void TextField::SetTextWithoutNotify(std::string text) {
    text_ = characterLimit > 0 ? FirstCharacters(text, characterLimit) : std::move(text);
    Show();
}

void TextField::Activate() {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    world().service<TextEntry>().Begin(gameObject(), text_, ScreenRectOf(gameObject()), characterLimit,
                                       [self = Weak<TextField>(this)](const std::string& typed) {
                                           // The weak handle makes a callback that arrives after
                                           // the field is gone do nothing.
                                           if (self) self->Ended(typed);
                                       });
    Show();
}

void TextField::Deactivate() {
    if (focused_) world().service<TextEntry>().End();
}

void TextField::Ended(const std::string& typed) {
    focused_ = false;
    Take(typed);
    // Take returns early when the text is unchanged, so this call is what removes the caret then:
    // "Ann|" becomes "Ann".
    Show();
    onEndEdit.Invoke(text_);
}

void TextField::Take(const std::string& typed) {
    if (typed == text_) return;
    text_ = typed;
    Show();
    onValueChanged.Invoke(text_);
}

// A caret follows the text while it is typed into.
void TextField::Show() {
    if (Text* label = textComponent.Get()) label->text = focused_ ? text_ + "|" : text_;
    if (Text* hint = placeholder.Get()) hint->SetEnabled(text_.empty() && !focused_);
}

}  // namespace tf
