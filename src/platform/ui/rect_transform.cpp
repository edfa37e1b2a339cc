/*
 * Finds where a widget lies by climbing its parents to the nearest canvas, then composing size,
 * pivot and scale on the way back down. No placement is cached, so each query repeats the climb.
 * The setters share one order: settle, change the field, write the Transform. Settling first
 * measures a position written directly to the Transform against the old anchors and pivot; without
 * it the final write would discard that position.
 */
#include "platform/ui/rect_transform.h"

#include "platform/game_object.h"
#include "platform/ui/canvas.h"

namespace tf {
namespace {

// Zero scales give zero, so a collapsed parent cannot turn a move into infinities.
glm::vec2 DivideByScale(glm::vec2 value, glm::vec2 scale) {
    return {scale.x != 0.0f ? value.x / scale.x : 0.0f, scale.y != 0.0f ? value.y / scale.y : 0.0f};
}

glm::vec2 PivotOf(const GameObject& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    return rect ? rect->pivot() : glm::vec2(0.5f);
}

// The pivot is offset so that the canvas's lower-left corner lands on the origin: at 800 by 600
// with a centred pivot, the rect starts at (-400, -300) and the pivot sits at (400, 300).
RectPlacement CanvasPlacement(const Canvas& canvas, glm::vec2 pivot) {
    const glm::vec2 size = canvas.size();
    return {Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}, pivot * size, glm::vec2(1.0f)};
}

}  // namespace

RectPlacement ResolvePlacement(const GameObject& object) {
    if (const auto* canvas = object.GetComponent<Canvas>()) return CanvasPlacement(*canvas, PivotOf(object));
    // With no canvas above, the climb ends at an empty rect at the origin with scale 1, so anchors
    // add nothing and only offsets and sizes count.
    const RectPlacement parent = object.parent() ? ResolvePlacement(*object.parent()) : RectPlacement{};
    return PlacementUnder(object, nullptr, object.GetComponent<RectTransform>(), parent);
}

RectPlacement PlacementUnder(const GameObject& object, const Canvas* canvas, const RectTransform* rect,
                             const RectPlacement& parent) {
    if (canvas) return CanvasPlacement(*canvas, rect ? rect->pivot() : PivotOf(object));
    if (rect) return rect->PlacementIn(parent);
    return parent;
}

Canvas* FindCanvas(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->parent()) {
        if (auto* canvas = at->GetComponent<Canvas>()) return canvas;
    }
    return nullptr;
}

// FindCanvas stops at the same canvas as ResolvePlacement, so the scale matches the units of the
// rect; without a canvas one unit is one pixel.
Rect ScreenRectOf(const GameObject& object) {
    const Rect world = ResolvePlacement(object).WorldRect();
    const Canvas* canvas = FindCanvas(object);
    const float scale = canvas ? canvas->scale() : 1.0f;
    return {world.x * scale, world.y * scale, world.width * scale, world.height * scale};
}

glm::vec2 RectTransform::anchoredPosition() const {
    return EffectiveAnchoredPosition(ParentPlacement().rect);
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) { SetAnchors(anchor, anchorMax_); }
void RectTransform::SetAnchorMax(glm::vec2 anchor) { SetAnchors(anchorMin_, anchor); }

// The anchored position is kept, not the place on screen, so the widget moves when its reference
// point does.
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Settle();
    anchorMin_ = min;
    anchorMax_ = max;
    WriteTransform();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    Settle();
    pivot_ = pivot;
    WriteTransform();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    Settle();
    anchoredPosition_ = position;
    WriteTransform();
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
    Settle();
    sizeDelta_ = size;
    WriteTransform();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const float parentSize = ParentPlacement().rect.size()[i];
    glm::vec2 delta = sizeDelta_;
    // The anchors' share of the parent is taken off because PlacementIn adds it back: in a parent
    // 400 wide with anchors 0 and 1, a size of 300 stores -100.
    delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetScreenPosition(glm::vec2 screenPoint) {
    const Canvas* root = canvas();
    const glm::vec2 canvasPoint = screenPoint / (root ? root->scale() : 1.0f);
    const RectPlacement parent = ParentPlacement();
    // Undoes PlacementIn: with canvas scale 2, pixel 600 is canvas unit 300; under a parent pivot
    // at 200 with scale 0.5 that gives a local offset of 200.
    const glm::vec2 local = DivideByScale(canvasPoint - parent.pivot, parent.scale);
    SetAnchoredPosition(local - AnchorReference(parent.rect));
}

