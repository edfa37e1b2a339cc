/*
 * Places children in equal cells, row by row. SetLayout() asks ColumnCount() for the columns,
 * derives the rows, aligns the whole block and hands each cell to PlaceChild().
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace tf {

void GridLayoutGroup::SetLayout() {
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    const int count = static_cast<int>(children.size());
    const int columns = ColumnCount(count);
    // Rounds up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    // A row that isn't full across counts only its occupied columns, so one short row is still
    // aligned as a block.
    const int usedColumns = std::min(columns, count);
    const glm::vec2 step = cellSize + spacing;
    const glm::vec2 block(static_cast<float>(usedColumns) * step.x - spacing.x,
                          static_cast<float>(rows) * step.y - spacing.y);
    const Rect inner = InnerRect();
    const glm::vec2 start = (inner.size() - block) * AlignmentShare(childAlignment);
    for (int k = 0; k < count; ++k) {
        const glm::vec2 cell(static_cast<float>(k % columns), static_cast<float>(k / columns));
        const glm::vec2 fromUpperLeft = start + cell * step;
        PlaceChild(*children[k], {inner.x + fromUpperLeft.x, inner.yMax() - fromUpperLeft.y}, cellSize);
    }
}

int GridLayoutGroup::ColumnCount(int count) const {
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return std::max(1, constraintCount);
        case Constraint::FixedRowCount: {
            const int rows = std::max(1, constraintCount);
            return std::max(1, (count + rows - 1) / rows);
        }
        case Constraint::Flexible:
            break;
    }
    // The last column has no gap after it, hence the spacing added to the width: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
    const float step = cellSize.x + spacing.x;
    if (step <= 0.0f) return std::max(1, count);
    // A hair of slack so a width of exactly n cells holds n of them despite rounding.
    const float fit = std::floor((InnerRect().width + spacing.x) / step + 1e-4f);
    return std::max(1, static_cast<int>(fit));
}

}  // namespace tf
