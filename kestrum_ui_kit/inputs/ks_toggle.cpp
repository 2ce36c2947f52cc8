#include "kestrum_ui_kit/inputs/ks_toggle.h"

#include "kestrum_ui_kit/animation/ui_kit_animation_controller.h"
#include "kestrum_ui_kit/animation/ui_kit_curve.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace kestrum::ui_kit {

namespace {
constexpr int kTrackWidth = 36;
constexpr int kToggleTrackHeight = 20;
constexpr int kThumb = 16;
constexpr int kToggleInset = 2;

QColor mixToggleColor(const QColor &from, const QColor &to, double t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}
} // namespace

KsToggle::KsToggle(bool value, std::function<void(bool)> onChanged, KsToggleSize, QWidget *parent)
    : QWidget(parent), m_value(value), m_onChanged(std::move(onChanged))
{
    setFixedSize(kTrackWidth, kToggleTrackHeight);
    setCursor(Qt::PointingHandCursor);
    m_animation = new UIKitAnimationController(this, std::chrono::milliseconds(150));
    m_animation->setValue(value ? 1 : 0);
    connect(m_animation, &UIKitAnimationController::valueChanged, this,
            qOverload<>(&QWidget::update));
}

void KsToggle::setValue(bool value)
{
    if (value == m_value)
        return;
    m_value = value;
    m_animation->animateTo(value ? 1 : 0);
}

QColor KsToggle::trackColor(bool on) const
{
    if (on)
        return QColor::fromRgba(0xFFA422E1);
    return QColor::fromRgba(UIKitTheme::isDarkMode(this) ? 0xFF41454D : 0xFFD2D4D9);
}

double KsToggle::position() const
{
    return UIKitCurve::easeInOut().transform(m_animation->value());
}

QSize KsToggle::sizeHint() const
{
    return {kTrackWidth, kToggleTrackHeight};
}

void KsToggle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = position();
    painter.setPen(Qt::NoPen);
    painter.setBrush(mixToggleColor(trackColor(false), trackColor(true), t));
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
    const double x = kToggleInset + t * (kTrackWidth - 2 * kToggleInset - kThumb);
    painter.setBrush(QColor(0, 0, 0, 26));
    painter.drawEllipse(QRectF(x, kToggleInset + 1, kThumb, kThumb).adjusted(-0.5, -0.5, 0.5, 0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, kToggleInset, kThumb, kThumb));
}

void KsToggle::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_onChanged && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        m_onChanged(!m_value);
    QWidget::mouseReleaseEvent(event);
}

} // namespace kestrum::ui_kit
