#pragma once

#include <glm/vec2.hpp>

#include "engine/core/EnumNames.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of cellSize, `spacing` apart, filled from startCorner along startAxis.
// Columns (rows) are fixed by the constraint or, when flexible, as many as fit the inner width
// (height). Every child gets the cell size. The block of used cells is placed by
// childAlignment. Preferred width: the fixed columns' width, or the current width when
// flexible; preferred height: the rows that the children need at that width.
class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup)
public:
    static void Reflect(TypeBuilder<GridLayoutGroup>& builder);

    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    float PreferredSize(int axis) const override;
    void SetLayout() override;

protected:
    void AppendSettings(std::vector<double>& out) const override;

private:
    // Columns and rows used for n children in an inner size.
    void CellCounts(int n, glm::vec2 inner, int& columns, int& rows) const;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Corner, UpperLeft, UpperRight, LowerLeft, LowerRight);
ENGINE_ENUM_NAMES(engine::GridLayoutGroup::StartAxis, Horizontal, Vertical);
ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Constraint, Flexible, FixedColumnCount, FixedRowCount);
