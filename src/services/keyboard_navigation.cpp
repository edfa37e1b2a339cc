/*
 * Turns key presses into taps and moves, once per frame from Update. The callback `cards` picks
 * the mode: a non-empty list puts the arrows to work on the highlight over those cards, an empty
 * one on the focus over the menu widgets. Each mode keeps its own weak target and shown flag, and
 * Update clears the flag of the mode not in use. Presses mostly go out as queued taps, so a key
 * acts through the same input as a finger. Positions are compared in screen pixels with y up, and
 * widget rects are read once the canvases are laid out.
 */
#include "services/keyboard_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/widget_focus.h"
#include "platform/ui/widget_input.h"
#include "platform/world.h"

namespace tf {
namespace {

// Screen pixels a card must lie ahead of the highlight to count as being in the arrow's direction.
constexpr float kAhead = 1.0f;
// How much a sideways step costs against a step ahead, so the arrows keep to rows and columns.
constexpr float kSidewaysCost = 2.0f;

// Null counts as absent, so an empty weak reference can be passed in without a check of its own.
bool Contains(const std::vector<GameObject*>& objects, const GameObject* object) {
    return object && std::find(objects.begin(), objects.end(), object) != objects.end();
}

// Gives one unit step per frame, or zero for no arrow. With two arrows pressed in the same frame
// the first one tested wins, so the result is never diagonal; NearestInDirection and AdjustWidget
// rely on that.
glm::vec2 ArrowDirection(const Input& input) {
    if (input.GetKeyDown(Key::Left)) return {-1.0f, 0.0f};
    if (input.GetKeyDown(Key::Right)) return {1.0f, 0.0f};
    if (input.GetKeyDown(Key::Up)) return {0.0f, 1.0f};
    if (input.GetKeyDown(Key::Down)) return {0.0f, -1.0f};
    return {0.0f, 0.0f};
}

// The shown scroll view whose content holds the object, if any.
ScrollRect* ScrollViewAbove(const GameObject& object) {
    // The climb starts at the parent, so an object carrying a ScrollRect is not taken as lying
    // inside itself; of nested views the innermost enabled one is found.
    for (GameObject* up = object.parent(); up; up = up->parent()) {
        if (auto* scroll = up->GetComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled()) return scroll;
    }
    return nullptr;
}

GameObject& ViewOf(ScrollRect& scroll) {
    return scroll.viewport ? scroll.viewport->gameObject() : scroll.gameObject();
}

glm::vec2 Middle(const GameObject& widget) {
    return ScreenRectOf(widget).center();
}

// Reading order on the screen: higher rows first, then left to right.
bool ReadsBefore(glm::vec2 a, glm::vec2 b) {
    // Heights within one pixel count as the same row, so rounding in the layout does not decide
    // the order: at y 500.4 and 500.0 the smaller x comes first.
    if (std::abs(a.y - b.y) > kAhead) return a.y > b.y;
    return a.x < b.x;
}

// Where a widget comes in the Tab order: by the place of its group (or its own middle), then, within
// a group, by the group's child that holds it, then by its own middle.
struct TabPlace {
    glm::vec2 place{0.0f};
    // Null when no enabled TabInChildOrder lies above the widget; `child` then has no meaning.
    const GameObject* group = nullptr;
    std::size_t child = 0;
    glm::vec2 middle{0.0f};
};

// Climbs until the parent carries an enabled marker, so the innermost group wins and `child` is
// that group's direct child on the path, however deep the widget sits below it. With y up, the
// group's upper-left corner is its smallest x and largest y.
TabPlace TabPlaceOf(const GameObject& widget) {
    TabPlace at{Middle(widget), nullptr, 0, Middle(widget)};
    for (const GameObject* child = &widget; child->parent(); child = child->parent()) {
        const GameObject& group = *child->parent();
        const TabInChildOrder* marker = group.GetComponent<TabInChildOrder>();
        if (!marker || !marker->enabled()) continue;
        const Rect rect = ScreenRectOf(group);
        return {{rect.min().x, rect.max().y}, &group, child->GetSiblingIndex(), at.middle};
    }
    return at;
}

// Two widgets without a group both hold null, hence the extra test: they must be compared by
// place, not by child index. Widgets of one group skip the place, which they share. So with
// columns as children 0 and 1, all of child 0 comes before child 1 even where child 1 has a higher
// widget.
bool TabsBefore(const TabPlace& a, const TabPlace& b) {
    if (a.group != b.group || !a.group) {
        if (ReadsBefore(a.place, b.place)) return true;
        if (ReadsBefore(b.place, a.place)) return false;
    } else if (a.child != b.child) {
        return a.child < b.child;
    }
    return ReadsBefore(a.middle, b.middle);
}

}  // namespace

void KeyboardNavigation::Update() {
    // Refreshed before Escape is read, so a button that appeared since the last frame can already
    // be pressed.
    TrackBackButtons();
    Input& input = world().input();
    if (input.GetKeyDown(Key::Escape)) PressBack();
    if (input.pointerHeld()) shown_ = false;
    const std::vector<GameObject*> targets = cards ? cards() : std::vector<GameObject*>{};
    if (targets.empty()) {
        shown_ = false;
        // Forgetting the card makes the next set of cards start from its top left.
        current_.Reset();
        NavigateWidgets();
    } else {
        focusShown_ = false;
        world().service<WidgetFocus>().focused.Reset();
        // Must precede Navigate, which takes a set `current_` to be one of the targets.
        KeepOnBoard(targets);
        Navigate(targets);
    }
    PlaceHighlight();
}

// Forgets the buttons hidden since the last frame and appends the newly shown ones.
void KeyboardNavigation::TrackBackButtons() {
    // A hidden button loses its place, so when shown again it is appended as the newest.
    std::erase_if(backButtons_, [](const Weak<GameObject>& button) {
        return !button || !button->activeInHierarchy() || button->IsBeingDestroyed();
    });
    for (GameObject* button : world().FindGameObjectsWithTag(kBackButtonTag)) {
        const bool known = std::any_of(backButtons_.begin(), backButtons_.end(),
                                       [button](const Weak<GameObject>& seen) { return seen == button; });
        if (!known) backButtons_.emplace_back(button);
    }
}

// Searches from the newest back. A button that cannot be interacted with is passed over but keeps
// its place in the list, and an older one answers meanwhile. The shown state is tested again
// because PressBack and CanGoBack can be called after a button was hidden but before the next
// Update drops it.
GameObject* KeyboardNavigation::LatestBackButton() const {
    for (auto it = backButtons_.rbegin(); it != backButtons_.rend(); ++it) {
        GameObject* button = it->Get();
        const Selectable* widget = button ? button->GetComponent<Selectable>() : nullptr;
        if (!button || !button->activeInHierarchy() || button->IsBeingDestroyed() ||
            (widget && !widget->IsInteractable()))
            continue;
        return button;
    }
    return nullptr;
}

bool KeyboardNavigation::CanGoBack() const { return LatestBackButton() != nullptr; }

// True means that a tap was queued, not that the screen has already changed.
bool KeyboardNavigation::PressBack() {
    GameObject* button = LatestBackButton();
    if (!button) return false;
    world().input().QueueTap(*button);
    return true;
}

// The first arrow or Space shows the highlight where it was (or top left); later arrows move it.
void KeyboardNavigation::Navigate(const std::vector<GameObject*>& targets) {
    Input& input = world().input();
    const glm::vec2 direction = ArrowDirection(input);
    const bool press = input.GetKeyDown(Key::Space) || input.GetKeyDown(Key::Return);
    if (direction == glm::vec2(0.0f) && !press) return;
    // The key that reveals the highlight does nothing else, so Space cannot tap a card the player
    // has not yet seen marked.
    if (!shown_ || !current_) {
        shown_ = true;
        if (!current_) current_ = TopLeft(targets);
        return;
    }
    if (press) {
        input.QueueTap(*current_);
        return;
    }
    // With no card that way the highlight stays where it is.
    if (GameObject* next = NearestInDirection(targets, *current_, direction)) current_ = next;
}

void KeyboardNavigation::NavigateWidgets() {
    Input& input = world().input();
    if (input.pointerHeld()) focusShown_ = false;
    const bool acts = input.GetKeyDown(Key::Tab) || input.GetKeyDown(Key::Space) ||
                      input.GetKeyDown(Key::Return) || ArrowDirection(input) != glm::vec2(0.0f);
    if (acts) {
        const std::vector<GameObject*> widgets = ReachableWidgets();
        // A widget that went away or got covered loses the focus before the key acts, so
        // ActOnWidgets finds the focused one in the list or starts again from the first.
        if (!Contains(widgets, focused_.Get())) focused_.Reset();
        if (!widgets.empty()) ActOnWidgets(widgets);
        if (focused_) BringIntoView(*focused_);
    } else if (focusShown_ && focused_) {
        // Between keys only the focused widget is looked at: a frame need not walk every widget.
        Canvas::ForceUpdateCanvases(world());
        // Asked without `scrolling`, so an entry whose middle has been scrolled out of its list
        // loses the focus here.
        if (!IsReachable(*focused_)) focused_.Reset();
    }
    world().service<WidgetFocus>().focused = focusShown_ ? focused_.Get() : nullptr;
}

void KeyboardNavigation::ActOnWidgets(const std::vector<GameObject*>& widgets) {
    Input& input = world().input();
    if (!focusShown_ || !focused_) {
        focusShown_ = true;
        if (!focused_) focused_ = widgets.front();
        return;
    }
    GameObject& current = *focused_;
    const glm::vec2 direction = ArrowDirection(input);
    if (input.GetKeyDown(Key::Space) || input.GetKeyDown(Key::Return)) {
        PressWidget(current);
    } else if (input.GetKeyDown(Key::Tab)) {
        const bool back = input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift);
        const auto at = std::find(widgets.begin(), widgets.end(), &current) - widgets.begin();
        const auto count = static_cast<std::ptrdiff_t>(widgets.size());
        // Adding count - 1 steps back without a negative remainder: of 5 widgets, Shift+Tab at 0
        // gives (0 + 4) % 5 = 4, and Tab at 4 gives (4 + 1) % 5 = 0.
        focused_ = widgets[static_cast<std::size_t>((at + (back ? count - 1 : 1)) % count)];
    } else if (!AdjustWidget(current, direction)) {
        if (GameObject* next = NearestInDirection(widgets, current, direction)) focused_ = next;
    }
}

