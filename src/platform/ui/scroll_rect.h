#pragma once

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object.h"

namespace tf {

class RectTransform;

// Moves a content rect inside a viewport (its own rect when none is given), never past its
// ends. A normalized position of 0 shows the content's left or bottom end, 1 its right or top
// end; content that fits the viewport stays at its upper-left corner.
class ScrollRect final : public Component {
public:
    Weak<RectTransform> content;
    Weak<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float position);
    void SetVerticalNormalizedPosition(float position);

    // A drag of `screenDelta` pixels carries the content with it along the scrolling axes.
    void OnDrag(glm::vec2 screenDelta);
    // Brings the content back inside its range (after it was resized, say).
    void ClampContent();

private:
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    void SetAxis(int axis, float position);
    float AxisPosition(int axis) const;
};

}  // namespace tf
