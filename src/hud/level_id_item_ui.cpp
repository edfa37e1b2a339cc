/*
 * Writes a level number into a localized label, using a copy so that the authored reference keeps
 * its own arguments.
 */
#include "hud/level_id_item_ui.h"

#include <string>

#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf {

void LevelIDItemUI::Inflate(int levelID) {
    if (!textLevelID) return;
    LocalizedString label = localLevel;
    label.arguments = {std::to_string(levelID)};
    textLevelID->text = world().localization().GetLocalizedString(label);
}

}  // namespace tf
