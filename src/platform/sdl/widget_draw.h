#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/color.h"
#include "platform/sdl/widget_geometry.h"

struct ImDrawData;
struct ImDrawList;

namespace tf {

class Button;
class Dropdown;
class GameObject;
class Image;
class Slider;
class Text;
class Toggle;
class WidgetFonts;
class World;
struct Sprite;

// A picture as the draw list names it: the GL texture (as ImGui's texture id) and its size.
struct WidgetTexture {
    void* id = nullptr;
    int width = 0;
    int height = 0;
};
using TextureLookup = std::function<WidgetTexture(const Sprite&)>;

// One label as the painter laid it out, for checks that every shown text fits its box and reads
// against what lies behind it.
struct DrawnLabel {
    const GameObject* object = nullptr;
    std::string text;                // what the player reads, without tags
    PixelRect rect;                  // the box it is laid out in
    PixelRect block;                 // where its lines landed
    std::optional<PixelRect> clip;   // what cuts it off, if anything
    Color color;
    bool bold = false;               // every run in a bold face
    float smallestSize = 0.0f;       // of its runs, in canvas reference pixels
};

// A plain coloured area the painter filled (a face, a band, a chosen toggle).
struct DrawnFill {
    PixelRect rect;
    Color color;
};

// Hears of what the painter draws, in drawing order.
struct WidgetObserver {
    std::function<void(const DrawnLabel&)> label;
    std::function<void(const DrawnFill&)> fill;
};

// Draws every shown canvas of the world into one ImGui draw list, in drawing space (pixels,
// top-left origin): canvases by sorting order, each tree parents first and siblings in order, so
// what comes later lies on top; an open dropdown list over everything. Needs a frame begun on an
// ImGui context whose atlas holds `fonts`, but no GL: the painter renders the list afterwards.
// `observer`, when given, hears of every label and plain fill drawn.
void DrawWidgets(World& world, ImDrawList& list, const WidgetFonts& fonts, const TextureLookup& textures,
                 glm::vec2 screenSize, const WidgetObserver* observer = nullptr);

// A hash of what the draw data shows (vertex positions, texture coordinates and colours, indices,
// textures and clip rects): equal on two frames when they look the same.
std::uint64_t DrawDataSignature(const ImDrawData& data);

// The look of the parts the painter draws itself (slider, toggle, dropdown); LOOK's palette.
namespace widget_palette {
inline constexpr Color kInk{0x1F / 255.0f, 0x3A / 255.0f, 0x5F / 255.0f, 1.0f};      // text on light
inline constexpr Color kOutline{0x2E / 255.0f, 0x5A / 255.0f, 0x88 / 255.0f, 1.0f};  // secondary
inline constexpr Color kPrimary{1.0f, 0x8A / 255.0f, 0x3D / 255.0f, 1.0f};           // orange
inline constexpr Color kPrimaryEdge{0xD9 / 255.0f, 0x6A / 255.0f, 0x22 / 255.0f, 1.0f};
inline constexpr Color kTrack{0xC9 / 255.0f, 0xD6 / 255.0f, 0xE3 / 255.0f, 1.0f};
inline constexpr Color kChosen{1.0f, 0xE6 / 255.0f, 0xD3 / 255.0f, 1.0f};
}  // namespace widget_palette

// How a subtree is drawn: the clip rect in force and the pixels per canvas unit.
struct DrawState {
    std::optional<PixelRect> clip;
    float canvasScale = 1.0f;
};

// The walk behind DrawWidgets; one per frame.
class WidgetDrawer {
public:
    WidgetDrawer(World& world, ImDrawList& list, const WidgetFonts& fonts, const TextureLookup& textures,
                 glm::vec2 screenSize, const WidgetObserver* observer = nullptr);

    void DrawCanvasTree(GameObject& root);
    void DrawOpenDropdowns();
    // The keyboard's focus: a white halo and a deep blue ring just outside the focused widget.
    void DrawFocusRing();

private:
    void DrawObject(GameObject& object, DrawState state);
    void DrawOwnGraphics(GameObject& object, const DrawState& state);
    void DrawImage(const Image& image, const PixelRect& rect, float scale);
    void DrawStyledRect(const Image& image, const PixelRect& rect, float scale);
    void DrawText(const Text& text, const PixelRect& rect, float scale, const std::optional<PixelRect>& clip);
    void DrawSlider(const Slider& slider, const PixelRect& rect, float scale);
    void DrawToggle(const Toggle& toggle, const PixelRect& rect, float scale);
    void DrawDropdown(const Dropdown& dropdown, const PixelRect& rect, float scale);
    void DrawDropdownList(const Dropdown& dropdown);
    void DrawLabel(std::string_view text, std::string_view font, float size, const PixelRect& rect, Color color,
                   float pad);
    void DrawShadow(const PixelRect& rect, float radius, float blur, Color color);
    void DrawChevron(glm::vec2 center, float width, bool up, Color color, float thickness);

    // Post-passes over the vertices a subtree wrote, from vertex `first` on.
    void FadeVertices(int first, float alpha, float shade);
    void MoveVertices(int first, glm::vec2 by);
    void RotateVertices(int first, glm::vec2 pivot, float degrees);
    void HighlightVertices(int first, const PixelRect& rect, float lightAngle);
    int VertexCount() const;

    PixelRect ToDraw(const Rect& screenRect) const { return ToDrawSpace(screenRect, screen_.y); }

    World& world_;
    ImDrawList& list_;
    const WidgetFonts& fonts_;
    const TextureLookup& textures_;
    glm::vec2 screen_;
    const Button* pressed_ = nullptr;  // the button under a held pointer
    const WidgetObserver* observer_ = nullptr;
    void ReportFill(const PixelRect& rect, Color color) const;
};

}  // namespace tf
