#pragma once

#include <functional>
#include <utility>

#include "platform/localization.h"
#include "platform/localized_binding.h"

namespace tf {

struct Sprite;

// Keeps an image showing a localized picture (a flag, ...): whoever owns the image sets the sink.
// A missing picture reaches the sink as null, so no other locale's picture is left showing.
class LocalizedImage : public LocalizedBinding {
public:
    using Sink = std::function<void(const Sprite* sprite)>;

    LocalizedImage() = default;
    LocalizedImage(LocalizedSprite spriteReference, Sink onUpdateSprite)
        : spriteReference(std::move(spriteReference)), onUpdateSprite(std::move(onUpdateSprite)) {}

    // Call Refresh after changing the reference while shown.
    LocalizedSprite spriteReference;
    Sink onUpdateSprite;

    void Refresh() override;
};

}  // namespace tf
