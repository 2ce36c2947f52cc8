#include "kestrum_common/timeline/timeline_layer.h"

#include <QPainter>

namespace kestrum::common {

namespace {

constexpr double kTimelineGroupFillOpacity = 0.06;

void flattenTimelineLayersInto(const std::vector<TimelineLayerPtr> &layers, int depth,
                               std::vector<TimelineFlatLayer> &out)
{
    for (const TimelineLayerPtr &layer : layers) {
        if (!layer)
            continue;
        out.push_back({depth, layer});
        flattenTimelineLayersInto(layer->children(), depth + 1, out);
    }
}

} // namespace

TimelineLayer::TimelineLayer(QString id, QColor color, double height,
                             TimelineHeaderBuilder headerBuilder)
    : m_id(std::move(id)), m_color(color), m_height(height),
      m_headerBuilder(std::move(headerBuilder))
{}

const std::vector<TimelineLayerPtr> &TimelineLayer::children() const
{
    static const std::vector<TimelineLayerPtr> none;
    return none;
}

std::vector<TimelineLayerHitRegion>
TimelineLayer::hitRegions(const QSizeF &, const TimelineGeometry &, TimelineController &) const
{
    return {};
}

bool TimelineLayer::bodyDiffersFrom(const TimelineLayer &) const
{
    return true;
}

TimelineGroupLayer::TimelineGroupLayer(QString id, QColor color, double height,
                                       std::vector<TimelineLayerPtr> children,
                                       TimelineHeaderBuilder headerBuilder)
    : TimelineLayer(std::move(id), color, height, std::move(headerBuilder)),
      m_children(std::move(children))
{}

void TimelineGroupLayer::paintBody(QPainter &painter, const QSizeF &size,
                                   const TimelineGeometry &) const
{
    QColor fill = color();
    fill.setAlphaF(fill.alphaF() * kTimelineGroupFillOpacity);
    painter.fillRect(QRectF(QPointF(0, 0), size), fill);
}

bool TimelineGroupLayer::bodyDiffersFrom(const TimelineLayer &old) const
{
    const auto *group = dynamic_cast<const TimelineGroupLayer *>(&old);
    return !group || group->color() != color();
}

std::vector<TimelineFlatLayer> flattenLayers(const std::vector<TimelineLayerPtr> &layers,
                                             int startDepth)
{
    std::vector<TimelineFlatLayer> out;
    flattenTimelineLayersInto(layers, startDepth, out);
    return out;
}

} // namespace kestrum::common
