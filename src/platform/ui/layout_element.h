#pragma once

#include "platform/component.h"

namespace tf {

// What a child tells the layout group that arranges it. A negative preferred size means "keep
// the rect's own size".
class LayoutElement final : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
};

}  // namespace tf
