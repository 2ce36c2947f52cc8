#include "kestrum_ui_kit/inputs/ui_kit_web_slider.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kestrum::ui_kit {

namespace {
const QColor kTrack = QColor::fromRgba(0xFFFF5C00);
constexpr double kThumbRadius = 8;
} // namespace

UIKitWebSlider::UIKitWebSlider(double value, std::function<void(double)> onChanged, double min,
                               double max, double width, QWidget *parent)
    : QWidget(parent), m_value(value), m_onChanged(std::move(onChanged)), m_min(min), m_max(max),
      m_width(width)
{
    setFixedSize(qRound(width), 2 * qRound(kThumbRadius) + 8);
    setCursor(Qt::PointingHandCursor);
}

void UIKitWebSlider::setValue(double value)
{
    m_value = value;
    update();
}

UIKitWebSlider::Bounds UIKitWebSlider::bounds(double windowWidth, double min, double max)
{
    const double upper = windowWidth / 1000.0 * max;
    return {min, std::max(min, upper)};
}

double UIKitWebSlider::shownValue(double value, const Bounds &bounds)
{
    if (std::isnan(value))
        return bounds.lower;
    return std::clamp(value, bounds.lower, bounds.upper);
}

double UIKitWebSlider::valueAt(double fraction, const Bounds &bounds)
{
    const double stop = std::round(std::clamp(fraction, 0.0, 1.0) * kDivisions) / kDivisions;
    return bounds.lower + stop * (bounds.upper - bounds.lower);
}

UIKitWebSlider::Bounds UIKitWebSlider::currentBounds() const
{
    return bounds(window() ? window()->width() : 0, m_min, m_max);
}

double UIKitWebSlider::shownValue() const
{
    return shownValue(m_value, currentBounds());
}

QRectF UIKitWebSlider::trackRect() const
{
    return {kThumbRadius, height() / 2.0 - 1, width() - 2 * kThumbRadius, 2};
}

QSize UIKitWebSlider::sizeHint() const
{
    return {qRound(m_width), 2 * qRound(kThumbRadius) + 8};
}

void UIKitWebSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Bounds range = currentBounds();
    const QRectF track = trackRect();
    const double span = range.upper - range.lower;
    const double fraction = span > 0 ? (shownValue() - range.lower) / span : 0;
    const double x = track.left() + fraction * track.width();
    painter.setPen(Qt::NoPen);
    QColor inactive = kTrack;
    inactive.setAlphaF(0.24);
    painter.setBrush(inactive);
    painter.drawRoundedRect(track, 1, 1);
    painter.setBrush(kTrack);
    painter.drawRoundedRect(QRectF(track.left(), track.top(), x - track.left(), track.height()), 1,
                            1);
    painter.drawEllipse(QPointF(x, track.center().y()), kThumbRadius, kThumbRadius);
}

void UIKitWebSlider::moveTo(double x)
{
    const QRectF track = trackRect();
    const double fraction = track.width() > 0 ? (x - track.left()) / track.width() : 0;
    const double value = valueAt(fraction, currentBounds());
    if (value == shownValue())
        return;
    m_value = value;
    update();
    if (m_onChanged)
        m_onChanged(value);
}

void UIKitWebSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_dragging = true;
    moveTo(event->position().x());
}

void UIKitWebSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        moveTo(event->position().x());
}

void UIKitWebSlider::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
}

} // namespace kestrum::ui_kit
