#include "annotation_editor/tools/lidar_segmentation/add_points_to_selection_segmentation_tool_change.h"

#include "annotation_editor/tools/polygon/polygon_figure_with_mutable_list.h"

#include <algorithm>

namespace annotation_editor {

AddPointsToSelectionSegmentationToolChange::Lasso
AddPointsToSelectionSegmentationToolChange::redo(const Lasso &current)
{
    if (!current)
        return PolygonFigureWithMutableList::createLasso(m_points);
    const PolygonDataWithMutableList &data = current->data();
    MutableLongIterable vertices = data.vertices().modify([this](MutableLongIterable::List &list) {
        list.insert(list.end(), m_points.begin(), m_points.end());
    });
    return current->copyWith(data.copyWith(std::move(vertices)));
}

AddPointsToSelectionSegmentationToolChange::Lasso
AddPointsToSelectionSegmentationToolChange::undo(const Lasso &current)
{
    if (!current)
        return nullptr;
    const PolygonDataWithMutableList &data = current->data();
    MutableLongIterable vertices = data.vertices().modify([this](MutableLongIterable::List &list) {
        const std::size_t removed = std::min(m_points.size(), list.size());
        list.erase(list.end() - static_cast<std::ptrdiff_t>(removed), list.end());
    });
    return current->copyWith(data.copyWith(std::move(vertices)));
}

} // namespace annotation_editor
