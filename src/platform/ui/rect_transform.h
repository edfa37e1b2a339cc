#pragma once

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/ui/rect.h"

namespace tf {

class Canvas;
class GameObject;

// Where a widget sits in canvas space: its rect relative to its pivot, the pivot's position in
// canvas units and the scale accumulated from the objects' local scales.
struct RectPlacement {
    Rect rect;
    glm::vec2 pivot{0.0f};
    glm::vec2 scale{1.0f};

    Rect WorldRect() const { return Rect::FromMinMax(pivot + scale * rect.min(), pivot + scale * rect.max()); }
};

// The rect of a widget inside its parent's rect: the parent's rect between the anchors (0..1 of
// the parent), grown by `sizeDelta`, with its pivot at the anchors' reference point plus
// `anchoredPosition`. Rects are computed on demand from the chain of parents, so they are right
// whenever they are asked for. An object without a RectTransform covers its parent's whole rect.
//
// The object's Transform mirrors the widget: its local position is the pivot relative to the
// parent's pivot, so its world position is the pivot in screen pixels once the canvas has been
// brought up to date. A position written to the Transform directly (a template copied at a screen
// point) is taken over as the new anchored position.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 anchoredPosition() const;
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 pivot);
    void SetAnchoredPosition(glm::vec2 position);
    void SetSizeDelta(glm::vec2 size);
    // Makes the rect `size` long along `axis` whatever the anchors' spread.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Moves the pivot to a point of the screen.
    void SetScreenPosition(glm::vec2 screenPoint);
    // Moves the rect by a distance in canvas units, whatever the scales above it.
    void MoveInCanvas(glm::vec2 canvasDelta);

    // Relative to the pivot, in the widget's own units.
    Rect rect() const;
    // In canvas units, origin at the canvas's lower-left corner.
    Rect WorldRect() const;
    // In screen pixels.
    Rect ScreenRect() const;
    RectPlacement Placement() const;
    // The placement of this widget inside a parent placed at `parent`.
    RectPlacement PlacementIn(const RectPlacement& parent) const;
    // The canvas this widget is drawn on, or null.
    Canvas* canvas() const;

    // Writes the widget's pivot position into its Transform (done by the canvas's layout pass).
    void SyncTransform();
    // SyncTransform for a widget whose parent is placed at `parent`, which the caller has at hand.
    void SyncTransformIn(const RectPlacement& parent);

private:
    // Takes over a position written to the Transform since the last sync.
    void Settle();
    void WriteTransform();
    void SettleIn(const Rect& parentRect);
    void WriteTransformIn(const Rect& parentRect);
    RectPlacement ParentPlacement() const;
    glm::vec2 AnchorReference(const Rect& parentRect) const;
    glm::vec2 EffectiveAnchoredPosition(const Rect& parentRect) const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    glm::vec2 lastSynced_{0.0f};  // the Transform's local position as this component last wrote it
};

// The placement of any object of a canvas, with or without its own RectTransform.
RectPlacement ResolvePlacement(const GameObject& object);
// ResolvePlacement of an object whose parent is placed at `parent` (which a canvas ignores),
// given the object's own canvas and rect, either of them null.
RectPlacement PlacementUnder(const GameObject& object, const Canvas* canvas, const RectTransform* rect,
                             const RectPlacement& parent);
// The nearest canvas at or above the object, or null.
Canvas* FindCanvas(const GameObject& object);
// The object's rect in screen pixels.
Rect ScreenRectOf(const GameObject& object);

}  // namespace tf
