#include "kestrum_ui_kit/inputs/ks_multi_thumb_slider.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kestrum::ui_kit {

KsMultiThumbSlider::KsMultiThumbSlider(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void KsMultiThumbSlider::setValues(std::vector<double> values)
{
    for (double &value : values)
        value = std::clamp(value, 0.0, 1.0);
    std::sort(values.begin(), values.end());
    if (values == m_values)
        return;
    m_values = std::move(values);
    update();
}

void KsMultiThumbSlider::setDivisions(int divisions)
{
    m_divisions = std::max(0, divisions);
}

void KsMultiThumbSlider::setThumbRadius(double radius)
{
    m_thumbRadius = radius;
    updateGeometry();
    update();
}

void KsMultiThumbSlider::setThumbColors(std::vector<QColor> colors)
{
    m_thumbColors = std::move(colors);
    update();
}

void KsMultiThumbSlider::setSegmentColors(std::vector<QColor> colors)
{
    m_segmentColors = std::move(colors);
    update();
}

void KsMultiThumbSlider::setTrackColor(const QColor &color)
{
    m_trackColor = color;
    update();
}

void KsMultiThumbSlider::setLabelColor(const QColor &color)
{
    m_labelColor = color;
    update();
}

void KsMultiThumbSlider::setLabelFormatter(std::function<QString(int, double)> formatter)
{
    m_labelFormatter = std::move(formatter);
    update();
}

bool KsMultiThumbSlider::moveThumb(int thumb, double value)
{
    if (thumb < 0 || thumb >= int(m_values.size()))
        return false;
    if (m_divisions > 0)
        value = std::round(value * m_divisions) / m_divisions;
    const double lowest = thumb == 0 ? 0.0 : m_values[std::size_t(thumb - 1)];
    const double highest =
        thumb + 1 == int(m_values.size()) ? 1.0 : m_values[std::size_t(thumb + 1)];
    value = std::clamp(value, lowest, highest);
    if (value == m_values[std::size_t(thumb)])
        return false;
    m_values[std::size_t(thumb)] = value;
    update();
    Q_EMIT valuesChanged(m_values);
    return true;
}

double KsMultiThumbSlider::trackLeft() const
{
    return m_thumbRadius;
}

double KsMultiThumbSlider::trackWidth() const
{
    return std::max(1.0, width() - 2 * m_thumbRadius);
}

double KsMultiThumbSlider::trackY() const
{
    return (m_labelFormatter ? kLabelHeight : 0.0) + m_thumbRadius;
}

double KsMultiThumbSlider::valueAt(double x) const
{
    return std::clamp((x - trackLeft()) / trackWidth(), 0.0, 1.0);
}

QPointF KsMultiThumbSlider::thumbCenter(int thumb) const
{
    return {trackLeft() + m_values.at(std::size_t(thumb)) * trackWidth(), trackY()};
}

QSize KsMultiThumbSlider::sizeHint() const
{
    return {200, int(std::ceil(trackY() + m_thumbRadius + 1))};
}

void KsMultiThumbSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double y = trackY();
    std::vector<double> stops{0.0};
    stops.insert(stops.end(), m_values.begin(), m_values.end());
    stops.push_back(1.0);
    for (std::size_t segment = 0; segment + 1 < stops.size(); ++segment) {
        const QColor color =
            segment < m_segmentColors.size() ? m_segmentColors[segment] : m_trackColor;
        const double from = trackLeft() + stops[segment] * trackWidth();
        const double to = trackLeft() + stops[segment + 1] * trackWidth();
        painter.fillRect(QRectF(from, y - kTrackHeight / 2, to - from, kTrackHeight), color);
    }
    for (int thumb = 0; thumb < int(m_values.size()); ++thumb) {
        const QPointF centre = thumbCenter(thumb);
        painter.setPen(Qt::NoPen);
        painter.setBrush(std::size_t(thumb) < m_thumbColors.size()
                             ? m_thumbColors[std::size_t(thumb)]
                             : m_trackColor);
        painter.drawEllipse(centre, m_thumbRadius, m_thumbRadius);
        if (m_labelFormatter) {
            painter.setPen(m_labelColor);
            const QRectF labelRect(centre.x() - 20, 0, 40, kLabelHeight);
            painter.drawText(labelRect, Qt::AlignCenter,
                             m_labelFormatter(thumb, m_values[std::size_t(thumb)]));
        }
    }
}

void KsMultiThumbSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_values.empty())
        return;
    const double value = valueAt(event->position().x());
    // The nearest thumb; among thumbs on one spot, the one the drag direction can move.
    int nearest = 0;
    double best = std::abs(m_values[0] - value);
    for (int thumb = 1; thumb < int(m_values.size()); ++thumb) {
        const double distance = std::abs(m_values[std::size_t(thumb)] - value);
        if (distance < best || (distance == best && value > m_values[std::size_t(thumb)])) {
            best = distance;
            nearest = thumb;
        }
    }
    m_draggedThumb = nearest;
    event->accept();
}

void KsMultiThumbSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (m_draggedThumb < 0)
        return;
    moveThumb(m_draggedThumb, valueAt(event->position().x()));
    event->accept();
}

void KsMultiThumbSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_draggedThumb >= 0 && event->button() == Qt::LeftButton) {
        moveThumb(m_draggedThumb, valueAt(event->position().x()));
        m_draggedThumb = -1;
    }
}

} // namespace kestrum::ui_kit
