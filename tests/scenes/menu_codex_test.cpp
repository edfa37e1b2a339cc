// The shipped picture book while the screen turns under it: its lists and its card page lay out
// again in the new shape while they are shown, and the lists keep scrolling by finger and wheel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/content.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/preference_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/screen_size.h"
#include "platform/world.h"
#include "scenes/game_scene.h"
#include "scenes/scene_glue.h"
#include "support/shipped_content.h"

namespace tf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSlack = 0.5f;  // pixels of rounding
constexpr float kGap = 12.0f;   // canvas units between rows
constexpr const char* kMenu = "Canvas/MenuPanel/";

struct Shape {
    int width;
    int height;
};
constexpr Shape kUpright{540, 960};
constexpr Shape kTurned{1280, 720};

struct ListCase {
    const char* name;
    std::vector<std::string> taps;  // from the main menu to the list
    std::string list;               // its scroll view
    int uprightColumns;
    int turnedColumns;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

const ListCase kPacks{"Packs", {"MainMenu/Buttons/CodexButton"}, "CodexPanel/Viewport", 1, 2};
const ListCase kCards{"Cards",
                      {"MainMenu/Buttons/CodexButton", "CodexPanel/Viewport/Content/PackEntry"},
                      "CodexCardsListPanel/Viewport", 3, 4};

int Columns(const std::vector<Rect>& entries) {
    std::set<long> lefts;
    for (const Rect& entry : entries) lefts.insert(std::lround(entry.x));
    return static_cast<int>(lefts.size());
}

// The shipped scene on an upright screen, its canvas turned with the screen (960x540 units at
// 1280x720) or not (1707x960).
class ShippedBook {
public:
    explicit ShippedBook(bool turnedCanvas) {
        world.SetPreferenceStore(PreferenceStore::InMemory());
        world.localization() = test::ShippedContent().localization;
        world.service<ScreenSize>() = ScreenSize{kUpright.width, kUpright.height};
        RegisterGameScene(world, GameSceneSetupFrom(test::ShippedContent()), scene);
        world.LoadScene(GameScene::kName);
        world.FindObjectOfType<CanvasFitter>()->turnWithScreen = turnedCanvas;
        Step();
    }

    void Step() {
        world.Step(kFrame);
        Canvas::ForceUpdateCanvases(world);
    }
    void Tap(const std::string& path) {
        world.input().QueueTap(At(path));
        Step();
    }
    void Open(const std::vector<std::string>& taps) {
        for (const std::string& tap : taps) Tap(kMenu + tap);
    }
    void Turn(Shape shape) {
        world.service<ScreenSize>() = ScreenSize{shape.width, shape.height};
        Step();
    }
    GameObject& At(const std::string& path) {
        GameObject* object = world.Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? *object : *world.Find("Canvas");
    }
    Rect RectAt(const std::string& path) { return ScreenRectOf(At(path)); }

    // The entries in `columns` columns between the view's sides, the content ending a gap below
    // its last row, and scrolled no further than its ends.
    void ExpectLaidOut(const std::string& list, int columns, const std::string& where) {
        SCOPED_TRACE(where);
        GameObject& view = At(kMenu + list);
        const GameObject& content = *view.children().front();
        const Rect shown = ScreenRectOf(view);
        const Rect whole = ScreenRectOf(content);
        std::vector<Rect> entries;
        for (const auto& entry : content.children()) entries.push_back(ScreenRectOf(*entry));
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(Columns(entries), columns);
        float lowest = entries.front().y;
        for (const Rect& entry : entries) {
            EXPECT_GE(entry.x, shown.x - kSlack) << "an entry leaves the view's left side";
            EXPECT_LE(entry.xMax(), shown.xMax() + kSlack) << "an entry leaves the view's right side";
            lowest = std::min(lowest, entry.y);
        }
        EXPECT_NEAR(lowest - whole.y, kGap * scene.canvas->scale(), 1.0f) << "the content's foot misses its last row";
        if (whole.height > shown.height) {
            EXPECT_LE(whole.y, shown.y + kSlack) << "scrolled past the content's foot";
            EXPECT_GE(whole.yMax(), shown.yMax() - kSlack) << "scrolled past the content's top";
        }
    }

