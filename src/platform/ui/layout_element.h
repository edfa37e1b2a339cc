#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace tf {

class RectTransform;

// What a child tells the layout group that arranges it. A negative preferred size means "keep
// the rect's own size".
class LayoutElement final : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    // A part of the child that folds away by its scale along the group's direction: the child's
    // slot loses what the part has folded, so its neighbours close up as it folds. The child keeps
    // its size; a hidden part counts as folded.
    Weak<RectTransform> foldingPart;
};

}  // namespace tf
