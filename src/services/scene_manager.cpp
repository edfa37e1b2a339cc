#include "services/scene_manager.h"

#include "platform/world.h"

namespace tf {

// An unknown name is logged by the world and the current scene stays.
void SceneManager::Load(const std::string& sceneName) { world().LoadScene(sceneName); }

void SceneManager::QuitApplication() { world().application().Quit(); }

}  // namespace tf
