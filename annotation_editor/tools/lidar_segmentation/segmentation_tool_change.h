#pragma once

#include "annotation_editor/tools/common/undo_redo_history.h"

#include <vector>

namespace annotation_editor {

// Base of every change kept by the point selection flow's history: lasso points being drawn and
// the edits of the segmentation figure. Each concrete change also derives from the
// `UndoRedoChange` of its subject.
class SegmentationToolChange
{
public:
    virtual ~SegmentationToolChange() = default;
    // True for the changes that add points to the lasso being drawn.
    [[nodiscard]] virtual bool addsLassoPoints() const { return false; }
};

// The selection flow's history; the lasso-point steps are dropped once their lasso is finished.
class SegmentationChangesHistory final : public UndoRedoHistory<SegmentationToolChange>
{
public:
    // Removes every lasso-points change from the done and the undone list; the others keep
    // their order.
    void removeSelectionHistory()
    {
        const auto addsLassoPoints = [](const ChangePtr &change) {
            return change && change->addsLassoPoints();
        };
        std::erase_if(m_done, addsLassoPoints);
        std::erase_if(m_undone, addsLassoPoints);
    }
};

} // namespace annotation_editor
