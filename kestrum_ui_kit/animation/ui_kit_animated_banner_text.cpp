#include "kestrum_ui_kit/animation/ui_kit_animated_banner_text.h"

#include "kestrum_ui_kit/animation/ui_kit_animation_controller.h"
#include "kestrum_ui_kit/animation/ui_kit_curve.h"
#include "kestrum_ui_kit/animation/ui_kit_timer.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kestrum::ui_kit {

namespace {
constexpr double kPixelsPerSecond = 40.0;
constexpr double kMinimumSeconds = 2.0;
constexpr double kMaximumSeconds = 20.0;
} // namespace

UIKitAnimatedBannerText::UIKitAnimatedBannerText(const QString &text, const TextStyle &style,
                                                 std::chrono::milliseconds startDelay,
                                                 QWidget *parent)
    : QWidget(parent), m_text(text), m_style(style), m_startDelay(startDelay),
      m_animation(new UIKitAnimationController(this, std::chrono::milliseconds(0))),
      m_delayTimer(new UIKitTimer(this))
{
    setObjectName(QStringLiteral("hv-banner-text"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_animation, &UIKitAnimationController::valueChanged, this,
            qOverload<>(&QWidget::update));
    connect(m_delayTimer, &UIKitTimer::timeout, this, [this] {
        if (isVisible() && overflow() > 0)
            m_animation->repeat(0.0, 1.0, m_animation->duration(), true);
    });
}

std::chrono::milliseconds UIKitAnimatedBannerText::sweepDurationFor(double overflow)
{
    const double seconds =
        std::clamp(overflow / kPixelsPerSecond, kMinimumSeconds, kMaximumSeconds);
    return std::chrono::milliseconds(std::llround(seconds * 1000.0));
}

double UIKitAnimatedBannerText::overflow() const
{
    return QFontMetricsF(m_style.font).horizontalAdvance(m_text) - width();
}

double UIKitAnimatedBannerText::scrollOffset() const
{
    return std::max(0.0, overflow()) * UIKitCurve::easeInOut().transform(m_animation->value());
}

bool UIKitAnimatedBannerText::isScrolling() const
{
    return m_animation->isAnimating();
}

std::chrono::milliseconds UIKitAnimatedBannerText::sweepDuration() const
{
    return m_animation->duration();
}

QSize UIKitAnimatedBannerText::sizeHint() const
{
    const QFontMetricsF metrics(m_style.font);
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_text))),
                 int(std::ceil(metrics.height())));
}

void UIKitAnimatedBannerText::resizeEvent(QResizeEvent *event)
{
    startIfNeeded();
    QWidget::resizeEvent(event);
}

void UIKitAnimatedBannerText::startIfNeeded()
{
    const double overflowNow = overflow();
    if (m_started || overflowNow <= 0)
        return;
    m_started = true;
    m_animation->setDuration(sweepDurationFor(overflowNow));
    m_delayTimer->start(m_startDelay, true);
}

void UIKitAnimatedBannerText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(m_style.font);
    painter.setPen(m_style.color.value_or(palette().color(QPalette::WindowText)));
    const QRectF line(-scrollOffset(), 0, std::max<double>(width(), sizeHint().width()), height());
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

} // namespace kestrum::ui_kit
