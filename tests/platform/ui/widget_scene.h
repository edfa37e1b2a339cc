#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_size.h"
#include "platform/world.h"

namespace tf::test {

// Builds widget trees for the tests: a canvas on a screen of a given size, and rects under it.
class WidgetScene {
public:
    explicit WidgetScene(World& world, int width = 540, int height = 960) : world_(world) {
        world.service<ScreenSize>() = ScreenSize{width, height};
        GameObject& root = world.CreateObject("Canvas");
        root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<Canvas>();
    }

    GameObject& canvasObject() const { return canvas->gameObject(); }

    // A rect of `size` whose lower-left corner sits at `lowerLeft` of its parent's rect.
    RectTransform& Rect(const std::string& name, GameObject* parent, glm::vec2 lowerLeft, glm::vec2 size) {
        RectTransform& rect = Add(name, parent);
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(lowerLeft);
        return rect;
    }

    RectTransform& Add(const std::string& name, GameObject* parent) {
        GameObject& object = world_.CreateObject(name, parent ? parent : &canvasObject());
        return object.AddComponent<RectTransform>();
    }

    Canvas* canvas = nullptr;

private:
    World& world_;
};

}  // namespace tf::test
