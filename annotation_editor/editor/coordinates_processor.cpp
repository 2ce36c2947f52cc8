#include "annotation_editor/editor/coordinates_processor.h"

#include <algorithm>
#include <cmath>

namespace annotation_editor {

QPointF DelegatingCoordinatesProcessor::process(const QPointF &offset) const
{
    QPointF result = offset;
    for (const auto &processor : m_processors)
        result = processor->process(result);
    return result;
}

QPointF KeepAnnotationsInImageBoundariesCoordinatesProcessor::process(const QPointF &offset) const
{
    return {std::clamp(offset.x(), 0.0, std::max(0.0, m_imageSize.width())),
            std::clamp(offset.y(), 0.0, std::max(0.0, m_imageSize.height()))};
}

QPointF SnapToPixelCoordinatesProcessor::process(const QPointF &offset) const
{
    // std::round rounds halves away from zero.
    return {std::round(offset.x()), std::round(offset.y())};
}

QPointF RoundToFractionalDigitsCoordinatesProcessor::process(const QPointF &offset) const
{
    const double factor = m_factor;
    return {std::round(offset.x() * factor) / factor, std::round(offset.y() * factor) / factor};
}

CoordinatesProcessorPtr imageCoordinatesProcessor(const EditorConfig &config,
                                                  const QSizeF &imageSize)
{
    CoordinatesProcessorPtr rounding;
    if (std::holds_alternative<SnapToPixelCoordinatesRounding>(config.coordinatesRounding))
        rounding = std::make_shared<SnapToPixelCoordinatesProcessor>();
    else
        rounding = std::make_shared<RoundToFractionalDigitsCoordinatesProcessor>(10000);
    return std::make_shared<DelegatingCoordinatesProcessor>(std::vector<CoordinatesProcessorPtr>{
        std::make_shared<KeepAnnotationsInImageBoundariesCoordinatesProcessor>(imageSize),
        rounding});
}

} // namespace annotation_editor
