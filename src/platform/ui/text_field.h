#pragma once

#include <cstddef>
#include <string>

#include "platform/object.h"
#include "platform/ui/event.h"
#include "platform/ui/selectable.h"

namespace tf {

class Text;

// A line of text the player types. A tap gives it the device's keyboard (the TextEntry service);
// while it has it, the typed text shows in `textComponent` and listeners hear each change. It
// lets the keyboard go at Return, at a tap elsewhere, or when it is hidden, and then tells
// `onEndEdit` what was typed. `placeholder` shows while the text is empty.
class TextField final : public Selectable {
public:
    Weak<Text> textComponent;  // editor
    Weak<Text> placeholder;    // editor
    std::size_t characterLimit = 0;  // characters; 0 for no limit

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    void Update() override;
    void OnDisable() override;
    // A tap aimed at the object itself (a script naming the field) focuses it too.
    void OnPointerClick() override { Activate(); }
    void OnTap(glm::vec2) override { Activate(); }

    const std::string& text() const { return text_; }
    void SetTextWithoutNotify(std::string text);
    bool isFocused() const { return focused_; }
    // Does nothing unless the field is interactable.
    void Activate();
    void Deactivate();

private:
    void Ended(const std::string& typed);
    void Take(const std::string& typed);
    void Show();

    std::string text_;
    bool focused_ = false;
};

}  // namespace tf
