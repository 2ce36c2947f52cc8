#pragma once

#include "annotation_editor/tools/common/undo_redo_history.h"
#include "annotation_editor/tools/lidar_segmentation/segmentation_tool_change.h"

#include "kestrum_common/utils/geometry_point.h"

#include <memory>
#include <vector>

namespace annotation_editor {

class PolygonFigureWithMutableList;

// The positions that one pan gesture or one tap added to the lasso being drawn. Its subject is
// the current lasso (or none); the results go back to the lasso processor's replaceSelection.
class AddPointsToSelectionSegmentationToolChange final
    : public SegmentationToolChange,
      public UndoRedoChange<std::shared_ptr<const PolygonFigureWithMutableList>>
{
public:
    using Lasso = std::shared_ptr<const PolygonFigureWithMutableList>;

    explicit AddPointsToSelectionSegmentationToolChange(
        std::vector<kestrum::common::Point2d> points)
        : m_points(std::move(points))
    {}

    [[nodiscard]] const std::vector<kestrum::common::Point2d> &points() const { return m_points; }
    [[nodiscard]] bool addsLassoPoints() const override { return true; }

    // Appends the points to the lasso (one version step), or starts a new lasso of them.
    Lasso redo(const Lasso &current) override;
    // Removes as many vertices from the lasso's end as the change has points (all of them when
    // the lasso has fewer); the lasso stays, possibly without vertices. None stays none.
    Lasso undo(const Lasso &current) override;

private:
    std::vector<kestrum::common::Point2d> m_points;
};

} // namespace annotation_editor
