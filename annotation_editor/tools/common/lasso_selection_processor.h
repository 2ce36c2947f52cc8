#pragma once

#include "kestrum_common/utils/geometry_point.h"

#include <memory>
#include <optional>

namespace annotation_editor {

class PolygonFigureWithMutableList;

// Turns the pointer's pan positions and taps into a lasso polygon in screen pixels. A pan
// update is kept only when it leaves the open box of +-4 pixels around the last kept vertex,
// so consecutive vertices differ by at least 4 pixels on one axis; pan starts and taps are
// always kept. The vertex list grows in place: each step renews only the small lasso values.
// UI thread only.
class LassoSelectionProcessor
{
public:
    using Lasso = std::shared_ptr<const PolygonFigureWithMutableList>;

    LassoSelectionProcessor();
    virtual ~LassoSelectionProcessor();
    LassoSelectionProcessor(const LassoSelectionProcessor &) = delete;
    LassoSelectionProcessor &operator=(const LassoSelectionProcessor &) = delete;

    // Re-centres the thinning box on the position and starts a lasso there, or adds the
    // position to the current lasso.
    kestrum::common::Point2d onPanStart(kestrum::common::Point2d position);
    // None when the position lies strictly inside the thinning box; otherwise the box moves to
    // the position, which is added to the lasso and returned. std::logic_error before the
    // first onPanStart or without a current lasso.
    std::optional<kestrum::common::Point2d> onPanUpdate(kestrum::common::Point2d position);
    // Starts a lasso at the position or appends it, without moving the thinning box (a tap).
    void createLassoOrAddPoint(kestrum::common::Point2d position);

    // Makes the given lasso (or none) the current one and returns it: the lasso-points undo
    // and redo hand their result here.
    Lasso replaceSelection(Lasso lasso);
    // The lasso being drawn; none between lassos.
    [[nodiscard]] const Lasso &currentLasso() const { return m_currentLasso; }
    // Forgets the lasso being drawn (a cancelled lasso).
    void dropLasso() { m_currentLasso.reset(); }

protected:
    // Appends through the vertex list's modify; std::logic_error without a current lasso.
    void addPointToLasso(kestrum::common::Point2d position);
    void setNextSignificantLassoPointRange(kestrum::common::Point2d position);

    Lasso m_currentLasso;

private:
    // The open box around the last kept vertex; unset until the first pan start.
    struct ThinningBox
    {
        double left = 0;
        double right = 0;
        double top = 0;
        double bottom = 0;
    };
    std::optional<ThinningBox> m_nextSignificantLassoPointRange;
};

} // namespace annotation_editor
