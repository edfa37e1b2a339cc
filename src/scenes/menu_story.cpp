#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shape_layout.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/story_panel_ui.h"
#include "scenes/game_scene_parts.h"
#include "scenes/scene_look.h"
#include "scenes/scene_strings.h"

namespace tf::scene_parts {
namespace {

using namespace look;

constexpr float kCell = 88.0f;
constexpr int kTallRows = 6;
// Wide, the levels lie in more columns and fewer rows under a heading beside the back button.
constexpr int kWideColumns = 8;
constexpr int kWideRows = 4;
constexpr float kWideGridTop = kMargin + kSmallButtonHeight + kMargin;

constexpr float Span(int cells) { return static_cast<float>(cells) * (kCell + kGap) - kGap; }

}  // namespace

// The level buttons sit straight under the screen, the object a started level closes.
void BuildStoryScreen(World& w, const GameSceneSetup& setup, GameScene& scene, GameObject& menuPanel) {
    GameObject& story = MenuScreen(w, "StoryPanel", menuPanel);
    Button& back = BackButton(w, story);
    BindScreenChange(back, scene, &story, scene.mainMenu);
    TitleInBackRowWhenWide(ScreenTitle(w, story, strings::Menu("choose_level")));
    RectTransform& gridRect = TopBand(w, "Levels", &story, 168.0f, Span(kTallRows), 26.0f);
    WhenWide(gridRect, PinnedPose(Pin::Top, {0.0f, -kWideGridTop}, {Span(kWideColumns), Span(kWideRows)}));
    GridLayoutGroup& layout = gridRect.gameObject().AddComponent<GridLayoutGroup>();
    layout.cellSize = {kCell, kCell};
    layout.spacing = {kGap, kGap};
    layout.childAlignment = TextAnchor::UpperCenter;
    scene.storyPanel = &story.AddComponent<StoryPanelUI>();
    scene.storyPanel->itemUIPrefab = StoryButtonTemplate(setup.pictures, setup.sounds);
    scene.storyPanel->itemUIPrefabRoot = &gridRect.gameObject();
}

}  // namespace tf::scene_parts
