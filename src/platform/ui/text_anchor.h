#pragma once

#include <glm/glm.hpp>

namespace tf {

// Where content sits inside a rect: a text's alignment, a layout group's child alignment.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The share of the free space that goes before the content: x from the left, y from the top.
inline glm::vec2 AlignmentShare(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

}  // namespace tf
