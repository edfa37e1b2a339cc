#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/widget_scene.h"

namespace tf {
namespace {

// Screen pixels of the pivot, worked out from the chain of parents on demand.
glm::vec2 PivotOnScreen(const GameObject& object, const Canvas& canvas) {
    return ResolvePlacement(object).pivot * canvas.scale();
}

// Widgets at several depths under a doubled canvas, none synced yet: a scaled panel, an object
// without a rect between a panel and its widgets, a column whose group sizes and moves its rows
// in the pass itself (each row with a child stretched over it), a list scrolled out of range,
// and a popup whose Transform was written directly. Each part gives its children a rect of
// another size than its parent's, so a widget placed in the wrong parent's rect lands elsewhere.
class CanvasLayoutPassTest : public testing::Test {
protected:
    CanvasLayoutPassTest() {
        RectTransform& panel = scene.Rect("Panel", nullptr, {60.0f, 200.0f}, {420.0f, 600.0f});
        panel.transform().localScale = glm::vec3(0.8f, 0.9f, 1.0f);
        GameObject& folder = world.CreateObject("Folder", &panel.gameObject());

        RectTransform& column = scene.Add("Column", &folder);
        column.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});  // hangs from the panel's upper right
        column.SetPivot({1.0f, 1.0f});
        column.SetAnchoredPosition({-20.0f, -30.0f});
        column.SetSizeDelta({300.0f, 280.0f});
        auto& group = column.gameObject().AddComponent<VerticalLayoutGroup>();
        group.spacing = 12.0f;
        group.padding = Padding{10.0f, 10.0f, 8.0f, 8.0f};
        group.childControlWidth = true;
        for (int i = 0; i < 3; ++i) {
            RectTransform& row = scene.Add("Row" + std::to_string(i), &column.gameObject());
            row.SetPivot({0.2f, 0.7f});
            row.SetSizeDelta({50.0f, 40.0f + 10.0f * static_cast<float>(i)});
            RectTransform& face = scene.Add("Face", &row.gameObject());
            face.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            face.SetPivot({0.9f, 0.1f});
            face.SetSizeDelta({-8.0f, -6.0f});
            RectTransform& mark = scene.Add("Mark", &face.gameObject());
            mark.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
            mark.SetSizeDelta({12.0f, 12.0f});
        }

        RectTransform& view = scene.Rect("View", &panel.gameObject(), {20.0f, 20.0f}, {200.0f, 240.0f});
        RectTransform& content = scene.Add("Content", &view.gameObject());
        content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content.SetPivot({0.5f, 1.0f});
        content.SetSizeDelta({0.0f, 700.0f});
        content.SetAnchoredPosition({0.0f, 900.0f});  // past its end: the pass clamps it back
        auto& scroll = view.gameObject().AddComponent<ScrollRect>();
        scroll.content = Weak<RectTransform>(&content);
        scroll.viewport = Weak<RectTransform>(&view);
        RectTransform& entry = scene.Add("Entry", &content.gameObject());
        entry.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        entry.SetAnchoredPosition({0.0f, -60.0f});
        entry.SetSizeDelta({150.0f, 50.0f});

        RectTransform& popup = scene.Add("Popup", &panel.gameObject());
        popup.SetSizeDelta({90.0f, 70.0f});
        popup.transform().SetPosition({333.0f, 777.0f, 0.0f});  // as a template copied at a screen point
        RectTransform& label = scene.Add("Label", &popup.gameObject());
        label.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        label.SetSizeDelta({30.0f, 20.0f});
    }

    void ExpectEveryTransformAtItsPivot(const std::string& when) {
        const std::function<void(const GameObject&, const std::string&)> visit = [&](const GameObject& object,
                                                                                        const std::string& path) {
            if (object.GetComponent<RectTransform>()) {
                const glm::vec3 placed = object.transform().position();
                const glm::vec2 pivot = PivotOnScreen(object, *scene.canvas);
                EXPECT_NEAR(placed.x, pivot.x, 1e-3f) << path << " " << when;
                EXPECT_NEAR(placed.y, pivot.y, 1e-3f) << path << " " << when;
            }
            for (const auto& child : object.children()) visit(*child, path + "/" + child->name);
        };
        visit(scene.canvasObject(), "Canvas");
    }

    World world;
    test::WidgetScene scene{world, 1080, 1920};
};

TEST_F(CanvasLayoutPassTest, OnePassPutsEveryTransformAtItsWidgetsPivot) {
    scene.canvas->UpdateLayout();
    ExpectEveryTransformAtItsPivot("after the first pass");
    // The group moves and resizes its rows again, the list is scrolled past its end again.
    auto* column = world.Find("Canvas/Panel/Folder/Column");
    ASSERT_NE(column, nullptr);
    column->GetComponent<VerticalLayoutGroup>()->spacing = 30.0f;
    column->GetComponent<RectTransform>()->SetSizeDelta({360.0f, 320.0f});
    world.Find("Canvas/Panel/View/Content")->GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, -500.0f});
    world.service<ScreenSize>() = ScreenSize{1280, 720};
    scene.canvas->UpdateLayout();
    ExpectEveryTransformAtItsPivot("after a change and a turned screen");
}

}  // namespace
}  // namespace tf
