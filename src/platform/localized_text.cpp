/*
 * Looks up the text reference and pushes the resulting string into the sink.
 */
#include "platform/localized_text.h"

namespace tf {

void LocalizedText::Refresh() {
    if (!onUpdateString || !localization().IsReady()) return;
    onUpdateString(localization().GetLocalizedString(stringReference));
}

}  // namespace tf
