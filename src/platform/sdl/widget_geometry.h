#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/color.h"
#include "platform/ui/rect.h"
#include "platform/ui/slider.h"

namespace tf {

// A rectangle in drawing space: pixels, origin at the top-left corner, y down (the engine's
// screen space has y up; the painter flips once, here).
struct PixelRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    friend bool operator==(const PixelRect&, const PixelRect&) = default;

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    PixelRect Inset(float by) const { return {min + by, max - by}; }
    PixelRect Offset(glm::vec2 by) const { return {min + by, max + by}; }
    PixelRect Intersect(const PixelRect& other) const {
        const glm::vec2 lo = glm::max(min, other.min);
        return {lo, glm::max(lo, glm::min(max, other.max))};
    }
};

// Screen pixels (origin lower-left, y up) to drawing pixels (origin top-left, y down).
glm::vec2 ToDrawSpace(glm::vec2 screenPoint, float screenHeight);
PixelRect ToDrawSpace(const Rect& screenRect, float screenHeight);

// A corner radius given in canvas reference pixels, in drawing pixels: scaled with the canvas and
// never more than half the rectangle's shorter side, so a pill stays a pill.
float CornerRadiusPixels(float referenceRadius, float canvasScale, glm::vec2 size);

// The outline of a rounded rectangle, clockwise on screen starting at the top-left corner's arc,
// `segments` steps per corner (a radius of 0 gives the four corners).
std::vector<glm::vec2> RoundedRectPath(const PixelRect& rect, float radius, int segments);

// Arc steps per corner that keep a curve smooth without wasting vertices on small radii.
int CornerSegments(float radiusPixels);

// The largest rectangle of `aspect` (width / height) centred inside `rect`.
PixelRect FitPreservingAspect(const PixelRect& rect, float aspect);

// Where a slider's parts go inside its rect: the track along the long axis, the filled part from
// the minimum end to the knob, and a round knob that stays inside the rect at both ends.
struct SliderGeometry {
    PixelRect track;
    PixelRect fill;
    glm::vec2 knobCenter{0.0f};
    float knobRadius = 0.0f;
};
SliderGeometry LayoutSlider(const PixelRect& rect, float normalizedValue, Slider::Direction direction,
                            float canvasScale);

// Colour as the painter draws it: the tint's alpha scaled by `alpha`, the RGB scaled by `shade`.
Color Shaded(Color color, float alpha, float shade = 1.0f);
// 8-bit RGBA packed as ImGui wants it (red in the low byte).
std::uint32_t PackColor(const Color& color);
// Multiplies a packed colour's channels: alpha by `alpha`, RGB by `shade`.
std::uint32_t ScalePacked(std::uint32_t packed, float alpha, float shade);

// A 64-bit hash of bytes, mixed into `seed`; equal inputs give equal hashes across runs.
std::uint64_t HashBytes(std::uint64_t seed, const void* data, std::size_t size);

}  // namespace tf
