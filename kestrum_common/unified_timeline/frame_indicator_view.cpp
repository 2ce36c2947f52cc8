#include "kestrum_common/unified_timeline/frame_indicator_view.h"

#include <kestrum_ui_kit/colors/ui_kit_color.h>

#include <QMouseEvent>
#include <QPainter>

namespace kestrum::common {

namespace {

constexpr int kIndicatorHeight = 60;
constexpr double kIndicatorGap = 2;
constexpr double kIndicatorDiamond = 6;
constexpr double kIndicatorRadius = 2;

} // namespace

FrameIndicatorView::FrameIndicatorView(bool selected, bool hasAnnotation,
                                       std::function<void()> onTap, int width, QWidget *parent)
    : QWidget(parent), m_selected(selected), m_hasAnnotation(hasAnnotation),
      m_onTap(std::move(onTap))
{
    setFixedSize(width, kIndicatorHeight);
    setCursor(Qt::PointingHandCursor);
}

QColor FrameIndicatorView::barColor() const
{
    if (m_selected)
        return ui_kit::UIKitColor::getPrimary1(this);
    if (m_hasAnnotation)
        return ui_kit::UIKitColor::getForeground4(this);
    return ui_kit::UIKitColor::getBorder1(this);
}

QRectF FrameIndicatorView::barRect() const
{
    return {0, 0, static_cast<double>(width()),
            kIndicatorHeight - kIndicatorGap - kIndicatorDiamond};
}

void FrameIndicatorView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(barColor());
    painter.setPen(m_hovered ? QPen(Qt::white, 1) : QPen(Qt::NoPen));
    painter.drawRoundedRect(barRect().adjusted(0.5, 0.5, -0.5, -0.5), kIndicatorRadius,
                            kIndicatorRadius);
    if (!m_hasAnnotation)
        return;
    painter.translate(width() / 2.0, kIndicatorHeight - kIndicatorDiamond / 2);
    painter.rotate(45);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui_kit::UIKitColor::getPrimary1(this));
    painter.drawRoundedRect(QRectF(-kIndicatorDiamond / 2, -kIndicatorDiamond / 2,
                                   kIndicatorDiamond, kIndicatorDiamond),
                            1, 1);
}

void FrameIndicatorView::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void FrameIndicatorView::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void FrameIndicatorView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_onTap)
        m_onTap();
}

} // namespace kestrum::common
