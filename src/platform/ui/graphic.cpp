#include "platform/ui/graphic.h"

#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"

namespace tf {

Rect Graphic::ScreenRect() const { return ScreenRectOf(gameObject()); }

}  // namespace tf
