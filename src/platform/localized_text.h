#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/localization.h"
#include "platform/localized_binding.h"

namespace tf {

// Keeps a label showing a localized text: whoever owns the label sets the sink that writes it.
class LocalizedText : public LocalizedBinding {
public:
    using Sink = std::function<void(const std::string& text)>;

    LocalizedText() = default;
    LocalizedText(LocalizedString stringReference, Sink onUpdateString)
        : stringReference(std::move(stringReference)), onUpdateString(std::move(onUpdateString)) {}

    // Call Refresh after changing the reference or its arguments while shown.
    LocalizedString stringReference;
    Sink onUpdateString;

    void Refresh() override;
};

}  // namespace tf
