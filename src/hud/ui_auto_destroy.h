#pragma once

#include "platform/component.h"

namespace tf {

// Removes a transient effect 2 seconds after its first frame; nothing cancels it.
class UIAutoDestroy : public Component {
public:
    static constexpr float kLifetime = 2.0f;  // seconds

    void Start() override;
};

}  // namespace tf