    World world{5};
    GameScene scene;
};

class CodexListTurns : public ::testing::TestWithParam<std::tuple<bool, ListCase>> {
protected:
    const ListCase& list() const { return std::get<1>(GetParam()); }
    ShippedBook book{std::get<0>(GetParam())};
};

TEST_P(CodexListTurns, TheListLaysOutAgainEachTimeTheScreenTurnsWhileItIsShown) {
    book.Open(list().taps);
    book.ExpectLaidOut(list().list, list().uprightColumns, "upright");
    book.At(kMenu + list().list).GetComponent<ScrollRect>()->SetVerticalNormalizedPosition(0.0f);  // at its foot
    book.Turn(kTurned);
    book.ExpectLaidOut(list().list, list().turnedColumns, "turned");
    book.Turn(kUpright);
    book.ExpectLaidOut(list().list, list().uprightColumns, "upright again");
}

INSTANTIATE_TEST_SUITE_P(Lists, CodexListTurns,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(kPacks, kCards)),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param).name) +
                                    (std::get<0>(info.param) ? "TurnedCanvas" : "UprightCanvas");
                         });

// Turned, the packs run past their view: a wheel notch toward the player shows what lies below,
// a finger dragged down brings the top back.
TEST(CodexTurned, ThePackListScrollsByWheelAndByFinger) {
    ShippedBook book(true);
    book.Open(kPacks.taps);
    book.Turn(kTurned);
    const std::string content = kMenu + kPacks.list + "/Content";
    const Rect view = book.RectAt(kMenu + kPacks.list);
    const float top = book.RectAt(content).yMax();
    ASSERT_GT(book.RectAt(content).height, view.height);
    book.world.input().Wheel(view.center(), -1.0f);
    book.Step();
    EXPECT_FLOAT_EQ(book.RectAt(content).yMax(), top + Input::kWheelStep);
    book.world.input().PointerDown(view.center());
    book.world.input().PointerMove(view.center() - glm::vec2(0.0f, 60.0f));
    book.world.input().PointerUp(view.center() - glm::vec2(0.0f, 60.0f));
    book.Step();
    EXPECT_FLOAT_EQ(book.RectAt(content).yMax(), top + Input::kWheelStep - 60.0f);
}

class CodexPageTurns : public ::testing::TestWithParam<bool> {
protected:
    ShippedBook book{GetParam()};
};

// Upright the picture stands above its names; turned, on their left and level with them.
TEST_P(CodexPageTurns, ACardsPageTurnsWithTheScreenWhileItIsShown) {
    book.Open(kCards.taps);
    book.Tap(kMenu + kCards.list + "/Content/CardEntry");
    const std::string page = std::string(kMenu) + "CodexCardInfosPanel/";
    const auto pictureAboveNames = [&] { return book.RectAt(page + "Card").y > book.RectAt(page + "Names").yMax(); };
    EXPECT_TRUE(pictureAboveNames());
    book.Turn(kTurned);
    const Rect picture = book.RectAt(page + "Card");
    const Rect names = book.RectAt(page + "Names");
    EXPECT_LT(picture.xMax(), names.x);
    EXPECT_LT(names.y, picture.yMax());
    EXPECT_GT(names.yMax(), picture.y);
    EXPECT_GE(std::min(picture.y, names.y), 0.0f);
    EXPECT_LE(std::max(picture.yMax(), names.yMax()), static_cast<float>(kTurned.height));
    book.Turn(kUpright);
    EXPECT_TRUE(pictureAboveNames());
}

INSTANTIATE_TEST_SUITE_P(Canvases, CodexPageTurns, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Turned" : "Upright"); });

}  // namespace
}  // namespace tf
