#pragma once

#include <string>

#include "platform/component.h"

namespace tf {

// Scene and quit buttons of the menus: loads a scene by name, ends the application.
class SceneManager : public Component {
public:
    // Objects that survive loads stay; the rest of the current scene goes at the end of the frame.
    void Load(const std::string& sceneName);
    void QuitApplication();
};

}  // namespace tf
