/*
 * Holds the shared building steps for the game's interface: some functions create a rectangle and
 * place it in its parent, others dress an existing object as a panel, text or button. A caller
 * usually places a rectangle first and then passes it, or its object, to a dressing function.
 * Poses describe the same placements as plain data, which WhenWide uses to switch a rectangle
 * between an upright and a wide arrangement. Y grows upwards throughout, so moving down from a top
 * edge takes a negative offset.
 */
#include "scenes/scene_look.h"

#include <utility>

#include "platform/game_object.h"
#include "platform/localized_text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shape_layout.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf::look {
namespace {

// Relies on Pin listing its nine points row by row from the upper left. Index 5, for example,
// gives x = 2 * 0.5 = 1 and y = 1 - 1 * 0.5 = 0.5, the middle of the right side.
glm::vec2 PinPoint(Pin pin) {
    const int index = static_cast<int>(pin);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

RectTransform& NewRect(World& w, const std::string& name, GameObject* parent) {
    return w.CreateObject(name, parent).AddComponent<RectTransform>();
}

// A band across the parent's width, hung from its top (edge 1) or its foot (edge 0).
RectTransform& Band(World& w, const std::string& name, GameObject* parent, float edge, float distance, float height,
                    float sideInset) {
    RectTransform& rect = NewRect(w, name, parent);
    rect.SetAnchors({0.0f, edge}, {1.0f, edge});
    rect.SetPivot({0.5f, edge});
    // The anchors already span the parent's width, so the size is a difference from it: an inset
    // of 10 makes the band 20 narrower.
    rect.SetSizeDelta({-2.0f * sideInset, height});
    // A positive distance always moves the band inwards, which is down from the top and up from
    // the foot.
    rect.SetAnchoredPosition({0.0f, edge > 0.5f ? -distance : distance});
    return rect;
}

Image& ButtonFace(GameObject& object, Color fill) {
    Image& face = object.AddComponent<Image>();
    face.color = fill;
    face.cornerRadius = kButtonRadius;
    return face;
}

}  // namespace

// Anchor and pivot share one point, so a resize grows away from the pin, and an offset of {-8, -8}
// from the upper right corner moves inwards on both axes.
RectTransform& Pinned(World& w, const std::string& name, GameObject* parent, Pin pin, glm::vec2 offset,
                      glm::vec2 size) {
    RectTransform& rect = NewRect(w, name, parent);
    const glm::vec2 point = PinPoint(pin);
    rect.SetAnchors(point, point);
    rect.SetPivot(point);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

RectTransform& Filled(World& w, const std::string& name, GameObject* parent, float inset) {
    RectTransform& rect = NewRect(w, name, parent);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Negative because the anchors stretch to the parent's corners; zero would match its size
    // exactly.
    rect.SetSizeDelta({-2.0f * inset, -2.0f * inset});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

RectTransform& TopBand(World& w, const std::string& name, GameObject* parent, float top, float height,
                       float sideInset) {
    return Band(w, name, parent, 1.0f, top, height, sideInset);
}

RectTransform& BottomBand(World& w, const std::string& name, GameObject* parent, float bottom, float height,
                          float sideInset) {
    return Band(w, name, parent, 0.0f, bottom, height, sideInset);
}

// Gives the placement of Pinned as data, without creating an object.
RectPose PinnedPose(Pin pin, glm::vec2 offset, glm::vec2 size) {
    const glm::vec2 point = PinPoint(pin);
    return {point, point, point, offset, size};
}

RectPose FilledPose(float inset) { return InsetPose(inset, inset, inset, inset); }

// The offset makes up for unequal insets. With left 10 and right 30 in a parent 100 wide, the
// width is 60 and the centre moves by -10 to 40, so the rectangle spans 10 to 70.
RectPose InsetPose(float left, float top, float right, float bottom) {
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {(left - right) * 0.5f, (bottom - top) * 0.5f},
            {-(left + right), -(top + bottom)}};
}

// Call this once the rectangle stands in its upright pose, since the first call records that pose
// as the tall one. Later calls replace only the wide pose and, if one is given, the callback.
ShapeLayout& WhenWide(RectTransform& rect, const RectPose& wide, std::function<void(bool wide)> onShape) {
    ShapeLayout* layout = rect.gameObject().GetComponent<ShapeLayout>();
    if (!layout) {
        layout = &rect.gameObject().AddComponent<ShapeLayout>();
        // Recorded only when the component is new: by a later call the rectangle may already stand
        // in its wide pose.
        layout->tall = RectPose::Of(rect);
    }
    layout->wide = wide;
    if (onShape) layout->onShape = std::move(onShape);
    // Applies the arrangement at once, after both poses and the callback are in place.
    layout->Relayout();
    return *layout;
}

RectTransform& Column(World& w, const std::string& name, GameObject* parent) {
    RectTransform& rect = NewRect(w, name, parent);
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    // The width stays at the reference's however wide the parent is, while the height follows the
    // parent's.
    rect.SetSizeDelta({kReference.x, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

Image& MakePanel(GameObject& object) {
    Image& panel = object.AddComponent<Image>();
    panel.color = kPanel;
    panel.cornerRadius = kPanelRadius;
    panel.shadow = true;
    return panel;
}

VerticalLayoutGroup& StackRows(GameObject& panel, float spacing) {
    VerticalLayoutGroup& layout = panel.AddComponent<VerticalLayoutGroup>();
    layout.padding = {kMargin, kMargin, kMargin, kMargin};
    layout.spacing = spacing;
    layout.childAlignment = TextAnchor::UpperCenter;
    layout.childControlWidth = true;
    return layout;
}

Image& MakeDialogPanel(GameObject& object) {
    Image& panel = MakePanel(object);
    // Replaces just the colour; the rounded corners and shadow from MakePanel remain.
    panel.color = Color::White();
    return panel;
}

Text& MakeText(GameObject& object, float size, const char* font, Color color, TextAnchor alignment) {
    Text& text = object.AddComponent<Text>();
    text.fontSize = size;
    text.font = font;
    text.color = color;
    text.alignment = alignment;
    // Lets the pointer through to what lies behind, so a label does not block its own button.
    text.raycastTarget = false;
    return text;
}

void Localize(Text& text, LocalizedString entry) {
    // The callback holds the text weakly and checks it, so a string arriving after the text is
    // destroyed is dropped.
    text.gameObject().AddComponent<LocalizedText>(std::move(entry), [label = Weak<Text>(&text)](const std::string& value) {
        if (label) label->text = value;
    });
}

Text& ChildLabel(World& w, GameObject& parent, float size, const char* font, Color color, TextAnchor alignment) {
    return MakeText(Filled(w, "Label", &parent).gameObject(), size, font, color, alignment);
}

Button& MakePrimaryButton(RectTransform& rect, LocalizedString label, float size) {
    GameObject& object = rect.gameObject();
    Image& face = ButtonFace(object, kPrimary);
    face.bottomEdge = 6.0f;
    face.bottomEdgeColor = kPrimaryEdge;
    // Deep blue reads on the orange at every size (4.9:1); white would not (2.4:1).
    Localize(ChildLabel(object.world(), object, size, kBold, kText), std::move(label));
    return object.AddComponent<Button>();
}

Button& MakeSecondaryButton(RectTransform& rect, LocalizedString label, float size) {
    GameObject& object = rect.gameObject();
    Image& face = ButtonFace(object, Color::White());
    face.outlineWidth = 3.0f;
    face.outlineColor = kSecondaryLine;
    Localize(ChildLabel(object.world(), object, size, kBold, kSecondaryLine), std::move(label));
    return object.AddComponent<Button>();
}

Button& MakeSignButton(RectTransform& rect, const std::string& sign) {
    GameObject& object = rect.gameObject();
    Image& face = ButtonFace(object, Color::White());
    face.outlineWidth = 3.0f;
    face.outlineColor = kSecondaryLine;
    // The sign is written straight into the label, so it stays the same in every language.
    ChildLabel(object.world(), object, kHeadingSize, kBold, kSecondaryLine).text = sign;
    return object.AddComponent<Button>();
}

}  // namespace tf::look
