#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/object.h"
#include "platform/ui/rect.h"

namespace tf {

class GameObject;

// Typing into a text field (a world service). One field at a time holds it; the device's own
// keyboard comes up for it, and what the device types lands here for the field to read.
class TextEntry {
public:
    // What the device's keyboard is asked to show: the field's text and where the field lies on
    // the screen (pixels, y up), so a phone can keep it in view.
    struct Request {
        std::string text;
        Rect screenRect;
        std::size_t maxLength = 0;  // characters
    };
    // The device's side, installed by the backend: bring its keyboard up for a request or, given
    // nothing, put it away; `poll`, when set, gives the whole text a device holds itself (a page's
    // own input element), read once a frame.
    struct Device {
        std::function<void(const std::optional<Request>&)> keyboard;
        std::function<std::optional<std::string>()> poll;
        std::function<bool()> closed;  // when set: true once the device's keyboard was put away by the player
    };

    void SetDevice(Device device) { device_ = std::move(device); }
    bool HasDevice() const { return static_cast<bool>(device_.keyboard); }

    // The field's side: `ended` hears the text as typing left it, once, when the keyboard goes
    // away (also when another field takes it).
    using Ended = std::function<void(const std::string& text)>;
    void Begin(GameObject& field, std::string text, Rect screenRect, std::size_t maxLength, Ended ended);
    void End();
    bool IsTyping() const { return static_cast<bool>(field_); }
    bool IsTypingInto(const GameObject& field) const { return field_.Get() == &field; }
    const std::string& text() const { return text_; }
    // Reads what a device that holds the text has now; ends typing when its keyboard was closed.
    void Poll();

    // The device's side: characters typed at the end, the last one erased, the whole text as the
    // device holds it, and the keyboard's own "done". Each is ignored while nothing is typed into.
    void Type(std::string_view utf8);
    void EraseLast();
    void Replace(std::string_view utf8);
    void Finish() { End(); }

private:
    void Keep(std::string text);
    void ReadDevice();

    Weak<GameObject> field_;
    std::string text_;
    std::size_t maxLength_ = 0;
    Ended ended_;
    Device device_;
};

// The characters of UTF-8 text; a malformed byte counts as one.
std::size_t CountCharacters(std::string_view utf8);
// The text cut to its first `count` characters, never inside one.
std::string FirstCharacters(std::string_view utf8, std::size_t count);

}  // namespace tf
