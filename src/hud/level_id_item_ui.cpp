#include "hud/level_id_item_ui.h"

#include <fmt/format.h>

#include "platform/ui/text.h"

namespace tf {

// The word is part of the look of the label and stays the same in every language.
void LevelIDItemUI::Inflate(int levelID) {
    if (textLevelID) textLevelID->text = fmt::format("Level {0}", levelID);
}

}  // namespace tf