std::vector<GameObject*> KeyboardNavigation::ReachableWidgets() const {
    // Places and reachability are read from rects, which must match the current layout.
    Canvas::ForceUpdateCanvases(world());
    std::vector<std::pair<TabPlace, GameObject*>> places;
    for (Selectable* widget : world().FindObjectsOfType<Selectable>()) {
        GameObject& object = widget->gameObject();
        if (IsReachable(object, true)) places.emplace_back(TabPlaceOf(object), &object);
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const auto& a, const auto& b) { return TabsBefore(a.first, b.first); });
    std::vector<GameObject*> widgets;
    for (const auto& [place, object] : places) widgets.push_back(object);
    return widgets;
}

bool KeyboardNavigation::IsReachable(const GameObject& object, bool scrolling) const {
    const Selectable* widget = object.GetComponent<Selectable>();
    if (!widget || !widget->IsInteractable() || !object.activeInHierarchy() || object.IsBeingDestroyed()) return false;
    // A folded option is flattened to a line: no finger can find it, so no focus either.
    const Rect rect = ScreenRectOf(object);
    if (rect.width <= 0.0f || rect.height <= 0.0f) return false;
    // An entry scrolled out of its list is as reachable as the list, which scrolls to it when focused.
    if (ScrollRect* scroll = scrolling ? ScrollViewAbove(object) : nullptr) {
        const GameObject& view = ViewOf(*scroll);
        // The entry's own middle lies outside the view, so the view is tested at its middle
        // instead: a dialog covering that point makes the hidden entries unreachable too.
        if (!ScreenRectOf(view).Contains(rect.center())) return TakesTapAt(view, Middle(view));
    }
    return TakesTapAt(object, rect.center());
}

