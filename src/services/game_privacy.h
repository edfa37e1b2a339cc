#pragma once

#include <string>

#include "platform/component.h"

namespace tf {

// The privacy button of the menus: opens the privacy page in the system's browser.
class GamePrivacy : public Component {
public:
    std::string privacyURL = "https://example.org/privacy";  // editor; a placeholder the menu replaces

    // Only http and https addresses open; anything else is refused and logged.
    void OpenURL();
};

}  // namespace tf
