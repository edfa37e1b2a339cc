#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object.h"

namespace tf {

class GameObject;

// Marks a group whose widgets Tab reaches in the order of its children, where their places would
// read otherwise (rows set out in columns); the group as a whole takes its place in the screen's
// reading order by its upper-left corner.
class TabInChildOrder final : public Component {};

// Play with a keyboard. Escape taps the back button of the screen shown last (the shown,
// interactable object tagged "BackButton" that appeared most recently). During a match the
// arrows move a highlight to the nearest card in their direction on the screen, and Space or
// Return taps the highlighted card as a finger's tap on it would. Using the pointer hides the
// highlight; the next arrow brings it back where it was.
// On the menus the same keys work the widgets a finger can reach: Tab and Shift+Tab step through
// them in reading order (see TabInChildOrder), the arrows move to the nearest one in their direction (Left and Right
// move a focused slider, Up and Down the entry of an open list), and Space or Return taps the
// focused one. The focus is published for the painter to ring.
class KeyboardNavigation : public Component {
public:
    static constexpr const char* kBackButtonTag = "BackButton";

    // The cards the highlight may rest on now; empty outside a match (set by the scene).
    std::function<std::vector<GameObject*>()> cards;
    GameObject* highlight = nullptr;  // editor: the frame drawn under the highlighted card
    glm::vec3 highlightOffset{0.0f, -0.004f, 0.0f};  // world units from the card's centre
    float highlightPadding = 0.006f;  // world units the frame shows around a card's collider

    void Update() override;

    // The highlighted card while the highlight shows, else null.
    GameObject* highlighted() const { return shown_ ? current_.Get() : nullptr; }

    // What Escape does, for another Back (the browser's): taps the back button of the screen
    // shown last; false when no screen has one to tap (the main menu).
    bool PressBack();
    bool CanGoBack() const;

private:
    void TrackBackButtons();
    GameObject* LatestBackButton() const;
    void Navigate(const std::vector<GameObject*>& targets);
    void NavigateWidgets();
    // The first key shows the focus where it was (or on the first widget); later keys act.
    void ActOnWidgets(const std::vector<GameObject*>& widgets);
    // Shown, interactable widgets whose middle a tap would reach, or would once their list
    // scrolled to them, in reading order.
    std::vector<GameObject*> ReachableWidgets() const;
    // Shown, interactable, on the screen, and the top of what lies under its middle (canvases laid
    // out); with `scrolling`, an entry scrolled out of its list's view counts as that view.
    bool IsReachable(const GameObject& widget, bool scrolling = false) const;
    bool TakesTapAt(const GameObject& object, glm::vec2 screenPoint) const;
    // A focused entry of a list scrolls wholly into the list's view.
    void BringIntoView(GameObject& widget);
    void PressWidget(GameObject& widget);
    // Left and Right move a focused slider, Up and Down an open list; true when one took the key.
    bool AdjustWidget(GameObject& widget, glm::vec2 direction);
    // A card that left takes the highlight to the card nearest its place.
    void KeepOnBoard(const std::vector<GameObject*>& targets);
    GameObject* NearestInDirection(const std::vector<GameObject*>& targets, const GameObject& from,
                                   glm::vec2 direction) const;
    GameObject* Nearest(const std::vector<GameObject*>& targets, glm::vec2 point) const;
    GameObject* TopLeft(const std::vector<GameObject*>& targets) const;
    glm::vec2 ScreenPointOf(const GameObject& object) const;
    void PlaceHighlight();

    std::vector<Weak<GameObject>> backButtons_;  // the shown ones, in the order they appeared
    Weak<GameObject> current_;
    glm::vec2 currentPoint_{0.0f};  // screen pixels of the highlighted card, kept after it leaves
    bool shown_ = false;
    Weak<GameObject> focused_;  // the widget with the keyboard's focus on the menus
    bool focusShown_ = false;
};

}  // namespace tf
