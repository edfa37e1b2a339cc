#include "hud/level_id_item_ui.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf {
namespace {

TEST(LevelIDItemUITest, ShowsTheLevelNumberInDecimalAfterAFixedWord) {
    World world;
    GameObject& root = world.CreateObject("LevelID");
    auto& item = root.AddComponent<LevelIDItemUI>();
    item.textLevelID = &root.AddComponent<Text>();
    const std::vector<std::pair<int, std::string>> cases = {{1, "Level 1"}, {12, "Level 12"}, {100, "Level 100"}};
    for (const auto& [levelID, shown] : cases) {
        item.Inflate(levelID);
        EXPECT_EQ(item.textLevelID->text, shown);
    }
}

}  // namespace
}  // namespace tf
