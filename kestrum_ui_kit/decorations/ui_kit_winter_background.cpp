#include "kestrum_ui_kit/decorations/ui_kit_winter_background.h"

#include "kestrum_ui_kit/animation/ui_kit_timer.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kestrum::ui_kit {

UIKitWinterBackground::UIKitWinterBackground(SnowfallSettings settings, QWidget *parent,
                                             std::optional<unsigned> seed)
    : QWidget(parent), m_simulation(settings, seed), m_timer(new UIKitTimer(this))
{
    setObjectName(QStringLiteral("winterBackground"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_timer, &UIKitTimer::timeout, this, [this] { tick(); });
}

bool UIKitWinterBackground::isRunning() const
{
    return m_timer->isActive();
}

void UIKitWinterBackground::showEvent(QShowEvent *)
{
    if (!m_initialized) {
        // The flakes spread over the window's area as it is when the layer starts.
        const QWidget *w = window();
        m_simulation.initialize(w ? QSizeF(w->size()) : QSizeF());
        m_initialized = true;
    }
    m_timer->start(std::chrono::milliseconds(kTickMs), false);
}

void UIKitWinterBackground::hideEvent(QHideEvent *)
{
    m_timer->stop();
}

void UIKitWinterBackground::tick()
{
    const QSizeF area = window() ? QSizeF(window()->size()) : QSizeF(size());
    m_simulation.step(area);
    m_simulation.step(area);
    update();
}

void UIKitWinterBackground::paintFlake(QPainter &painter, const Snowflake &flake)
{
    QColor color = flake.color;
    color.setAlpha(static_cast<int>(flake.opacity * 255));
    const double s = flake.size;
    painter.save();
    painter.setPen(QPen(color, 0.08 * s, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.translate(flake.x, flake.y);
    painter.rotate(flake.rotation * 180.0 / M_PI);
    auto branch = [](QPainterPath &path, double from, double length, double degrees) {
        const double a = degrees * M_PI / 180.0;
        path.moveTo(from, 0);
        path.lineTo(from + length * std::cos(a), length * std::sin(a));
    };
    for (int k = 0; k < 6; ++k) {
        QPainterPath arm;
        arm.moveTo(0, 0);
        arm.lineTo(s, 0);
        switch (flake.pattern) {
        case SnowflakePattern::classic:
            for (double sign : {1.0, -1.0}) {
                branch(arm, 0.35 * s, 0.4 * s, sign * 60);
                branch(arm, 0.65 * s, 0.24 * s, sign * 60);
            }
            break;
        case SnowflakePattern::star:
            arm.moveTo(0.35 * s, 0);
            arm.lineTo(0.5 * s, 0.15 * s);
            arm.lineTo(0.65 * s, 0);
            arm.lineTo(0.5 * s, -0.15 * s);
            arm.closeSubpath();
            break;
        case SnowflakePattern::crystal:
            for (double x : {0.25, 0.5, 0.75}) {
                arm.moveTo(x * s, 0.15 * s);
                arm.lineTo(x * s, -0.15 * s);
            }
            break;
        case SnowflakePattern::simple:
            branch(arm, 0.5 * s, 0.3 * s, 45);
            branch(arm, 0.5 * s, 0.3 * s, -45);
            break;
        case SnowflakePattern::feathered:
            for (int j = 1; j <= 5; ++j) {
                branch(arm, j / 6.0 * s, (0.3 - 0.04 * j) * s, 60);
                branch(arm, j / 6.0 * s, (0.3 - 0.04 * j) * s, -60);
            }
            break;
        }
        painter.drawPath(arm);
        painter.rotate(60);
    }
    painter.restore();
}

void UIKitWinterBackground::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Snowflake &flake : m_simulation.flakes())
        paintFlake(painter, flake);
}

} // namespace kestrum::ui_kit
