#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace tf {

// An axis-aligned rectangle: `x`, `y` is its lower-left corner, y pointing up.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const Rect&, const Rect&) = default;

    static Rect FromMinMax(glm::vec2 a, glm::vec2 b) {
        const glm::vec2 lo = glm::min(a, b);
        const glm::vec2 hi = glm::max(a, b);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }

    // Edges count as inside, so a tap on the shared edge of two rects hits one of them.
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.x <= xMax() && point.y >= y && point.y <= yMax();
    }
    Rect Intersect(const Rect& other) const {
        const glm::vec2 lo = glm::max(min(), other.min());
        const glm::vec2 hi = glm::max(lo, glm::min(max(), other.max()));
        return FromMinMax(lo, hi);
    }
};

}  // namespace tf
