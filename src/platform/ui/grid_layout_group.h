#pragma once

#include <glm/glm.hpp>

#include "platform/ui/layout_group.h"

namespace tf {

// Cells of `cellSize`, filled row by row from the upper left; the block of cells is aligned in
// the inner rect by `childAlignment`.
class GridLayoutGroup final : public LayoutGroup {
public:
    // Flexible fits as many columns as the width allows (at least one).
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;

    // How many columns `count` children take.
    int ColumnCount(int count) const;
};

}  // namespace tf
