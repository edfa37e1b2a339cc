#include "platform/text_mesh.h"

#include <algorithm>

namespace tf {

float TextMesh::FittedFontSize(glm::vec2 unitExtent) const {
    float size = std::max(fontSize, 0.0f);
    // Extent grows in proportion to size, so each axis gives the largest size that fits it.
    if (unitExtent.x > 0.0f) size = std::min(size, std::max(boxSize.x, 0.0f) / unitExtent.x);
    if (unitExtent.y > 0.0f) size = std::min(size, std::max(boxSize.y, 0.0f) / unitExtent.y);
    return size;
}

}  // namespace tf
