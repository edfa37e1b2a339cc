/*
 * Keeps the chosen index, the captions and the open state of a list of entries. OnTap() toggles
 * the list, while Choose() closes it and passes the index to Set(), which updates the captions and
 * notifies listeners.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf {

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) options.push_back(OptionData{text, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Reset without invoking onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The entries may have shrunk since the last call; the index is corrected without notifying.
    value_ = Clamp(value_);
    if (Text* caption = captionText.Get()) caption->text = shownText();
    if (Image* image = captionImage.Get()) {
        image->sprite = options.empty() ? nullptr : options[value_].image;
        // Disabled because an Image without a sprite would draw a plain rectangle.
        image->SetEnabled(image->sprite != nullptr);
    }
}

const std::string& Dropdown::shownText() const {
    static const std::string kNone;
    return options.empty() ? kNone : options[Clamp(value_)].text;
}

void Dropdown::Show() {
    if (!IsInteractable() || options.empty()) return;
    // One list open at a time, as a real list covers the screen until it closes.
    for (Dropdown* other : world().FindObjectsOfType<Dropdown>()) {
        if (other != this) other->Hide();
    }
    expanded_ = true;
}

void Dropdown::Choose(int index) {
    const bool inside = index >= 0 && index < static_cast<int>(options.size());
    // Closed first, so listeners that SetValue() notifies already see the list closed.
    Hide();
    if (inside) SetValue(index);
}

Rect Dropdown::ItemScreenRect(int index) const {
    const Rect own = ScreenRectOf(gameObject());
    const float count = static_cast<float>(options.size());
    // With y 100, height 40 and three entries the list would end at 100 - 120 = -20, so it goes
    // above.
    const bool above = own.y - count * own.height < 0.0f;
    const float step = static_cast<float>(index + 1) * own.height;
    // Entry 0 touches the dropdown either way; above, later entries go upward.
    const float y = above ? own.yMax() + step - own.height : own.y - step;
    return {own.x, y, own.width, own.height};
}

int Dropdown::ItemAt(glm::vec2 screenPoint) const {
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        if (ItemScreenRect(i).Contains(screenPoint)) return i;
    }
    return -1;
}

void Dropdown::OnTap(glm::vec2) {
    if (expanded_) Hide();
    else Show();
}

void Dropdown::Set(int index, bool notify) {
    const int clamped = Clamp(index);
    // Choosing the current entry again notifies nobody.
    if (clamped == value_) return;
    value_ = clamped;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

int Dropdown::Clamp(int index) const {
    // At least 0, so the bounds stay valid with no entries.
    const int last = std::max(0, static_cast<int>(options.size()) - 1);
    return std::clamp(index, 0, last);
}

}  // namespace tf
