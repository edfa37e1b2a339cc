#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/color.h"
#include "platform/localization.h"
#include "platform/ui/text_anchor.h"

namespace tf {

class Button;
class GameObject;
class ShapeLayout;
struct RectPose;
class Image;
class RectTransform;
class Text;
class VerticalLayoutGroup;
class World;

// The game's look: palette, type and touch sizes at the 540×960 canvas reference, and the
// builders that give every widget of the scene that look.
namespace look {

constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

inline constexpr Color kText = Hex(0x1F3A5F);
inline constexpr Color kPanel = Hex(0xFFFFFF, 0.94f);
inline constexpr Color kPrimary = Hex(0xFF8A3D);
inline constexpr Color kPrimaryEdge = Hex(0xD96A22);
inline constexpr Color kSecondaryLine = Hex(0x2E5A88);
inline constexpr Color kPrimaryInk = Hex(0xB54708);  // orange for text on white (5.4:1)
inline constexpr Color kPlayer1 = Hex(0x0072B2);      // on white 5.2:1, so also its text colour
inline constexpr Color kPlayer2 = Hex(0xE69F00);      // fills and outlines only: as text it fades
inline constexpr Color kPlayer2Ink = Hex(0xA65F00);   // player 2's text on white (4.9:1)
inline constexpr Color kStarFull = Hex(0xFFC83D);
inline constexpr Color kStarEmpty = Hex(0xC9D6E3);
inline constexpr Color kVeil = Hex(0x1F3A5F, 0.35f);

// Content font names: the file stems in content/fonts.
inline constexpr const char* kRegular = "Comfortaa-Regular";
inline constexpr const char* kBold = "Comfortaa-Bold";
inline constexpr const char* kLucky = "LobsterTwo-BoldItalic";

inline constexpr float kHeadingSize = 40.0f;
inline constexpr float kButtonSize = 28.0f;
inline constexpr float kBodySize = 22.0f;
inline constexpr float kSmallSize = 14.0f;

inline constexpr glm::vec2 kReference{540.0f, 960.0f};
inline constexpr float kTouch = 48.0f;  // the smallest tappable side
inline constexpr float kGap = 12.0f;    // between neighbouring tappable things
inline constexpr float kMargin = 24.0f;
inline constexpr float kPanelRadius = 24.0f;
inline constexpr float kButtonRadius = 18.0f;
inline constexpr float kBigButtonHeight = 80.0f;
inline constexpr float kSmallButtonHeight = 56.0f;
inline constexpr float kBackButtonWidth = 150.0f;

// Where a rect hangs in its parent: the anchor, pivot and offset all refer to this point.
enum class Pin { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A rect of `size` whose `pin` point sits `offset` from the parent's same point (y up).
RectTransform& Pinned(World& w, const std::string& name, GameObject* parent, Pin pin, glm::vec2 offset,
                      glm::vec2 size);
// A rect covering the parent less `inset` on every side.
RectTransform& Filled(World& w, const std::string& name, GameObject* parent, float inset = 0.0f);
// A band across the parent's width, `height` high, its top `top` below the parent's top.
RectTransform& TopBand(World& w, const std::string& name, GameObject* parent, float top, float height,
                       float sideInset = 0.0f);
RectTransform& BottomBand(World& w, const std::string& name, GameObject* parent, float bottom, float height,
                          float sideInset = 0.0f);
// The portrait column: the reference width, centred, as high as the canvas.
RectTransform& Column(World& w, const std::string& name, GameObject* parent);

// Poses for a rect in a canvas wider than tall, with the meaning of Pinned and Filled.
RectPose PinnedPose(Pin pin, glm::vec2 offset, glm::vec2 size);
RectPose FilledPose(float inset = 0.0f);
// Covering the parent less these insets.
RectPose InsetPose(float left, float top, float right, float bottom);
// From now on the rect takes `wide` while its canvas is wider than tall, and goes back to the pose
// it has now otherwise; `onShape`, if given, hears each shape from now on.
ShapeLayout& WhenWide(RectTransform& rect, const RectPose& wide, std::function<void(bool wide)> onShape = nullptr);

// White at 94 %, round corners and a soft shadow.
Image& MakePanel(GameObject& object);
// The panel's children as rows from its top, each as wide as the panel less its margins.
VerticalLayoutGroup& StackRows(GameObject& panel, float spacing);
// A panel over other screens: opaque, so nothing under it reads through its text.
Image& MakeDialogPanel(GameObject& object);
Text& MakeText(GameObject& object, float size, const char* font = kRegular, Color color = kText,
               TextAnchor alignment = TextAnchor::MiddleCenter);
// Keeps the label on the entry in the selected language.
void Localize(Text& text, LocalizedString entry);
// A label over the whole rect of a new child; it lets taps through to its parent.
Text& ChildLabel(World& w, GameObject& parent, float size, const char* font, Color color,
                 TextAnchor alignment = TextAnchor::MiddleCenter);
// Orange with a darker bottom edge and white bold text.
Button& MakePrimaryButton(RectTransform& rect, LocalizedString label, float size = kButtonSize);
// White with a blue outline and blue text.
Button& MakeSecondaryButton(RectTransform& rect, LocalizedString label, float size = kButtonSize);
// A secondary button with a fixed text (arrows, signs).
Button& MakeSignButton(RectTransform& rect, const std::string& sign);

}  // namespace look
}  // namespace tf
