/*
 * Finds the widget under a screen point and hands it a tap, a drag or a wheel turn. Each Deliver
 * call updates the canvases first, then searches the root canvases for the top-most graphic and
 * climbs from it through its parents to a component that can act. An expanded dropdown takes taps
 * before that search and stops the wheel, but drags do not ask about it. Nothing is kept here
 * between calls: what lasts is in the widgets and the world's TextEntry.
 */
#include "platform/ui/widget_input.h"

#include <algorithm>
#include <optional>

#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_field.h"
#include "platform/text_entry.h"
#include "platform/world.h"

namespace tf {
namespace {

// A canvas below another one is reached by the walk from its root, so listing it as well would
// visit its graphics twice.
bool IsRootCanvas(const Canvas& canvas) {
    const GameObject* parent = canvas.gameObject().parent();
    return !parent || !FindCanvas(*parent);
}

bool Hits(const Graphic& graphic, const std::optional<Rect>& clip, glm::vec2 point) {
    if (!graphic.isActiveAndEnabled() || !graphic.raycastTarget) return false;
    if (clip && !clip->Contains(point)) return false;
    return graphic.ScreenRect().Contains(point);
}

// Walks in drawing order, so the last graphic hit is the top-most one.
void FindTopGraphic(const GameObject& object, std::optional<Rect> clip, glm::vec2 point, Graphic*& top) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic && Hits(*graphic, clip, point)) top = graphic;
    }
    // The clip narrows only after this object's own graphics were tested, so a mask cuts its
    // descendants and not itself. It is passed by value, so siblings keep their parent's clip.
    if (const auto* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) {
        const Rect own = ScreenRectOf(object);
        clip = clip ? clip->Intersect(own) : own;
    }
    for (const auto& child : object.children()) FindTopGraphic(*child, clip, point, top);
}

// The nearest component of type T at or above the object, up to its canvas.
template <class T>
T* FindAbove(GameObject& object) {
    for (GameObject* at = &object; at; at = at->parent()) {
        for (const auto& component : at->components()) {
            auto* found = dynamic_cast<T*>(component.get());
            // A disabled component does not end the climb; an enabled one further up can still be
            // found.
            if (found && found->isActiveAndEnabled()) return found;
        }
        if (at->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

Dropdown* ExpandedDropdown(World& world) {
    for (Dropdown* dropdown : world.FindObjectsOfType<Dropdown>()) {
        if (dropdown->IsExpanded()) return dropdown;
    }
    return nullptr;
}

// Drags go to the nearest slider or scroll view above the graphic under the finger.
bool DragThrough(GameObject& object, glm::vec2 screenPoint, glm::vec2 screenDelta) {
    for (GameObject* at = &object; at; at = at->parent()) {
        if (auto* slider = at->GetComponent<Slider>(); slider && slider->isActiveAndEnabled()) {
            // A slider that is not interactable still ends the climb, so a scroll view around it
            // stays put.
            if (slider->IsInteractable()) slider->SetValueFromScreenPoint(screenPoint + screenDelta);
            return true;
        }
        if (auto* scroll = at->GetComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled()) {
            scroll->OnDrag(screenDelta);
            return true;
        }
        if (at->GetComponent<Canvas>()) break;
    }
    return false;
}

// A tap anywhere but on the field being typed into puts the keyboard away.
void LetTypingGo(World& world, Graphic* hit) {
    TextEntry& entry = world.service<TextEntry>();
    if (!entry.IsTyping()) return;
    // A tap on no graphic leaves the field null, which ends the typing too.
    const TextField* field = hit ? FindAbove<TextField>(hit->gameObject()) : nullptr;
    if (!field || !entry.IsTypingInto(field->gameObject())) entry.End();
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder(World& world) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
        if (canvas->isActiveAndEnabled() && IsRootCanvas(*canvas)) canvases.push_back(canvas);
    }
    // The sort must be stable: canvases of equal order keep the order in which they were found,
    // and with it which one lies on top.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

Graphic* FindGraphicAt(World& world, glm::vec2 screenPoint) {
    Graphic* top = nullptr;
    for (const Canvas* canvas : CanvasesInDrawOrder(world)) {
        // The same `top` goes through all the canvases, so a hit in a later one replaces an
        // earlier hit: with orders 0 and 5 both under the point, 5 wins.
        FindTopGraphic(canvas->gameObject(), std::nullopt, screenPoint, top);
    }
    return top;
}

bool DeliverTapToWidgets(World& world, glm::vec2 screenPoint) {
    Canvas::ForceUpdateCanvases(world);
    // While a list is open it takes the tap wherever it lands. Returning here also means that
    // widgets beneath get nothing and typing goes on.
    if (Dropdown* open = ExpandedDropdown(world)) {
        const int item = open->ItemAt(screenPoint);
        if (item >= 0) open->Choose(item);
        else open->Hide();
        return true;
    }
    Graphic* hit = FindGraphicAt(world, screenPoint);
    LetTypingGo(world, hit);
    if (!hit) return false;
    if (Selectable* widget = FindAbove<Selectable>(hit->gameObject())) widget->OnTap(screenPoint);
    return true;
}

bool DeliverDragToWidgets(World& world, glm::vec2 screenPoint, glm::vec2 screenDelta) {
    Canvas::ForceUpdateCanvases(world);
    Graphic* hit = FindGraphicAt(world, screenPoint);
    if (!hit) return false;
    // The result is dropped on purpose of the return value: a graphic with nothing to drag still
    // keeps the drag from the scene.
    DragThrough(hit->gameObject(), screenPoint, screenDelta);
    return true;
}

bool DeliverWheelToWidgets(World& world, glm::vec2 screenPoint, glm::vec2 screenDelta) {
    Canvas::ForceUpdateCanvases(world);
    if (ExpandedDropdown(world)) return false;
    Graphic* hit = FindGraphicAt(world, screenPoint);
    // Unlike DragThrough, this climb passes sliders by, so a wheel turned over a slider inside a
    // scroll view scrolls the view.
    ScrollRect* scroll = hit ? FindAbove<ScrollRect>(hit->gameObject()) : nullptr;
    if (!scroll) return false;
    scroll->OnDrag(screenDelta);
    return true;
}

}  // namespace tf
