/*
 * Stores and restores rect poses, and applies the one for the screen's shape only when that shape
 * differs from the last one applied.
 */
#include "platform/ui/shape_layout.h"

#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_size.h"
#include "platform/world.h"

namespace tf {

RectPose RectPose::Of(const RectTransform& rect) {
    return {rect.anchorMin(), rect.anchorMax(), rect.pivot(), rect.anchoredPosition(), rect.sizeDelta()};
}

void RectPose::ApplyTo(RectTransform& rect) const {
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(anchoredPosition);
}

bool ShapeLayout::IsWide(World& world) {
    // A square screen counts as tall.
    const glm::vec2 screen = world.service<ScreenSize>().size();
    return screen.x > screen.y;
}

void ShapeLayout::Apply() {
    const bool isWide = IsWide(world());
    // An empty optional equals neither true nor false, so the first call goes through.
    if (appliedWide_ == isWide) return;
    // Recorded before the callback, so an Apply call made inside onShape returns at once.
    appliedWide_ = isWide;
    if (RectTransform* rect = gameObject().GetComponent<RectTransform>()) {
        if (const std::optional<RectPose>& pose = isWide ? wide : tall) pose->ApplyTo(*rect);
    }
    if (onShape) onShape(isWide);
}

void ShapeLayout::Relayout() {
    appliedWide_.reset();
    Apply();
}

}  // namespace tf
