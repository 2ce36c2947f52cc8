#include "kestrum_ui_kit/buttons/ui_kit_web_base_toolbar_button.h"

#include "kestrum_ui_kit/animation/ui_kit_animation_controller.h"
#include "kestrum_ui_kit/animation/ui_kit_curve.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"
#include "kestrum_ui_kit/theme/ui_kit_scope.h"

#include "kestrum_ui_kit/animation/ui_kit_timer.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kestrum::ui_kit {

namespace {
constexpr double kChildInset = 2.0;
constexpr double kBaseToolbarButtonContentGap = 6.0;
} // namespace

const QColor &UIKitWebBaseToolbarButton::focusColor()
{
    static const QColor color = QColor::fromRgba(0xFF88FB75);
    return color;
}

UIKitWebBaseToolbarButton::UIKitWebBaseToolbarButton(const ToolbarButtonOptions &options,
                                                     QWidget *parent)
    : QWidget(parent), m_options(options), m_sink([this] {
          if (m_options.onPressed)
              m_options.onPressed();
      }),
      m_tracker({[this] {
                     m_sink.down();
                     m_pressed = true;
                     update();
                     startHoldTimer();
                 },
                 [this] {
                     m_pressed = false;
                     update();
                     stopHoldTimer();
                     m_sink.up();
                 },
                 [this] {
                     m_pressed = false;
                     m_sink.cancel();
                     stopHoldTimer();
                     update();
                 }})
{
    setObjectName(QStringLiteral("hv-toolbar-button"));
    setAttribute(Qt::WA_Hover);
    m_holdTimer = new UIKitTimer(this);
    connect(m_holdTimer, &UIKitTimer::timeout, this, &UIKitWebBaseToolbarButton::holdTick);
    apply();
}

UIKitWebBaseToolbarButton::~UIKitWebBaseToolbarButton()
{
    stopHoldTimer();
}

void UIKitWebBaseToolbarButton::setOptions(const ToolbarButtonOptions &options)
{
    m_options = options;
    apply();
}

void UIKitWebBaseToolbarButton::setBackgroundColors(const QColor &color, const QColor &tapColor,
                                                    const QColor &hoverColor)
{
    if (m_options.color == color && m_options.tapColor == tapColor &&
        m_options.hoverColor == hoverColor)
        return;
    m_options.color = color;
    m_options.tapColor = tapColor;
    m_options.hoverColor = hoverColor;
    update();
}

