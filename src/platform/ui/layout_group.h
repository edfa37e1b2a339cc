#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/ui/rect.h"
#include "platform/ui/text_anchor.h"

namespace tf {

class RectTransform;

// Space kept free inside a layout group's rect, in canvas units.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Places the RectTransforms of its shown children in sibling order (or the reverse), each by its
// upper-left corner. The canvas runs SetLayout in its layout pass; call it directly when a rect
// is needed before that. Children that are hidden, have no RectTransform or ignore layout keep
// their place and take none.
class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool reverseArrangement = false;

    virtual void SetLayout() = 0;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    // The group's own rect, less the padding, relative to its pivot.
    Rect InnerRect() const;
    // Sizes the child and puts its upper-left corner at `upperLeft` (in the group's own units).
    void PlaceChild(RectTransform& child, glm::vec2 upperLeft, glm::vec2 size) const;
    // The child's preferred size where it states one, else its rect's size.
    static glm::vec2 ChildSize(const RectTransform& child);
};

// A row or a column with `spacing` between the children. A control flag makes every child as
// wide (or high) as the group's inner rect across the direction of the row or column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;

protected:
    // `axis` 0 lays the children out left to right, 1 top to bottom.
    void Arrange(int axis);

private:
    std::vector<glm::vec2> ChildSizes(const std::vector<RectTransform*>& children, int axis, const Rect& inner) const;
    // How far along `axis` the child of `size` pushes the next one.
    static float SlotLength(const RectTransform& child, glm::vec2 size, int axis);
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void SetLayout() override { Arrange(1); }
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void SetLayout() override { Arrange(0); }
};

}  // namespace tf
