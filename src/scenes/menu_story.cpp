#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "progression/story_panel_ui.h"
#include "scenes/game_scene_parts.h"
#include "scenes/scene_look.h"
#include "scenes/scene_strings.h"

namespace tf::scene_parts {

using namespace look;

// The level buttons sit straight under the screen, the object a started level closes.
void BuildStoryScreen(World& w, const GameSceneSetup& setup, GameScene& scene, GameObject& menuPanel) {
    GameObject& story = MenuScreen(w, "StoryPanel", menuPanel);
    Button& back = BackButton(w, story);
    BindScreenChange(back, scene, &story, scene.mainMenu);
    ScreenTitle(w, story, strings::Menu("choose_level"));
    GameObject& grid = TopBand(w, "Levels", &story, 168.0f, 5.0f * 100.0f + 88.0f, 26.0f).gameObject();
    GridLayoutGroup& layout = grid.AddComponent<GridLayoutGroup>();
    layout.cellSize = {88.0f, 88.0f};
    layout.spacing = {kGap, kGap};
    layout.childAlignment = TextAnchor::UpperCenter;
    scene.storyPanel = &story.AddComponent<StoryPanelUI>();
    scene.storyPanel->itemUIPrefab = StoryButtonTemplate(setup.pictures, setup.sounds);
    scene.storyPanel->itemUIPrefabRoot = &grid;
}

}  // namespace tf::scene_parts
