/*
 * Places children in a grid of equally sized cells. CellCounts derives the columns and rows from
 * the child count, the constraint and the space inside the padding; PreferredSize turns those
 * counts into a size and SetLayout turns them into positions. Children fill the grid in
 * LayoutChildren order, along the start axis first.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(GridLayoutGroup);

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& b) {
    b.Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

void GridLayoutGroup::AppendSettings(std::vector<double>& out) const {
    LayoutGroup::AppendSettings(out);
    out.insert(out.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y,
                           static_cast<double>(startCorner), static_cast<double>(startAxis),
                           static_cast<double>(constraint), static_cast<double>(constraintCount)});
}

namespace {
int Fit(float inner, float cell, float gap) {
    const float step = cell + gap;
    if (step <= 0)
        return 1;
    return std::max(1, static_cast<int>(std::floor((inner + gap + 0.001f) / step)));
}
// Rounds up: 7 children at 3 per line give (7 + 2) / 3 = 3 lines.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 0;
}
float Span(int count, float cell, float gap) {
    return count > 0 ? static_cast<float>(count) * cell + static_cast<float>(count - 1) * gap
                     : 0.0f;
}
}  // namespace

void GridLayoutGroup::CellCounts(int n, glm::vec2 inner, int& columns, int& rows) const {
    const int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        // Capped at n so that a part-filled single row is aligned by its real width: 4 fixed
        // columns with 2 children give 2 columns and 1 row.
        columns = std::min(count, n);
        rows = CeilDiv(n, count);
        return;
    }
    if (constraint == Constraint::FixedRowCount) {
        rows = std::min(count, n);
        columns = CeilDiv(n, count);
        return;
    }
    if (startAxis == StartAxis::Horizontal) {
        const int perRow = Fit(inner.x, cellSize.x, spacing.x);
        columns = std::min(perRow, n);
        rows = CeilDiv(n, perRow);
    } else {
        const int perColumn = Fit(inner.y, cellSize.y, spacing.y);
        rows = std::min(perColumn, n);
        columns = CeilDiv(n, perColumn);
    }
}

float GridLayoutGroup::PreferredSize(int axis) const {
    const int n = static_cast<int>(LayoutChildren().size());
    const RectTransform* self = GetRectTransform();
    const glm::vec2 size = self ? self->GetRect().Size() : glm::vec2(0.0f);
    if (axis == 0) {
        // A flexible grid derives its columns from its width, so it asks for the width it already
        // has.
        if (constraint == Constraint::Flexible)
            return size.x;
        int columns = 0, rows = 0;
        CellCounts(n, size, columns, rows);
        // Undoes the cap at n, so the preferred width reserves all the fixed columns even with
        // fewer children.
        if (constraint == Constraint::FixedColumnCount)
            columns = std::max(1, constraintCount);
        return PaddingTotal(0) + Span(columns, cellSize.x, spacing.x);
    }
    int columns = 0, rows = 0;
    // In a flexible grid that fills rows first, the row count follows from the current width, so
    // the width must be set before this height is read.
    CellCounts(n, size - glm::vec2(PaddingTotal(0), PaddingTotal(1)), columns, rows);
    return PaddingTotal(1) + Span(rows, cellSize.y, spacing.y);
}

void GridLayoutGroup::SetLayout() {
    const RectTransform* self = GetRectTransform();
    if (!self)
        return;
    const auto children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    const glm::vec2 inner = self->GetRect().Size() - glm::vec2(PaddingTotal(0), PaddingTotal(1));
    int columns = 0, rows = 0;
    CellCounts(n, inner, columns, rows);
    // The alignment factor shares out the free space: inner width 400, columns spanning 320 and a
    // factor of 0.5 shift the grid by 40.
    const float startX =
        PaddingStart(0) + (inner.x - Span(columns, cellSize.x, spacing.x)) * AlignmentOnAxis(0);
    const float startY =
        PaddingStart(1) + (inner.y - Span(rows, cellSize.y, spacing.y)) * AlignmentOnAxis(1);
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int col, row;
        if (startAxis == StartAxis::Horizontal) {
            // With 3 columns, index 4 lands in column 1 of row 1. The lower bound of 1 rules out a
            // division by zero.
            col = i % std::max(1, columns);
            row = i / std::max(1, columns);
        } else {
            row = i % std::max(1, rows);
            col = i / std::max(1, rows);
        }
        // Mirrors the index within the grid: of 3 columns, 0 becomes 2. A part-filled last row
        // then leaves its empty cells on the left.
        if (fromRight)
            col = columns - 1 - col;
        if (fromBottom)
            row = rows - 1 - row;
        RectTransform& c = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(c, 0, startX + static_cast<float>(col) * (cellSize.x + spacing.x),
                          cellSize.x);
        SetChildAlongAxis(c, 1, startY + static_cast<float>(row) * (cellSize.y + spacing.y),
                          cellSize.y);
    }
}

}  // namespace engine
