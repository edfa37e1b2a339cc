/*
 * Reports a graphic's screen rect and writes alpha into its colour, unless an enabled CanvasGroup
 * on the object handles the fade.
 */
#include "platform/ui/graphic.h"

#include "platform/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace tf {

Rect Graphic::ScreenRect() const { return ScreenRectOf(gameObject()); }

void Graphic::SetAlpha(float alpha) {
    if (const auto* group = gameObject().GetComponent<CanvasGroup>(); group && group->enabled()) return;
    color.a = alpha;
}

}  // namespace tf
