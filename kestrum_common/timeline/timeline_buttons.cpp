#include "kestrum_common/timeline/timeline_buttons.h"

#include "kestrum_common/timeline/timeline_texts.h"

#include <kestrum_ui_kit/animation/ui_kit_animation_controller.h>
#include <kestrum_ui_kit/colors/ui_kit_color.h>
#include <kestrum_ui_kit/popups/ui_kit_tooltip.h>

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kestrum::common {

namespace {

constexpr int kTimelineTooltipDelayMs = 400;
constexpr double kTimelineTooltipOffset = 32;
constexpr double kTimelineDisabledOpacity = 0.3;
constexpr double kTimelineToggleIconSize = 12.8;
constexpr int kTimelineToggleSide = 30;
constexpr double kTimelineToggleRadius = 4;

} // namespace

TimelineIconButton::TimelineIconButton(ui_kit::UIKitIcon icon, double iconSize, int minimumSide,
                                       QString tooltip, QWidget *parent)
    : QWidget(parent), m_icon(icon), m_iconSize(iconSize), m_minimumSide(minimumSide)
{
    setCursor(Qt::PointingHandCursor);
    setTooltip(tooltip);
    setEnabled(false);
}

void TimelineIconButton::setIcon(ui_kit::UIKitIcon icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    update();
}

void TimelineIconButton::setTooltip(const QString &tooltip)
{
    if (m_tooltipText == tooltip && (m_tooltip || tooltip.isEmpty()))
        return;
    m_tooltipText = tooltip;
    if (m_tooltip) {
        m_tooltip->setMessage(tooltip);
        return;
    }
    ui_kit::UIKitTooltipOptions options;
    options.message = tooltip;
    options.waitDurationMs = kTimelineTooltipDelayMs;
    options.verticalOffset = kTimelineTooltipOffset;
    m_tooltip = ui_kit::UIKitTooltip::attach(this, options);
}

void TimelineIconButton::setIconColor(std::optional<QColor> color)
{
    if (m_iconColor == color)
        return;
    m_iconColor = color;
    update();
}

void TimelineIconButton::setAction(std::function<void()> action)
{
    m_action = std::move(action);
    setEnabled(static_cast<bool>(m_action));
    update();
}

QColor TimelineIconButton::shownIconColor() const
{
    QColor color = m_iconColor.value_or(ui_kit::UIKitColor::getTextColor(this));
    if (!isEnabled())
        color.setAlphaF(color.alphaF() * kTimelineDisabledOpacity);
    return color;
}

QSize TimelineIconButton::sizeHint() const
{
    const int side = std::max(m_minimumSide, static_cast<int>(std::ceil(m_iconSize)) + 16);
    return {side, side};
}

void TimelineIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_icon.paint(painter, QRectF(rect()), m_iconSize, shownIconColor());
}

void TimelineIconButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()) ||
        !m_action)
        return;
    // The action may rebuild the owner and delete this button.
    const auto action = m_action;
    action();
}

TimelineToggleIconButton::TimelineToggleIconButton(ui_kit::UIKitIcon onIcon,
                                                   ui_kit::UIKitIcon offIcon, QWidget *parent)
    : TimelineIconButton(offIcon, kTimelineToggleIconSize, kTimelineToggleSide, QString(), parent),
      m_onIcon(onIcon), m_offIcon(offIcon)
{
    setFixedSize(kTimelineToggleSide, kTimelineToggleSide);
    refresh();
}

void TimelineToggleIconButton::setOn(bool on)
{
    if (m_on == on)
        return;
    m_on = on;
    refresh();
}

void TimelineToggleIconButton::refresh()
{
    setIcon(m_on ? m_onIcon : m_offIcon);
    setIconColor(m_on ? std::optional<QColor>(QColor::fromRgba(kTimelineAccentRgba))
                      : std::nullopt);
}

TimelineSpinner::TimelineSpinner(int side, double stroke, std::optional<QColor> color,
                                 QWidget *parent)
    : QWidget(parent), m_side(side), m_stroke(stroke), m_color(color),
      m_turn(new ui_kit::UIKitAnimationController(this, std::chrono::milliseconds(1000)))
{
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_turn, &ui_kit::UIKitAnimationController::valueChanged, this,
            qOverload<>(&QWidget::update));
}

void TimelineSpinner::showEvent(QShowEvent *event)
{
    m_turn->repeat(0, 1, std::chrono::milliseconds(1000));
    QWidget::showEvent(event);
}

void TimelineSpinner::hideEvent(QHideEvent *event)
{
    m_turn->stop();
    QWidget::hideEvent(event);
}

void TimelineSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = m_color.value_or(ui_kit::UIKitColor::getForeground2(this));
    painter.setPen(QPen(color, m_stroke, Qt::SolidLine, Qt::RoundCap));
    const double inset = m_stroke / 2;
    const QRectF arc = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const int startAngle = static_cast<int>(-m_turn->value() * 360 * 16);
    painter.drawArc(arc, startAngle, 270 * 16);
}

TimelineLabel::TimelineLabel(const QString &text, const QFont &font, TimelineColorRole role,
                             QWidget *parent)
    : QLabel(text, parent), m_role(role)
{
    setFont(font);
    applyRole();
}

void TimelineLabel::applyRole()
{
    if (!m_role)
        return;
    const QColor colour = m_role(this);
    if (palette().color(QPalette::WindowText) == colour)
        return;
    QPalette shown = palette();
    shown.setColor(QPalette::WindowText, colour);
    setPalette(shown);
}

void TimelineLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        applyRole();
}

void TimelineLabel::showEvent(QShowEvent *event)
{
    applyRole();
    QLabel::showEvent(event);
}

TimelineFilledBox::TimelineFilledBox(TimelineColorRole role, double opacity, double radius,
                                     QWidget *parent)
    : QWidget(parent), m_role(role), m_opacity(opacity), m_radius(radius)
{}

void TimelineFilledBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor colour = m_role(this);
    colour.setAlphaF(colour.alphaF() * m_opacity);
    if (m_radius <= 0) {
        painter.fillRect(rect(), colour);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

QString timelineSpeedText(double speed)
{
    if (std::floor(speed) == speed)
        return QString::number(speed, 'f', 1) + QLatin1Char('x');
    return QString::number(speed) + QLatin1Char('x');
}

} // namespace kestrum::common
