/*
 * Finds the label once in Awake and rewrites it at each enabling; an object without a Text is left
 * alone.
 */
#include "services/game_version.h"

#include <string>

#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/ui/text.h"

namespace tf {

void GameVersion::Awake() { text = gameObject().GetComponent<Text>(); }

void GameVersion::OnEnable() { UpdateText(); }

void GameVersion::UpdateText() {
    if (Text* label = text.Get()) label->text = "v." + std::string(Application::Version());
}

}  // namespace tf
