#pragma once

#include "platform/assets.h"
#include "platform/ui/graphic.h"

namespace tf {

// A picture stretched over its rect and tinted by `color`; with no sprite, a plain rectangle of
// the colour. The sprite belongs to the loaded content, which outlives every scene.
class Image final : public Graphic {
public:
    const Sprite* sprite = nullptr;
    bool preserveAspect = false;
};

}  // namespace tf
