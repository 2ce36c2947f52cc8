#include "halvane/shared_widgets/trajectory_chart.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace halvane {

using kestrum::ui_kit::UIKitColor;
using kestrum::ui_kit::UIKitTheme;

namespace {

constexpr int kTrajectoryGridDivisions = 4;
const QColor kTrajectoryMarkerColor(0xFF, 0x5C, 0x00);

QColor trajectoryLineColor(const QWidget *context, int dimension)
{
    const QColor colors[] = {
        UIKitColor::getPrimary1(context), UIKitColor::getBlue1(context),
        UIKitColor::getSuccess1(context), UIKitColor::getWarning1(context),
        UIKitColor::getDanger1(context),  UIKitColor::getAccent2(context),
        UIKitColor::getBlue2(context),
    };
    return colors[dimension % static_cast<int>(std::size(colors))];
}

} // namespace

TrajectoryChart::TrajectoryChart(const TrajectoryData::Samples &samples, const QString &title,
                                 std::function<void(double)> onSeek, QWidget *parent)
    : QWidget(parent), m_samples(samples), m_title(title), m_onSeek(std::move(onSeek))
{
    setObjectName(QStringLiteral("trajectoryChart"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_lineCount = m_samples.empty() ? 0 : static_cast<int>(m_samples.front().size());
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const auto &sample : m_samples) {
        // Rows shorter than the first leave their missing dimensions out; extra values of a
        // longer row are not drawn.
        const std::size_t count = std::min(sample.size(), static_cast<std::size_t>(m_lineCount));
        for (std::size_t d = 0; d < count; ++d) {
            if (!std::isfinite(sample[d]))
                continue;
            low = std::min(low, sample[d]);
            high = std::max(high, sample[d]);
        }
    }
    if (!(low <= high)) {
        low = 0;
        high = 1;
    } else if (low == high) {
        low -= 1;
        high += 1;
    }
    m_yMin = low;
    m_yMax = high;
}

void TrajectoryChart::setProgress(double progress)
{
    if (std::isnan(progress))
        return;
    const double clamped = std::clamp(progress, 0.0, 1.0);
    if (clamped == m_progress)
        return;
    m_progress = clamped;
    update();
}

std::optional<double> TrajectoryChart::markerX() const
{
    if (m_samples.empty())
        return std::nullopt;
    const double last = static_cast<double>(m_samples.size() - 1);
    return std::clamp(m_progress * last, 0.0, last);
}

int TrajectoryChart::captionHeight() const
{
    return QFontMetrics(UIKitTheme::ksLabelSmall().font).height() + 4;
}

QRectF TrajectoryChart::plotRect() const
{
    const double top = captionHeight();
    return QRectF(kLabelStrip, top, std::max(0, width() - kLabelStrip - kRightMargin),
                  std::max(0.0, height() - top));
}

double TrajectoryChart::fractionAt(const QPointF &position) const
{
    const double span = width() - kLabelStrip - kRightMargin;
    if (span <= 0)
        return 0;
    return std::clamp((position.x() - kLabelStrip) / span, 0.0, 1.0);
}

void TrajectoryChart::seekAt(const QPointF &position)
{
    if (m_samples.empty() || !m_onSeek)
        return;
    m_onSeek(fractionAt(position));
}

void TrajectoryChart::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        seekAt(event->position());
    event->accept();
}

void TrajectoryChart::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        seekAt(event->position());
    event->accept();
}

void TrajectoryChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_plotCache = {};
}

void TrajectoryChart::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        m_plotCache = {};
}

QPixmap TrajectoryChart::renderPlot() const
{
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap(size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    const auto caption = UIKitTheme::ksLabelSmall();
    painter.setFont(caption.font);
    painter.setPen(UIKitColor::getTextColorL600D400(this));
    painter.drawText(QRectF(0, 0, width(), captionHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                     m_title);

    const QRectF plot = plotRect();
    if (plot.width() <= 0 || plot.height() <= 0)
        return pixmap;
    const QColor grid = UIKitColor::getWebBorderColor(this);
    QFont labelFont = caption.font;
    labelFont.setPixelSize(9);
    painter.setFont(labelFont);
    // Enough decimals to tell the grid lines apart, no more.
    const int decimals =
        std::clamp(2 - static_cast<int>(std::floor(std::log10(m_yMax - m_yMin))), 0, 6);
    for (int i = 0; i <= kTrajectoryGridDivisions; ++i) {
        const double y = plot.bottom() - plot.height() * i / kTrajectoryGridDivisions;
        const double x = plot.left() + plot.width() * i / kTrajectoryGridDivisions;
        painter.setPen(QPen(grid, 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const double value = m_yMin + (m_yMax - m_yMin) * i / kTrajectoryGridDivisions;
        painter.setPen(UIKitColor::getTextColorL600D400(this));
        // Labels stay inside the plot's height at its top and bottom lines.
        const double labelTop = std::clamp(y - 6, plot.top(), plot.bottom() - 12);
        painter.drawText(QRectF(0, labelTop, kLabelStrip - 4, 12),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(value, 'f', decimals));
    }

    const double last = std::max(1.0, static_cast<double>(m_samples.size()) - 1.0);
    const auto toPoint = [&](std::size_t index, double value) {
        return QPointF(plot.left() + plot.width() * static_cast<double>(index) / last,
                       plot.bottom() - plot.height() * (value - m_yMin) / (m_yMax - m_yMin));
    };
    painter.setClipRect(plot);
    for (int d = 0; d < m_lineCount; ++d) {
        QPainterPath path;
        bool open = false;
        for (std::size_t i = 0; i < m_samples.size(); ++i) {
            const auto &sample = m_samples[i];
            if (static_cast<std::size_t>(d) >= sample.size() || !std::isfinite(sample[d])) {
                open = false;
                continue;
            }
            const QPointF point = toPoint(i, sample[d]);
            if (open)
                path.lineTo(point);
            else
                path.moveTo(point);
            open = true;
        }
        painter.setPen(QPen(trajectoryLineColor(this, d), 1.5));
        painter.drawPath(path);
    }
    return pixmap;
}

void TrajectoryChart::paintEvent(QPaintEvent *)
{
    if (m_plotCache.isNull() || m_plotCache.devicePixelRatio() != devicePixelRatioF())
        m_plotCache = renderPlot();
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_plotCache);
    const auto x = markerX();
    const QRectF plot = plotRect();
    if (!x || plot.width() <= 0)
        return;
    const double last = static_cast<double>(m_samples.size() - 1);
    const double pixel = last > 0 ? plot.left() + plot.width() * (*x / last) : plot.left();
    QPen pen(kTrajectoryMarkerColor, 2);
    pen.setDashPattern({2.0, 1.0}); // dash 4, gap 2 in units of the 2 px pen width
    painter.setPen(pen);
    painter.drawLine(QPointF(pixel, plot.top()), QPointF(pixel, plot.bottom()));
}

} // namespace halvane