// On the screen, and neither under a dialog nor scrolled out of its view.
bool KeyboardNavigation::TakesTapAt(const GameObject& object, glm::vec2 point) const {
    const glm::vec2 screen = world().service<Screen>().size();
    if (point.x < 0.0f || point.y < 0.0f || point.x > screen.x || point.y > screen.y) return false;
    const Graphic* top = FindGraphicAt(world(), point);
    // The topmost graphic may belong to a child, such as a button's label, so descendants count as
    // the object.
    return top && top->gameObject().IsDescendantOf(object);
}

void KeyboardNavigation::BringIntoView(GameObject& widget) {
    ScrollRect* scroll = ScrollViewAbove(widget);
    if (!scroll) return;
    const Rect view = ScreenRectOf(ViewOf(*scroll));
    const Rect rect = ScreenRectOf(widget);
    glm::vec2 delta(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        // Moves by the least that brings the edge inside: for a view from 100 to 500, an entry
        // from 480 to 530 gives -30 and one from 60 to 110 gives +40. An entry larger than the
        // view can cross both edges; the second test then wins and its lower or left edge is
        // aligned.
        if (rect.max()[axis] > view.max()[axis]) delta[axis] = view.max()[axis] - rect.max()[axis];
        if (rect.min()[axis] < view.min()[axis]) delta[axis] = view.min()[axis] - rect.min()[axis];
    }
    if (delta == glm::vec2(0.0f)) return;
    scroll->OnDrag(delta);
    // The scroll moved the content, so the rects are laid out again for whatever reads them next.
    Canvas::ForceUpdateCanvases(world());
}

// A slider is worked with the arrows; everything else takes a tap in its middle, as from a finger.
void KeyboardNavigation::PressWidget(GameObject& widget) {
    if (widget.GetComponent<Slider>()) return;
    // On an open list the key closes it and keeps the entry the arrows chose.
    if (auto* list = widget.GetComponent<Dropdown>(); list && list->IsExpanded()) {
        list->Hide();
        return;
    }
    world().input().QueueTap(Middle(widget));
}

