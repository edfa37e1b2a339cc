/*
 * Looks up the picture reference and pushes the result, even null, into the sink.
 */
#include "platform/localized_image.h"

namespace tf {

void LocalizedImage::Refresh() {
    if (!onUpdateSprite || !localization().IsReady()) return;
    onUpdateSprite(localization().GetLocalizedSprite(spriteReference));
}

}  // namespace tf
