#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_size.h"
#include "platform/ui/scroll_rect.h"
#include "platform/world.h"

namespace tf {
namespace {

// Parents first: a group arranges its children before they arrange theirs. Each object is placed
// once, inside its parent's placement handed down, instead of walking up to the canvas for every
// widget; only descendants change while a subtree is laid out, so what is handed down holds.
void LayoutPass(GameObject& object, const RectPlacement& parent) {
    if (!object.activeInHierarchy()) return;
    auto* rect = object.GetComponent<RectTransform>();
    const auto* canvas = object.GetComponent<Canvas>();
    if (rect && !canvas) rect->SyncTransformIn(parent);  // a canvas places itself
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->enabled()) group->SetLayout();
    if (!object.children().empty()) {
        const RectPlacement placement = PlacementUnder(object, canvas, rect, parent);
        for (const auto& child : object.children()) LayoutPass(*child, placement);
    }
    if (auto* scroll = object.GetComponent<ScrollRect>(); scroll && scroll->enabled()) scroll->ClampContent();
}

}  // namespace

void Canvas::LateUpdate() { UpdateLayout(); }

float Canvas::scale() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    const glm::vec2 screen = screenSize();
    // Guards the divisions and logarithms below, and keeps the scale that size() divides by from
    // being zero.
    if (screen.x <= 0.0f || screen.y <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms lets opposite ratios cancel: twice the reference width and half its
    // height at match 0.5 give 2^(1 - 2 * 0.5) = 1.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

glm::vec2 Canvas::size() const { return screenSize() / scale(); }

void Canvas::UpdateLayout() {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    const glm::vec2 pivot = rect ? rect->pivot() : glm::vec2(0.5f);
    const glm::vec2 screen = screenSize();
    const float pixels = scale();
    transform().localPosition = glm::vec3(pivot * screen, 0.0f);
    transform().localScale = glm::vec3(pixels, pixels, 1.0f);
    LayoutPass(gameObject(), RectPlacement{});
}

void Canvas::ForceUpdateCanvases(World& world) {
    for (Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
        if (canvas->isActiveAndEnabled()) canvas->UpdateLayout();
    }
}

// The raw size: a window with no area yet lays the canvas out as empty rather than as one pixel.
glm::vec2 Canvas::screenSize() const {
    const ScreenSize& screen = world().service<ScreenSize>();
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

}  // namespace tf
