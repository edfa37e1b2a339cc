#pragma once

#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"
#include "platform/ui/event.h"
#include "platform/ui/rect.h"
#include "platform/ui/selectable.h"

namespace tf {

class Image;
class Text;

// A choice among text entries. A tap opens the list of entries; while it is open the next tap
// chooses the entry under it, or closes the list when it lands elsewhere. The list hangs below
// the dropdown, one entry the dropdown's height each, or above it when it would leave the screen.
class Dropdown final : public Selectable {
public:
    struct OptionData {
        std::string text;
        const Sprite* image = nullptr;
    };

    void OnDisable() override { Hide(); }
    // A tap aimed at the object itself (a script naming the dropdown) opens or closes it.
    void OnPointerClick() override { OnTap({}); }

    // Call RefreshShownValue after editing the entries directly.
    std::vector<OptionData> options;
    // Where the chosen entry is shown; either may be empty.
    Weak<Text> captionText;
    Weak<Image> captionImage;
    Event<int> onValueChanged;

    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    // Always an index of `options`, or 0 when there are none.
    int value() const { return value_; }
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }
    // Shows the chosen entry in the caption.
    void RefreshShownValue();
    // The chosen entry's text, or "" when there are no entries.
    const std::string& shownText() const;

    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide() { expanded_ = false; }
    // Picks entry `index` as a tap on it would, and closes the list; an index outside is ignored.
    void Choose(int index);
    // Where entry `index` of the open list lies on the screen.
    Rect ItemScreenRect(int index) const;
    // The entry under a point of the open list, or -1.
    int ItemAt(glm::vec2 screenPoint) const;

    void OnTap(glm::vec2 screenPoint) override;

private:
    void Set(int index, bool notify);
    int Clamp(int index) const;

    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace tf
