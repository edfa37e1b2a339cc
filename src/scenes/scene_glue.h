#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object.h"

namespace tf {

class Canvas;
class Text;

// Keeps the whole reference layout on screen: a canvas wider than the reference shape fits its
// height, a narrower one its width, so the canvas is never smaller than the reference either way.
// With `turnWithScreen` a screen wider than tall is fitted to the reference turned on its side:
// a turned phone keeps the size of its text, and a landscape window lays out for its own shape.
class CanvasFitter final : public Component {
public:
    Canvas* canvas = nullptr;  // on the same object
    glm::vec2 reference{540.0f, 960.0f};  // taller than wide
    bool turnWithScreen = false;

    void Update() override;

    // 0 (fit the width) or 1 (fit the height) for a screen of that size.
    static float MatchFor(glm::vec2 screen, glm::vec2 reference);
};

// Keeps a 3D group under a widget: each frame the group moves, in its own horizontal plane, to
// where the main camera shows the widget's middle, so the layout decides where it is seen.
class FollowWidget final : public Component {
public:
    Weak<GameObject> widget;

    void LateUpdate() override;
};

// Shows a caption and a value another component writes as one line, the value in bold, so the
// line centres as a whole whatever the language and the value's length.
class CaptionedLine final : public Component {
public:
    Text* line = nullptr;  // on the same object
    Weak<Text> value;      // not drawn itself
    std::string caption;

    void LateUpdate() override;

private:
    std::string shownCaption_;
    std::string shownValue_;
};

// Hides its object at the end of the first frame it is shown in, after every component of the
// object has started: a screen whose components must restore settings at start-up.
class HiddenAfterFirstFrame final : public Component {
public:
    void LateUpdate() override;

private:
    bool done_ = false;
};

}  // namespace tf
