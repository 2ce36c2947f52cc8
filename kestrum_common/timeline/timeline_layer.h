#pragma once

#include "kestrum_common/timeline/timeline_geometry.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QWidget;

namespace kestrum::common {

class TimelineController;
class TimelineLayer;

using TimelineLayerPtr = std::shared_ptr<const TimelineLayer>;
// Builds what a row's label cell shows.
using TimelineHeaderBuilder = std::function<QWidget *(QWidget *parent)>;

// A touchable part of a row, in row coordinates.
struct TimelineLayerHitRegion
{
    QRectF rect;
    QString tooltip; // empty: none
    std::function<void()> onTap;
};

// One row kind of a layered timeline: an immutable description that paints its body and
// names its touchable regions. A producer with new data builds new layers with new lists.
class TimelineLayer
{
public:
    TimelineLayer(QString id, QColor color, double height, TimelineHeaderBuilder headerBuilder);
    virtual ~TimelineLayer() = default;

    [[nodiscard]] const QString &id() const { return m_id; }
    [[nodiscard]] const QColor &color() const { return m_color; }
    [[nodiscard]] double height() const { return m_height; }
    [[nodiscard]] const TimelineHeaderBuilder &headerBuilder() const { return m_headerBuilder; }
    [[nodiscard]] virtual const std::vector<TimelineLayerPtr> &children() const;

    virtual void paintBody(QPainter &painter, const QSizeF &size,
                           const TimelineGeometry &geometry) const = 0;
    [[nodiscard]] virtual std::vector<TimelineLayerHitRegion>
    hitRegions(const QSizeF &size, const TimelineGeometry &geometry,
               TimelineController &controller) const;

    // Whether a row that showed `old` must repaint its body for this layer when the geometry
    // is unchanged. Rows repaint always unless the layer knows better.
    [[nodiscard]] virtual bool bodyDiffersFrom(const TimelineLayer &old) const;

private:
    QString m_id;
    QColor m_color;
    double m_height;
    TimelineHeaderBuilder m_headerBuilder;
};

// A heading row whose children are shown indented under it; its body is its colour at 6 %.
class TimelineGroupLayer final : public TimelineLayer
{
public:
    TimelineGroupLayer(QString id, QColor color, double height,
                       std::vector<TimelineLayerPtr> children, TimelineHeaderBuilder headerBuilder);

    [[nodiscard]] const std::vector<TimelineLayerPtr> &children() const override
    {
        return m_children;
    }
    void paintBody(QPainter &painter, const QSizeF &size,
                   const TimelineGeometry &geometry) const override;
    [[nodiscard]] bool bodyDiffersFrom(const TimelineLayer &old) const override;

private:
    std::vector<TimelineLayerPtr> m_children;
};

struct TimelineFlatLayer
{
    int depth = 0;
    TimelineLayerPtr layer;
};

// The layers depth-first in pre-order: each layer, then its children one level deeper.
[[nodiscard]] std::vector<TimelineFlatLayer>
flattenLayers(const std::vector<TimelineLayerPtr> &layers, int startDepth = 0);

} // namespace kestrum::common
