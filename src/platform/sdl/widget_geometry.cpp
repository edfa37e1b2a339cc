/*
 * Turns rectangles, radii, slider values and colours into the numbers the painter draws with, in
 * pixels with y down. The functions keep no state and depend only on their arguments, so no order
 * of calls is needed. A radius from CornerRadiusPixels can be turned into a step count by
 * CornerSegments, and both fit RoundedRectPath. Colours stay floating point and unclamped in
 * Shaded; PackColor limits and rounds them to bytes.
 */
#include "platform/sdl/widget_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace tf {

glm::vec2 ToDrawSpace(glm::vec2 screenPoint, float screenHeight) {
    return {screenPoint.x, screenHeight - screenPoint.y};
}

// The flip swaps the vertical edges: on a screen 720 high, y 100 and yMax 150 become min.y 570 and
// max.y 620, so min stays the upper corner.
PixelRect ToDrawSpace(const Rect& screenRect, float screenHeight) {
    return {{screenRect.x, screenHeight - screenRect.yMax()}, {screenRect.xMax(), screenHeight - screenRect.y}};
}

float CornerRadiusPixels(float referenceRadius, float canvasScale, glm::vec2 size) {
    const float radius = referenceRadius * canvasScale;
    const float limit = std::max(0.0f, std::min(size.x, size.y) * 0.5f);
    // Written as a negation so that NaN also gives 0. A radius of 24 at scale 1.5 is 36, cut to 20
    // in a 100 by 40 rectangle.
    if (!(radius > 0.0f)) return 0.0f;
    return std::min(radius, limit);
}

// One step per 3 pixels of radius: 12 gives 4, and anything above 45 gives 16. The 0 for tiny
// radii makes RoundedRectPath return plain corners.
int CornerSegments(float radiusPixels) {
    if (radiusPixels <= 0.5f) return 0;
    return std::clamp(static_cast<int>(std::ceil(radiusPixels / 3.0f)), 2, 16);
}

std::vector<glm::vec2> RoundedRectPath(const PixelRect& rect, float radius, int segments) {
    radius = std::clamp(radius, 0.0f, std::min(rect.width(), rect.height()) * 0.5f);
    if (radius <= 0.0f || segments <= 0) {
        return {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
    }
    // With y down, angles growing from 180° walk clockwise on screen: top-left, top-right, ...
    const glm::vec2 centers[4] = {rect.min + radius,
                                  {rect.max.x - radius, rect.min.y + radius},
                                  rect.max - radius,
                                  {rect.min.x + radius, rect.max.y - radius}};
    constexpr float kQuarter = std::numbers::pi_v<float> * 0.5f;
    std::vector<glm::vec2> path;
    // Both ends of each arc are stored, so 4 segments make 20 points.
    path.reserve(static_cast<std::size_t>(4 * (segments + 1)));
    for (int corner = 0; corner < 4; ++corner) {
        const float start = std::numbers::pi_v<float> + kQuarter * static_cast<float>(corner);
        for (int step = 0; step <= segments; ++step) {
            const float angle = start + kQuarter * static_cast<float>(step) / static_cast<float>(segments);
            path.push_back(centers[corner] + radius * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    }
    return path;
}

PixelRect FitPreservingAspect(const PixelRect& rect, float aspect) {
    if (!(aspect > 0.0f) || rect.Empty()) return rect;
    glm::vec2 size = rect.size();
    // Only the side that is too long shrinks: 200 by 100 at aspect 1 becomes 100 by 100, starting
    // 50 pixels in. The empty check above keeps both divisions off zero.
    if (size.x / size.y > aspect) size.x = size.y * aspect;
    else size.y = size.x / aspect;
    const glm::vec2 min = rect.center() - size * 0.5f;
    return {min, min + size};
}

SliderGeometry LayoutSlider(const PixelRect& rect, float normalizedValue, Slider::Direction direction,
                            float canvasScale) {
    using D = Slider::Direction;
    const bool horizontal = direction == D::LeftToRight || direction == D::RightToLeft;
    // Indices into glm vectors (0 is x, 1 is y), so one set of formulas serves all four
    // directions.
    const int along = horizontal ? 0 : 1;
    const int across = 1 - along;
    const glm::vec2 size = rect.size();
    const float thin = std::clamp(size[across] * 0.35f, 6.0f * canvasScale, 16.0f * canvasScale);
    const float mid = rect.center()[across];
    // The knob sits where a tap would put the value, so the finger stays on it.
    float t = std::clamp(normalizedValue, 0.0f, 1.0f);
    // Drawing space has y down: "bottom to top" starts at the rect's larger y.
    const bool fromMax = direction == D::RightToLeft || direction == D::BottomToTop;
    // Right to left over x 0 to 200, a value of 0.25 becomes 0.75: the knob is at 150 and the fill
    // runs from 150 to 200.
    if (fromMax) t = 1.0f - t;
    const float knobAt = rect.min[along] + t * size[along];
    const float startAt = fromMax ? rect.max[along] : rect.min[along];

    SliderGeometry g;
    g.track = rect;
    g.track.min[across] = mid - thin * 0.5f;
    g.track.max[across] = mid + thin * 0.5f;
    g.fill = g.track;
    g.fill.min[along] = std::min(startAt, knobAt);
    g.fill.max[along] = std::max(startAt, knobAt);
    g.knobCenter[along] = knobAt;
    g.knobCenter[across] = mid;
    g.knobRadius = std::max(size[across] * 0.5f, 20.0f * canvasScale);
    return g;
}

Color Shaded(Color color, float alpha, float shade) {
    return {color.r * shade, color.g * shade, color.b * shade, color.a * alpha};
}

namespace {

std::uint32_t Channel(float value) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::uint32_t PackColor(const Color& color) {
    return Channel(color.r) | (Channel(color.g) << 8) | (Channel(color.b) << 16) | (Channel(color.a) << 24);
}

// Factors of 1 return the same packed value, since each byte survives the trip through float. A
// byte of 200 with shade 1.5 would be 300 and ends at 255.
std::uint32_t ScalePacked(std::uint32_t packed, float alpha, float shade) {
    const auto byte = [&](int shift) { return static_cast<float>((packed >> shift) & 0xFFu) / 255.0f; };
    return PackColor(Shaded({byte(0), byte(8), byte(16), byte(24)}, alpha, shade));
}

std::uint64_t HashBytes(std::uint64_t seed, const void* data, std::size_t size) {
    // Word-at-a-time multiply-xorshift: fast enough to hash a whole frame's vertices.
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    const auto mix = [](std::uint64_t h, std::uint64_t word) {
        h ^= word * kMul;
        h = (h << 29) | (h >> 35);
        return h * 0xBF58476D1CE4E5B9ull;
    };
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The size goes in first because the tail is padded with zeros: the bytes 1 and 1, 0 give the
    // same tail word and differ only by their length.
    std::uint64_t h = mix(seed, size);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        // Copied rather than read through a cast pointer, as the data need not be aligned to 8
        // bytes.
        std::memcpy(&word, bytes + i, 8);
        h = mix(h, word);
    }
    if (i < size) {
        std::uint64_t tail = 0;
        std::memcpy(&tail, bytes + i, size - i);
        h = mix(h, tail);
    }
    // Multiplication carries only upwards, so the high bits are folded back into the low ones.
    return h ^ (h >> 31);
}

}  // namespace tf