void RectTransform::MoveInCanvas(glm::vec2 canvasDelta) {
    const glm::vec2 scale = ParentPlacement().scale;
    SetAnchoredPosition(anchoredPosition() + DivideByScale(canvasDelta, scale));
}

Rect RectTransform::rect() const { return Placement().rect; }
Rect RectTransform::WorldRect() const { return Placement().WorldRect(); }
Rect RectTransform::ScreenRect() const { return ScreenRectOf(gameObject()); }
RectPlacement RectTransform::Placement() const { return ResolvePlacement(gameObject()); }
Canvas* RectTransform::canvas() const { return FindCanvas(gameObject()); }

RectPlacement RectTransform::PlacementIn(const RectPlacement& parent) const {
    const glm::vec2 size = parent.rect.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    const glm::vec2 local = AnchorReference(parent.rect) + EffectiveAnchoredPosition(parent.rect);
    const glm::vec3 localScale = transform().localScale;
    RectPlacement placement;
    placement.rect = Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    // The parent's scale stretches the offset, while the widget's own scale goes only into
    // `scale`; the rect stays unscaled until WorldRect applies it.
    placement.pivot = parent.pivot + parent.scale * local;
    placement.scale = parent.scale * glm::vec2(localScale.x, localScale.y);
    return placement;
}

void RectTransform::SyncTransform() {
    if (gameObject().GetComponent<Canvas>()) return;  // the canvas places itself
    SyncTransformIn(ParentPlacement());
}

void RectTransform::SyncTransformIn(const RectPlacement& parent) {
    SettleIn(parent.rect);
    WriteTransformIn(parent.rect);
}

void RectTransform::Settle() { anchoredPosition_ = anchoredPosition(); }

void RectTransform::SettleIn(const Rect& parentRect) { anchoredPosition_ = EffectiveAnchoredPosition(parentRect); }

void RectTransform::WriteTransform() {
    if (gameObject().GetComponent<Canvas>()) return;
    WriteTransformIn(ParentPlacement().rect);
}

// Depth is left alone. Recording `local` marks the position as this component's own, so later
// reads trust the stored anchored position.
void RectTransform::WriteTransformIn(const Rect& parentRect) {
    const glm::vec2 local = AnchorReference(parentRect) + anchoredPosition_;
    glm::vec3& position = transform().localPosition;
    position.x = local.x;
    position.y = local.y;
    lastSynced_ = local;
}

RectPlacement RectTransform::ParentPlacement() const {
    const GameObject* parent = gameObject().parent();
    return parent ? ResolvePlacement(*parent) : RectPlacement{};
}

glm::vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    // The pivot picks the point between the anchors: for a parent from -200 to 200 with anchors
    // 0.25 and 0.75, pivot 0 gives -100 and pivot 1 gives 100.
    return parentRect.min() + parentRect.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

glm::vec2 RectTransform::EffectiveAnchoredPosition(const Rect& parentRect) const {
    const glm::vec3& position = transform().localPosition;
    const glm::vec2 local(position.x, position.y);
    // An exact match means nobody else moved the Transform, so the stored offset holds even if the
    // parent was resized since; otherwise the offset is derived from the Transform.
    if (local == lastSynced_) return anchoredPosition_;
    return local - AnchorReference(parentRect);
}

}  // namespace tf
