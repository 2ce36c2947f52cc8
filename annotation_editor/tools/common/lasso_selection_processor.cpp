#include "annotation_editor/tools/common/lasso_selection_processor.h"

#include "annotation_editor/tools/polygon/polygon_figure_with_mutable_list.h"

#include <stdexcept>

namespace annotation_editor {
namespace {

// How far, in logical pixels on either axis, the pointer must move from the last kept vertex.
constexpr double kLassoThinningDistance = 4;

} // namespace

LassoSelectionProcessor::LassoSelectionProcessor() = default;
LassoSelectionProcessor::~LassoSelectionProcessor() = default;

kestrum::common::Point2d LassoSelectionProcessor::onPanStart(kestrum::common::Point2d position)
{
    setNextSignificantLassoPointRange(position);
    createLassoOrAddPoint(position);
    return position;
}

std::optional<kestrum::common::Point2d>
LassoSelectionProcessor::onPanUpdate(kestrum::common::Point2d position)
{
    if (!m_nextSignificantLassoPointRange)
        throw std::logic_error("A lasso pan update came before its pan start");
    const ThinningBox &box = *m_nextSignificantLassoPointRange;
    // Strict comparisons: a position on the border, or with a coordinate that is not a
    // number, is kept.
    if (box.left < position.x && position.x < box.right && box.top < position.y &&
        position.y < box.bottom)
        return std::nullopt;
    setNextSignificantLassoPointRange(position);
    addPointToLasso(position);
    return position;
}

void LassoSelectionProcessor::createLassoOrAddPoint(kestrum::common::Point2d position)
{
    if (!m_currentLasso) {
        m_currentLasso = PolygonFigureWithMutableList::createLasso({position});
        return;
    }
    addPointToLasso(position);
}

LassoSelectionProcessor::Lasso LassoSelectionProcessor::replaceSelection(Lasso lasso)
{
    m_currentLasso = std::move(lasso);
    return m_currentLasso;
}

void LassoSelectionProcessor::addPointToLasso(kestrum::common::Point2d position)
{
    if (!m_currentLasso)
        throw std::logic_error("A lasso point was added without a current lasso");
    const PolygonDataWithMutableList &data = m_currentLasso->data();
    MutableLongIterable vertices = data.vertices().modify(
        [position](MutableLongIterable::List &list) { list.push_back(position); });
    m_currentLasso = m_currentLasso->copyWith(data.copyWith(std::move(vertices)));
}

void LassoSelectionProcessor::setNextSignificantLassoPointRange(kestrum::common::Point2d position)
{
    m_nextSignificantLassoPointRange =
        ThinningBox{position.x - kLassoThinningDistance, position.x + kLassoThinningDistance,
                    position.y - kLassoThinningDistance, position.y + kLassoThinningDistance};
}

} // namespace annotation_editor
