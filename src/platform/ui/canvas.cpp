#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/game_object.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_size.h"
#include "platform/ui/scroll_rect.h"
#include "platform/world.h"

namespace tf {
namespace {

// What the layout pass uses of an object, found in one look over its components: the first of
// each kind, as GetComponent finds it. Only a component of none of the final kinds can be a group.
struct LayoutParts {
    RectTransform* rect = nullptr;
    const Canvas* canvas = nullptr;
    LayoutGroup* group = nullptr;
    ScrollRect* scroll = nullptr;

    explicit LayoutParts(const GameObject& object) {
        for (const auto& component : object.components()) {
            Component* part = component.get();
            const std::type_info& type = typeid(*part);
            if (type == typeid(RectTransform)) {
                if (!rect) rect = static_cast<RectTransform*>(part);
            } else if (type == typeid(Canvas)) {
                if (!canvas) canvas = static_cast<const Canvas*>(part);
            } else if (type == typeid(ScrollRect)) {
                if (!scroll) scroll = static_cast<ScrollRect*>(part);
            } else if (!group) {
                group = dynamic_cast<LayoutGroup*>(part);
            }
        }
    }
};

// Parents first: a group arranges its children before they arrange theirs. Each object is placed
// once, inside its parent's placement handed down, instead of walking up to the canvas for every
// widget; only descendants change while a subtree is laid out, so what is handed down holds.
void LayoutPass(GameObject& object, const RectPlacement& parent) {
    if (!object.activeInHierarchy()) return;
    const LayoutParts parts(object);
    if (parts.rect && !parts.canvas) parts.rect->SyncTransformIn(parent);  // a canvas places itself
    if (parts.group && parts.group->enabled()) parts.group->SetLayout();
    if (!object.children().empty()) {
        const RectPlacement placement = PlacementUnder(object, parts.canvas, parts.rect, parent);
        for (const auto& child : object.children()) LayoutPass(*child, placement);
    }
    if (parts.scroll && parts.scroll->enabled()) parts.scroll->ClampContent();
}

}  // namespace

void Canvas::LateUpdate() { UpdateLayout(); }

float Canvas::scale() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    const glm::vec2 screen = screenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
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
