/*
 * Scrolls by moving the content's RectTransform; the scroll position is not stored but derived
 * from the content and viewport rects each time. Both are compared in canvas units, axis by axis.
 * A drag moves the content freely first and is then pulled back into range.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace tf {
namespace {

// The position shown when the content fits: its left end, its top end.
constexpr float kRestingPosition[2] = {0.0f, 1.0f};

}  // namespace

glm::vec2 ScrollRect::normalizedPosition() const { return {AxisPosition(0), AxisPosition(1)}; }

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    SetAxis(0, position.x);
    SetAxis(1, position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) { SetAxis(0, position); }
void ScrollRect::SetVerticalNormalizedPosition(float position) { SetAxis(1, position); }

void ScrollRect::OnDrag(glm::vec2 screenDelta) {
    RectTransform* moving = content.Get();
    if (!moving) return;
    // Screen pixels become canvas units, which MoveInCanvas expects.
    const Canvas* canvas = FindCanvas(gameObject());
    glm::vec2 delta = screenDelta / (canvas ? canvas->scale() : 1.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(axis)) delta[axis] = 0.0f;
    }
    moving->MoveInCanvas(delta);
    ClampContent();
}

// AxisPosition may report a value past the ends, such as 1.2 after a long drag; SetAxis limits it
// to 1 and moves the content back.
void ScrollRect::ClampContent() {
    for (int axis = 0; axis < 2; ++axis) {
        if (Scrolls(axis)) SetAxis(axis, AxisPosition(axis));
    }
}

float ScrollRect::AxisPosition(int axis) const {
    const RectTransform* moving = content.Get();
    if (!moving) return kRestingPosition[axis];
    const Rect view = viewport ? viewport->WorldRect() : ResolvePlacement(gameObject()).WorldRect();
    const Rect shown = moving->WorldRect();
    const float hidden = shown.size()[axis] - view.size()[axis];
    if (hidden <= 0.0f) return kRestingPosition[axis];
    // A 300 high content with its bottom 150 below that of a 100 high view gives 150 / 200 = 0.75.
    return (view.min()[axis] - shown.min()[axis]) / hidden;
}

// Position p puts the content's lower (left) edge p * hidden below (left of) the viewport's.
void ScrollRect::SetAxis(int axis, float position) {
    RectTransform* moving = content.Get();
    // Only NaN differs from itself; std::clamp would let it through into the content's position.
    if (!moving || position != position) return;
    const Rect view = viewport ? viewport->WorldRect() : ResolvePlacement(gameObject()).WorldRect();
    const Rect shown = moving->WorldRect();
    const float hidden = shown.size()[axis] - view.size()[axis];
    const float clamped = hidden > 0.0f ? std::clamp(position, 0.0f, 1.0f) : kRestingPosition[axis];
    glm::vec2 delta(0.0f);
    // For fitting content hidden is negative: 60 high in a view from 0 to 100 gives -40, so the
    // bottom goes to 40 and the tops meet.
    delta[axis] = view.min()[axis] - clamped * hidden - shown.min()[axis];
    if (delta[axis] != 0.0f) moving->MoveInCanvas(delta);
}

}  // namespace tf
