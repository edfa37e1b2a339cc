/*
 * Checks that the level label fills a localized template with the level number. One table row
 * holds the text in three languages, and each case selects a language, inflates the same item
 * again and reads its label.
 */
#include "hud/level_id_item_ui.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf {
namespace {

TEST(LevelIDItemUITest, ShowsTheLevelNumberInDecimalInThePlayersLanguage) {
    World world;
    world.localization().AddTable({"hud", {{"level", {"Level {0}", "Niveau {0}", "Nivel {0}"}}}});
    GameObject& root = world.CreateObject("LevelID");
    auto& item = root.AddComponent<LevelIDItemUI>();
    item.textLevelID = &root.AddComponent<Text>();
    item.localLevel = {"hud", "level"};
    struct Case {
        int locale;
        int levelID;
        std::string shown;
    };
    // The locale is the position of the text in the row above, so {1, 100} takes "Niveau {0}" and
    // must show "Niveau 100".
    const std::vector<Case> cases = {{0, 1, "Level 1"}, {0, 12, "Level 12"}, {1, 100, "Niveau 100"}, {2, 7, "Nivel 7"}};
    for (const Case& c : cases) {
        world.localization().SelectLocale(c.locale);
        item.Inflate(c.levelID);
        EXPECT_EQ(item.textLevelID->text, c.shown);
    }
}

}  // namespace
}  // namespace tf