bool KeyboardNavigation::AdjustWidget(GameObject& widget, glm::vec2 direction) {
    if (auto* slider = widget.GetComponent<Slider>(); slider && direction.y == 0.0f && direction.x != 0.0f) {
        // A slider from 0 to 1 moves by 0.1 per key press, one of whole numbers by 1. On a
        // right-to-left slider the Right arrow lowers the value, so the handle follows the arrow.
        const float step = slider->wholeNumbers() ? 1.0f : (slider->maxValue() - slider->minValue()) / 10.0f;
        const bool reversed = slider->direction == Slider::Direction::RightToLeft;
        slider->SetValue(slider->value() + (reversed ? -direction.x : direction.x) * step);
        return true;
    }
    if (auto* list = widget.GetComponent<Dropdown>(); list && list->IsExpanded() && direction.y != 0.0f) {
        // Down has y = -1 and goes to the next index, as entries count from the top.
        list->SetValue(list->value() + (direction.y < 0.0f ? 1 : -1));
        return true;
    }
    return false;
}

void KeyboardNavigation::KeepOnBoard(const std::vector<GameObject*>& targets) {
    if (Contains(targets, current_.Get())) {
        // Noted each frame while the card is a target, since its place can no longer be asked for
        // once it is gone.
        currentPoint_ = ScreenPointOf(*current_);
        return;
    }
    if (!current_ && !shown_) return;
    current_ = Nearest(targets, currentPoint_);
}

// Cost is the distance ahead plus twice the distance sideways. For Right, a card at offset (100,
// 0) costs 100 and one at (60, 30) costs 60 + 2 * 30 = 120, so the one in the same row wins though
// it is farther away. Cards less than a pixel ahead are left out; null means none qualifies.
GameObject* KeyboardNavigation::NearestInDirection(const std::vector<GameObject*>& targets, const GameObject& from,
                                                   glm::vec2 direction) const {
    GameObject* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    const glm::vec2 origin = ScreenPointOf(from);
    for (GameObject* target : targets) {
        const glm::vec2 offset = ScreenPointOf(*target) - origin;
        const float ahead = glm::dot(offset, direction);
        if (target == &from || ahead < kAhead) continue;
        const float sideways = std::abs(offset.x * direction.y - offset.y * direction.x);
        if (const float cost = ahead + kSidewaysCost * sideways; cost < bestCost) {
            best = target;
            bestCost = cost;
        }
    }
    return best;
}

GameObject* KeyboardNavigation::Nearest(const std::vector<GameObject*>& targets, glm::vec2 point) const {
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (GameObject* target : targets) {
        if (const float distance = glm::distance(ScreenPointOf(*target), point); distance < bestDistance) {
            best = target;
            bestDistance = distance;
        }
    }
    return best;
}

// Reading order: the highest row on the screen, then its leftmost card.
GameObject* KeyboardNavigation::TopLeft(const std::vector<GameObject*>& targets) const {
    // The result is dereferenced, so the list must not be empty; Update calls Navigate only with
    // targets.
    return *std::min_element(targets.begin(), targets.end(), [this](const GameObject* a, const GameObject* b) {
        return ReadsBefore(ScreenPointOf(*a), ScreenPointOf(*b));
    });
}

// Puts interface objects and objects of the 3D scene on one scale, so the same search serves
// widgets and cards.
glm::vec2 KeyboardNavigation::ScreenPointOf(const GameObject& object) const {
    if (object.GetComponent<RectTransform>()) return Middle(object);
    const glm::vec3 position = object.transform().position();
    if (const Camera* camera = Camera::main(world())) return glm::vec2(camera->WorldToScreenPoint(position));
    return {position.x, position.z};  // no camera: the board seen from above
}

void KeyboardNavigation::PlaceHighlight() {
    if (!highlight) return;
    GameObject* card = highlighted();
    if (card) {
        highlight->transform().SetPosition(card->transform().position() + highlightOffset);
        SpriteRenderer* frame = highlight->GetComponent<SpriteRenderer>();
        if (const BoxCollider* box = card->GetComponent<BoxCollider>(); frame && box) {
            const glm::vec3 scale = card->transform().localScale;
            // The frame spans the collider's x and z sides, scaled by the card's own local scale,
            // with the padding on both sides: a side of 0.06 at scale 2 with padding 0.006 gives
            // 0.12 + 0.012 = 0.132.
            frame->size = glm::vec2(box->size.x * scale.x, box->size.z * scale.z) + 2.0f * highlightPadding;
        }
    }
    if (highlight->activeSelf() != (card != nullptr)) highlight->SetActive(card != nullptr);
}

}  // namespace tf
