/*
 * Picks the children a layout group arranges, works out their sizes and writes the result into
 * their RectTransforms. Arrange() drives a row or column: LayoutChildren() selects and orders the
 * children, ChildSizes() sizes them, SlotLength() gives the room each takes along the line, and
 * PlaceChild() applies it. Axis 0 is horizontal and 1 vertical. Offsets run down from the upper
 * left and are turned into rect coordinates, where y grows upward, just before placing.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"

namespace tf {
namespace {

bool TakesPart(const GameObject& child) {
    // Requiring a RectTransform here is what lets LayoutChildren() return pointers that are never
    // null.
    if (!child.activeSelf() || !child.GetComponent<RectTransform>()) return false;
    const auto* element = child.GetComponent<LayoutElement>();
    return !(element && element->enabled() && element->ignoreLayout);
}

// The preferred length along `axis`, or a negative value when the child states none.
float PreferredLength(const RectTransform& child, int axis) {
    const auto* element = child.gameObject().GetComponent<LayoutElement>();
    if (!element || !element->enabled()) return -1.0f;
    return axis == 0 ? element->preferredWidth : element->preferredHeight;
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (const auto& child : gameObject().children()) {
        if (TakesPart(*child)) children.push_back(child->GetComponent<RectTransform>());
    }
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    return children;
}

Rect LayoutGroup::InnerRect() const {
    const Rect own = ResolvePlacement(gameObject()).rect;
    const float width = std::max(0.0f, own.width - padding.left - padding.right);
    const float height = std::max(0.0f, own.height - padding.top - padding.bottom);
    // The lower edge is found from the top, so a height clamped to 0 still lies just under the top
    // padding.
    return {own.x + padding.left, own.yMax() - padding.top - height, width, height};
}

void LayoutGroup::PlaceChild(RectTransform& child, glm::vec2 upperLeft, glm::vec2 size) const {
    const Rect own = ResolvePlacement(gameObject()).rect;
    const glm::vec2 pivot = child.pivot();
    // For upper left (10, 90), size (40, 20) and pivot (0.5, 0.5) this is (30, 80).
    const glm::vec2 pivotPosition = upperLeft + glm::vec2(pivot.x * size.x, -(1.0f - pivot.y) * size.y);
    // With both anchors on the parent's upper-left corner, the size delta is the full size and the
    // anchored position is an offset from that corner. The child's previous anchors are
    // overwritten.
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.SetSizeDelta(size);
    child.SetAnchoredPosition(pivotPosition - glm::vec2(own.x, own.yMax()));
}

glm::vec2 LayoutGroup::ChildSize(const RectTransform& child) {
    glm::vec2 size = child.rect().size();
    for (int axis = 0; axis < 2; ++axis) {
        const float preferred = PreferredLength(child, axis);
        // Zero counts as a stated size; only a negative value keeps the rect's own.
        if (preferred >= 0.0f) size[axis] = preferred;
    }
    return size;
}

std::vector<glm::vec2> HorizontalOrVerticalLayoutGroup::ChildSizes(const std::vector<RectTransform*>& children,
                                                                  int axis, const Rect& inner) const {
    const int cross = 1 - axis;
    const bool controlMain = axis == 0 ? childControlWidth : childControlHeight;
    const bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
    std::vector<glm::vec2> sizes;
    float fixedLength = 0.0f;
    int shared = 0;
    for (RectTransform* child : children) {
        glm::vec2 size = ChildSize(*child);
        if (controlCross) size[cross] = inner.size()[cross];
        // A stated preferred length wins even when the group controls this axis.
        const bool sharesLength = controlMain && PreferredLength(*child, axis) < 0.0f;
        shared += sharesLength ? 1 : 0;
        fixedLength += sharesLength ? 0.0f : size[axis];
        sizes.push_back(size);
    }
    if (shared == 0) return sizes;
    // Children that control their length but state none split what the others leave.
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    // In 300 units with spacing 10, three children of which one states 100 leave (300 - 20 - 100)
    // / 2 = 90 for each of the others.
    const float share = std::max(0.0f, (inner.size()[axis] - gaps - fixedLength) / static_cast<float>(shared));
    for (std::size_t i = 0; i < children.size(); ++i) {
        // A nonzero `shared` implies controlMain, so this test finds the same children as the
        // first loop.
        if (PreferredLength(*children[i], axis) < 0.0f) sizes[i][axis] = share;
    }
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::Arrange(int axis) {
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    const int cross = 1 - axis;
    const Rect inner = InnerRect();
    const std::vector<glm::vec2> sizes = ChildSizes(children, axis, inner);
    std::vector<float> slots(children.size());
    float total = spacing * static_cast<float>(children.size() - 1);
    for (std::size_t i = 0; i < children.size(); ++i) {
        slots[i] = SlotLength(*children[i], sizes[i], axis);
        total += slots[i];
    }
    const glm::vec2 alignment = AlignmentShare(childAlignment);
    // Negative when the slots overflow the inner rect; a share of 0.5 then spills equally at both
    // ends.
    float cursor = (inner.size()[axis] - total) * alignment[axis];
    for (std::size_t i = 0; i < children.size(); ++i) {
        glm::vec2 fromUpperLeft(0.0f);
        fromUpperLeft[axis] = cursor;
        fromUpperLeft[cross] = (inner.size()[cross] - sizes[i][cross]) * alignment[cross];
        PlaceChild(*children[i], {inner.x + fromUpperLeft.x, inner.yMax() - fromUpperLeft.y}, sizes[i]);
        // Moves on by the slot, not the child's size, which is what draws the neighbours in as a
        // part folds.
        cursor += slots[i] + spacing;
    }
}

float HorizontalOrVerticalLayoutGroup::SlotLength(const RectTransform& child, glm::vec2 size, int axis) {
    const auto* element = child.gameObject().GetComponent<LayoutElement>();
    const RectTransform* part = element && element->enabled() ? element->foldingPart.Get() : nullptr;
    if (!part) return size[axis];
    const float scale = part->gameObject().activeSelf() ? part->transform().localScale[axis] : 0.0f;
    // A child of 100 whose 60-long part is at scale 0.25 takes 100 - 0.75 * 60 = 55. The clamp
    // keeps a scale above 1 from widening the slot.
    return size[axis] - (1.0f - std::clamp(scale, 0.0f, 1.0f)) * part->rect().size()[axis];
}

}  // namespace tf