void UIKitWebBaseToolbarButton::apply()
{
    // A new press controller keeps the old one's position, so a change mid-press does not jump.
    const double value = m_press ? m_press->value() : 0.0;
    delete m_press;
    m_press = new UIKitAnimationController(UIKitScope::clock(this), m_options.animationDuration / 2,
                                           0.0, 1.0, this);
    m_press->setValue(value);
    connect(m_press, &UIKitAnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    m_sink.setController(m_press);

    delete m_tooltip;
    m_tooltip = nullptr;
    if (isInteractive()) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        if (m_options.tooltip)
            m_tooltip =
                UIKitTooltip::attach(this, UIKitTooltipOptions::toolbar(*m_options.tooltip));
    } else {
        unsetCursor();
        setFocusPolicy(Qt::NoFocus);
        m_hovered = m_pressed = m_focused = false;
        stopHoldTimer();
    }
    if (std::isfinite(m_options.width)) {
        setFixedSize(qRound(m_options.width), qRound(m_options.height));
    } else {
        setFixedHeight(qRound(m_options.height));
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    update();
}

QSize UIKitWebBaseToolbarButton::sizeHint() const
{
    if (std::isfinite(m_options.width))
        return QSize(qRound(m_options.width), qRound(m_options.height));
    double width = m_options.icon.isNull() ? 0 : m_options.iconSize;
    if (!m_options.label.isEmpty())
        width += QFontMetricsF(m_options.labelStyle.font).horizontalAdvance(m_options.label) +
                 (m_options.icon.isNull() ? 0 : kBaseToolbarButtonContentGap);
    return QSize(int(std::ceil(width + 2 * m_options.borderRadius)), qRound(m_options.height));
}

QColor UIKitWebBaseToolbarButton::currentColor() const
{
    if (m_pressed)
        return m_options.tapColor;
    if (m_hovered)
        return m_options.hoverColor;
    if (m_focused)
        return focusColor();
    return m_options.color;
}

double UIKitWebBaseToolbarButton::childOffset() const
{
    if (!m_options.animatePress)
        return 0.0;
    return -kChildInset + UIKitCurve::easeInOut().transform(m_press->value()) * kChildInset;
}

void UIKitWebBaseToolbarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor background = currentColor();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_options.borderRadius, m_options.borderRadius);
    painter.fillPath(shape, background);
    painter.setClipPath(shape);
    painter.translate(0, childOffset());
    painter.fillPath(shape, background);
    const QRectF area = QRectF(rect()).adjusted(0, kChildInset, 0, 0);
    double contentWidth = m_options.icon.isNull() ? 0 : m_options.iconSize;
    const double labelWidth =
        m_options.label.isEmpty()
            ? 0
            : QFontMetricsF(m_options.labelStyle.font).horizontalAdvance(m_options.label);
    if (labelWidth > 0)
        contentWidth += labelWidth + (m_options.icon.isNull() ? 0 : kBaseToolbarButtonContentGap);
    double x = area.center().x() - contentWidth / 2;
    if (!m_options.icon.isNull()) {
        const QRectF box(x, area.center().y() - m_options.iconSize / 2, m_options.iconSize,
                         m_options.iconSize);
        m_options.icon.paint(painter, box, m_options.iconSize, m_options.contentColor);
        x += m_options.iconSize + kBaseToolbarButtonContentGap;
    }
    if (labelWidth > 0) {
        painter.setFont(m_options.labelStyle.font);
        painter.setPen(m_options.labelStyle.color.value_or(m_options.contentColor));
        painter.drawText(QRectF(x, area.top(), labelWidth + 1, area.height()),
                         Qt::AlignVCenter | Qt::AlignLeft, m_options.label);
    }
}

void UIKitWebBaseToolbarButton::setHovered(bool hovered)
{
    if (!isInteractive() || m_hovered == hovered)
        return;
    m_hovered = hovered;
    update();
    if (m_options.onHover)
        m_options.onHover(hovered);
}

void UIKitWebBaseToolbarButton::enterEvent(QEnterEvent *event)
{
    setHovered(true);
    QWidget::enterEvent(event);
}

void UIKitWebBaseToolbarButton::leaveEvent(QEvent *event)
{
    setHovered(false);
    QWidget::leaveEvent(event);
}

void UIKitWebBaseToolbarButton::focusInEvent(QFocusEvent *event)
{
    // Only keyboard focus is highlighted.
    if (isInteractive() && event->reason() != Qt::MouseFocusReason) {
        m_focused = true;
        update();
    }
    QWidget::focusInEvent(event);
}

void UIKitWebBaseToolbarButton::focusOutEvent(QFocusEvent *event)
{
    m_focused = false;
    update();
    QWidget::focusOutEvent(event);
}

void UIKitWebBaseToolbarButton::mousePressEvent(QMouseEvent *event)
{
    if (!isInteractive() || !m_tracker.press(*event))
        QWidget::mousePressEvent(event);
}

void UIKitWebBaseToolbarButton::mouseMoveEvent(QMouseEvent *event)
{
    m_tracker.move(*event, rect());
}

void UIKitWebBaseToolbarButton::mouseReleaseEvent(QMouseEvent *event)
{
    m_tracker.release(*event, rect());
}

void UIKitWebBaseToolbarButton::startHoldTimer()
{
    if (!m_options.onHold)
        return;
    stopHoldTimer();
    m_holdRepeating = false;
    m_holdTimer->start(m_options.holdDelay, true);
}

void UIKitWebBaseToolbarButton::stopHoldTimer()
{
    if (m_holdTimer)
        m_holdTimer->stop();
    m_holdRepeating = false;
}

void UIKitWebBaseToolbarButton::holdTick()
{
    if (!m_pressed) {
        stopHoldTimer();
        return;
    }
    if (!m_holdRepeating) {
        // The delay has passed: the repeat starts, its first call one interval later.
        m_holdRepeating = true;
        m_holdTimer->start(m_options.holdInterval, false);
        return;
    }
    if (m_options.onHold)
        m_options.onHold();
}

} // namespace kestrum::ui_kit
