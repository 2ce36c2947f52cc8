#include "kestrum_ui_kit/controls/ui_kit_joystick_controller.h"

#include "kestrum_ui_kit/theme/ui_kit_scope.h"

#include "kestrum_core/time/clock.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kestrum::ui_kit {

UIKitJoystickController::UIKitJoystickController(UIKitJoystickControllerOptions options,
                                                 QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-joystick"));
    if (!std::isfinite(m_options.size) || m_options.size < 0)
        m_options.size = 0;
    if (m_options.updateInterval.count() < 1)
        m_options.updateInterval = std::chrono::milliseconds(1);
    const int side = int(std::lround(m_options.size));
    setFixedSize(side, side);
    m_knob = QPointF(radius(), radius());
}

UIKitJoystickController::~UIKitJoystickController() = default;

bool UIKitJoystickController::isReporting() const
{
    return m_timer && m_timer->isActive();
}

void UIKitJoystickController::updatePosition(QPointF point)
{
    const double r = radius();
    const QPointF centre(r, r);
    const QPointF d = point - centre;
    const double length = std::hypot(d.x(), d.y());
    if (!std::isfinite(length) || r <= 0)
        return;
    const double distance = std::min(length, r);
    m_knob = length > 0 ? centre + d * (distance / length) : centre;
    update();
    const QPointF direction = (m_knob - centre) / r;
    if (!m_lastDirection || *m_lastDirection != direction)
        m_tick = 0;
    m_lastDirection = direction;
    if (isReporting())
        return; // the running timer reports the new direction
    report();
    if (!m_timer) {
        m_timer = UIKitScope::clock(this).createTimer(this);
        connect(m_timer.get(), &core::ClockTimer::timeout, this, [this] {
            ++m_tick;
            report();
        });
    }
    m_timer->start(m_options.updateInterval, false);
}

void UIKitJoystickController::report()
{
    if (m_lastDirection && m_options.onDirectionChanged)
        m_options.onDirectionChanged(*m_lastDirection, m_tick);
}

void UIKitJoystickController::endDrag()
{
    m_dragging = false;
    m_knob = QPointF(radius(), radius());
    if (m_timer)
        m_timer->stop();
    m_lastDirection.reset();
    update();
}

void UIKitJoystickController::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    updatePosition(event->position());
}

void UIKitJoystickController::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        updatePosition(event->position());
}

void UIKitJoystickController::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_dragging)
        endDrag();
}

void UIKitJoystickController::hideEvent(QHideEvent *event)
{
    if (m_dragging)
        endDrag();
    QWidget::hideEvent(event);
}

void UIKitJoystickController::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double r = radius();
    painter.setBrush(m_options.backgroundColor);
    painter.drawEllipse(QPointF(r, r), r, r);
    painter.setBrush(m_options.knobColor);
    painter.drawEllipse(m_knob, r / 2, r / 2);
}

} // namespace kestrum::ui_kit
