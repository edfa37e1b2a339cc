/*
 * Checks where vertical, horizontal and grid layout groups put their children, by comparing world
 * rectangles. A fixture builds a container and its children, a test sets the group's options, and
 * SetLayout then moves the children; one test leaves that to the world's step instead. Rectangles
 * are given by their lower-left corner with y growing upwards, so a stack that starts at the top
 * of the 400 high container has falling y values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/grid_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/widget_scene.h"

namespace tf {
namespace {

void ExpectRects(const std::vector<RectTransform*>& children, const std::vector<Rect>& expected) {
    // A fatal check leaves this helper at once, which keeps the loop from indexing past the
    // shorter list.
    ASSERT_EQ(children.size(), expected.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Rect actual = children[i]->WorldRect();
        EXPECT_NEAR(actual.x, expected[i].x, 1e-3f) << children[i]->gameObject().name;
        EXPECT_NEAR(actual.y, expected[i].y, 1e-3f) << children[i]->gameObject().name;
        EXPECT_NEAR(actual.width, expected[i].width, 1e-3f) << children[i]->gameObject().name;
        EXPECT_NEAR(actual.height, expected[i].height, 1e-3f) << children[i]->gameObject().name;
    }
}

// A 300x400 container at the canvas's lower-left corner with three children of different sizes.
class LayoutGroupTest : public testing::Test {
protected:
    // Adds the group first and the children after it, in sibling order, and keeps pointers to them
    // in the order of creation. The tests set options on the returned group and then call
    // SetLayout themselves.
    template <class Group>
    Group& MakeGroup() {
        Group& group = container.gameObject().AddComponent<Group>();
        const glm::vec2 sizes[] = {{100, 50}, {80, 30}, {120, 40}};
        for (int i = 0; i < 3; ++i) {
            RectTransform& child = scene.Add("Child" + std::to_string(i + 1), &container.gameObject());
            child.SetSizeDelta(sizes[i]);
            children.push_back(&child);
        }
        return group;
    }

    // The order of these members matters: the scene is built on the world and the container comes
    // from the scene.
    World world;
    test::WidgetScene scene{world};
    RectTransform& container = scene.Rect("Container", nullptr, {0, 0}, {300, 400});
    std::vector<RectTransform*> children;
};

TEST_F(LayoutGroupTest, VerticalStacksFromTheTopWithSpacingAndPadding) {
    auto& group = MakeGroup<VerticalLayoutGroup>();
    group.spacing = 10.0f;
    // The first number is the left padding and the third the top one. The first child's y is
    // therefore 400 - 8 - 50 = 342, and the next is 342 - 10 - 30 = 302.
    group.padding = {5, 0, 8, 0};
    group.SetLayout();
    ExpectRects(children, {{5, 342, 100, 50}, {5, 302, 80, 30}, {5, 252, 120, 40}});
}

TEST_F(LayoutGroupTest, ReversedVerticalPutsTheLastChildOnTop) {
    auto& group = MakeGroup<VerticalLayoutGroup>();
    group.spacing = 10.0f;
    group.padding = {5, 0, 8, 0};
    // Only the placing order turns round, while the stack still starts at the top: the last child
    // gets 400 - 8 - 40 = 352. The list of children keeps its order, so the expected rows do too.
    group.reverseArrangement = true;
    group.SetLayout();
    ExpectRects(children, {{5, 252, 100, 50}, {5, 312, 80, 30}, {5, 352, 120, 40}});
    group.reverseArrangement = false;  // and back, as the results panel does for the next match
    group.SetLayout();
    ExpectRects(children, {{5, 342, 100, 50}, {5, 302, 80, 30}, {5, 252, 120, 40}});
}

TEST_F(LayoutGroupTest, VerticalCentresTheStackWhenAskedTo) {
    auto& group = MakeGroup<VerticalLayoutGroup>();
    group.spacing = 10.0f;
    // Across the stack each child is centred by its own width: (300 - 100) / 2 = 100 for the
    // first, 110 and 90 for the others.
    group.childAlignment = TextAnchor::MiddleCenter;
    group.SetLayout();
    // The stack is 140 high in 400: 130 free above it.
    ExpectRects(children, {{100, 220, 100, 50}, {110, 180, 80, 30}, {90, 130, 120, 40}});
}

TEST_F(LayoutGroupTest, HorizontalRunsLeftToRightAndCanBeReversed) {
    auto& group = MakeGroup<HorizontalLayoutGroup>();
    group.spacing = 10.0f;
    group.SetLayout();
    ExpectRects(children, {{0, 350, 100, 50}, {110, 370, 80, 30}, {200, 360, 120, 40}});
    group.reverseArrangement = true;
    // The row's right end is held at 300, so it starts at 300 - 320 = -20 with the last child, and
    // the first child ends at the right edge.
    group.childAlignment = TextAnchor::LowerRight;
    group.SetLayout();
    // 320 wide in 300: the row overflows on the left.
    ExpectRects(children, {{200, 0, 100, 50}, {110, 0, 80, 30}, {-20, 0, 120, 40}});
}

TEST_F(LayoutGroupTest, ControlFlagsStretchAcrossAndShareAlong) {
    auto& group = MakeGroup<VerticalLayoutGroup>();
    group.spacing = 10.0f;
    // With both flags on, the group sets the sizes itself and the children's own sizes no longer
    // count.
    group.childControlWidth = true;
    group.childControlHeight = true;
    children[1]->gameObject().AddComponent<LayoutElement>().preferredHeight = 80.0f;
    group.SetLayout();
    // 400 less 20 of spacing less the 80 asked for: 150 each for the other two.
    ExpectRects(children, {{0, 250, 300, 150}, {0, 160, 300, 80}, {0, 0, 300, 150}});
}

TEST_F(LayoutGroupTest, HiddenAndIgnoredChildrenTakeNoPlace) {
    auto& group = MakeGroup<VerticalLayoutGroup>();
    children[0]->gameObject().SetActive(false);
    children[1]->gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    // Set before the layout so that the check below can tell an untouched child from one moved to
    // a slot.
    children[1]->SetAnchoredPosition({7, 7});
    group.SetLayout();
    EXPECT_NEAR(children[2]->WorldRect().yMax(), 400.0f, 1e-3f);
    EXPECT_EQ(children[1]->anchoredPosition(), glm::vec2(7, 7));
    children[0]->gameObject().SetActive(true);  // a dependent row shown again pushes the rest down
    group.SetLayout();
    EXPECT_NEAR(children[2]->WorldRect().yMax(), 350.0f, 1e-3f);
}

TEST_F(LayoutGroupTest, TheCanvasArrangesGroupsEveryFrame) {
    // SetLayout is not called in this test; the step has to do it.
    MakeGroup<VerticalLayoutGroup>();
    world.Step(0.02f);
    EXPECT_NEAR(children[1]->WorldRect().yMax(), 350.0f, 1e-3f);
    RectTransform& added = scene.Add("Added", &container.gameObject());
    added.SetSizeDelta({10, 10});
    // Places follow the sibling order, not the order of creation, so the newest child goes on top
    // and pushes the first one down by its height of 10.
    added.gameObject().SetAsFirstSibling();
    world.Step(0.02f);
    EXPECT_NEAR(added.WorldRect().yMax(), 400.0f, 1e-3f);
    EXPECT_NEAR(children[0]->WorldRect().yMax(), 390.0f, 1e-3f);
}

// The first child's lower 30 of its 50 folds by its vertical scale; the next child follows it up.
TEST_F(LayoutGroupTest, AFoldingPartGivesUpTheSlotItFolds) {
    auto& group = MakeGroup<VerticalLayoutGroup>();
    group.spacing = 10.0f;
    RectTransform& part = scene.Add("Option", &children[0]->gameObject());
    part.SetSizeDelta({100, 30});
    children[0]->gameObject().AddComponent<LayoutElement>().foldingPart = &part;
    struct Case {
        float scale;
        bool shown;
        float nextTop;
    };
    // The slot is 50 - 30 * (1 - scale), and the spacing of 10 stays. At 0.5 the slot is 35, so
    // the next top is 400 - 35 - 10 = 355; at 0.05 it is 21.5, giving 368.5. A hidden part gives
    // up its whole 30 whatever its scale, giving 370.
    for (const Case& c : {Case{1.0f, true, 340.0f}, Case{0.5f, true, 355.0f}, Case{0.05f, true, 368.5f},
                          Case{1.0f, false, 370.0f}}) {
        part.transform().localScale.y = c.scale;
        part.gameObject().SetActive(c.shown);
        group.SetLayout();
        EXPECT_NEAR(children[1]->WorldRect().yMax(), c.nextTop, 1e-3f) << c.scale << (c.shown ? "" : " hidden");
        EXPECT_NEAR(children[0]->WorldRect().height, 50.0f, 1e-3f) << "the folding child keeps its size";
    }
}

// Without a folding part a child scaled down keeps its whole slot, as popping buttons need.
TEST_F(LayoutGroupTest, AChildsOwnScaleKeepsItsSlot) {
    auto& group = MakeGroup<VerticalLayoutGroup>();
    group.spacing = 10.0f;
    children[0]->transform().localScale.y = 0.05f;
    group.SetLayout();
    // The full 50 and the spacing still count: 400 - 50 - 10.
    EXPECT_NEAR(children[1]->WorldRect().yMax(), 340.0f, 1e-3f);
}

// Reuses the container but fills it with cells instead of MakeGroup's children, so the inherited
// list holds only cells. The cells are given no size, since the grid sets it.
class GridLayoutTest : public LayoutGroupTest {
protected:
    GridLayoutGroup& MakeGrid(int count) {
        GridLayoutGroup& grid = container.gameObject().AddComponent<GridLayoutGroup>();
        grid.cellSize = {90, 90};
        grid.spacing = {5, 5};
        for (int i = 0; i < count; ++i) {
            children.push_back(&scene.Add("Cell" + std::to_string(i + 1), &container.gameObject()));
        }
        return grid;
    }
};

TEST_F(GridLayoutTest, FillsAsManyColumnsAsFitRowByRow) {
    GridLayoutGroup& grid = MakeGrid(7);
    // The 5 is added because the last column needs no gap after it; 3.2 is then cut down to 3.
    EXPECT_EQ(grid.ColumnCount(7), 3);  // (300 + 5) / 95
    grid.SetLayout();
    // Index 4 is the second cell of the second row: x is 95, and y is 400 - 95 - 90 = 215.
    EXPECT_EQ(children[4]->WorldRect(), (Rect{95, 215, 90, 90}));
    EXPECT_EQ(children[6]->WorldRect(), (Rect{0, 120, 90, 90}));
}

// Each case lays out five cells and checks the one at the zero-based index in child. Two fixed
// rows need five halves rounded up, so three columns, and index 3 opens the second row. Reversed
// in two columns, index 0 takes the fifth place, alone in the third row at y = 400 - 190 - 90 =
// 120.
TEST(GridLayoutCasesTest, FixedCountsAndReversedOrder) {
    struct Case {
        const char* label;
        GridLayoutGroup::Constraint constraint;
        int count;
        bool reverse;
        int child;
        Rect expected;
    };
    const Case cases[] = {
        {"two columns: the third cell starts row two", GridLayoutGroup::Constraint::FixedColumnCount, 2, false, 2,
         {0, 215, 90, 90}},
        {"two rows of five cells: three columns", GridLayoutGroup::Constraint::FixedRowCount, 2, false, 3,
         {0, 215, 90, 90}},
        {"reversed: the first child takes the last cell", GridLayoutGroup::Constraint::FixedColumnCount, 2, true, 0,
         {0, 120, 90, 90}},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps the cells and settings of the last one out of the count.
        World fresh;
        test::WidgetScene freshScene(fresh);
        RectTransform& box = freshScene.Rect("Container", nullptr, {0, 0}, {300, 400});
        GridLayoutGroup& grid = box.gameObject().AddComponent<GridLayoutGroup>();
        grid.cellSize = {90, 90};
        grid.spacing = {5, 5};
        grid.constraint = c.constraint;
        grid.constraintCount = c.count;
        grid.reverseArrangement = c.reverse;
        std::vector<RectTransform*> cells;
        for (int i = 0; i < 5; ++i) cells.push_back(&freshScene.Add("Cell" + std::to_string(i), &box.gameObject()));
        grid.SetLayout();
        EXPECT_EQ(cells[c.child]->WorldRect(), c.expected) << c.label;
    }
}

TEST_F(GridLayoutTest, CentredBlockOfCells) {
    // Three columns would fit, but only the two in use are centred.
    GridLayoutGroup& grid = MakeGrid(2);
    grid.childAlignment = TextAnchor::UpperCenter;
    grid.SetLayout();
    // Two cells and a gap are 185 wide: 57.5 free on each side.
    EXPECT_EQ(children[0]->WorldRect(), (Rect{57.5f, 310, 90, 90}));
    EXPECT_EQ(children[1]->WorldRect(), (Rect{152.5f, 310, 90, 90}));
}

}  // namespace
}  // namespace tf
