#include "kestrum_ui_kit/decorations/ui_kit_new_year_background.h"

#include "kestrum_ui_kit/animation/ui_kit_timer.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kestrum::ui_kit {

namespace {

QColor withAlpha(QColor color, double fraction)
{
    color.setAlpha(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 255));
    return color;
}

void fourPointedStar(QPainter &painter, double x, double y, double size, const QColor &color)
{
    QPainterPath path;
    for (int i = 0; i < 8; ++i) {
        const double angle = i * M_PI / 4 - M_PI / 2;
        const double radius = i % 2 == 0 ? size : 0.3 * size;
        const QPointF point(x + radius * std::cos(angle), y + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    painter.fillPath(path, color);
}

} // namespace

UIKitNewYearBackground::UIKitNewYearBackground(int fireworkInterval, int sparkleCount,
                                               QWidget *parent, std::optional<unsigned> seed)
    : QWidget(parent), m_simulation(fireworkInterval, sparkleCount, seed),
      m_timer(new UIKitTimer(this))
{
    setObjectName(QStringLiteral("newYearBackground"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_timer, &UIKitTimer::timeout, this, [this] {
        const QSizeF area = window() ? QSizeF(window()->size()) : QSizeF(size());
        m_simulation.step(area);
        m_simulation.step(area);
        update();
    });
}

void UIKitNewYearBackground::showEvent(QShowEvent *)
{
    if (!m_initialized) {
        m_simulation.initialize(window() ? QSizeF(window()->size()) : QSizeF());
        m_initialized = true;
    }
    m_timer->start(std::chrono::milliseconds(kTickMs), false);
}

void UIKitNewYearBackground::hideEvent(QHideEvent *)
{
    m_timer->stop();
}

void UIKitNewYearBackground::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const FireworkParticle &star : m_simulation.stars())
        fourPointedStar(painter, star.x, star.y, star.size,
                        withAlpha(star.color, star.life / star.maxLife));
    for (const Firework &rocket : m_simulation.fireworks()) {
        if (!rocket.exploded) {
            QColor head = rocket.color;
            head.setAlpha(200);
            painter.setBrush(head);
            painter.drawEllipse(QPointF(rocket.x, rocket.y), 3, 3);
            QColor trail = rocket.color;
            trail.setAlpha(100);
            painter.setBrush(trail);
            for (int k = 1; k <= 5; ++k) {
                const double r = 2 - 0.3 * k;
                painter.drawEllipse(QPointF(rocket.x, rocket.y + 4 * k), r, r);
            }
        }
        for (const FireworkParticle &p : rocket.particles) {
            const QColor color = withAlpha(p.color, p.life / p.maxLife);
            if (p.isStar) {
                fourPointedStar(painter, p.x, p.y, p.size, color);
            } else {
                painter.setBrush(color);
                painter.drawEllipse(QPointF(p.x, p.y), p.size, p.size);
            }
        }
    }
    for (const ConfettiPiece &c : m_simulation.confetti()) {
        painter.save();
        painter.translate(c.x, c.y);
        painter.rotate(c.rotation * 180.0 / M_PI);
        painter.fillRect(QRectF(-0.3 * c.size, -0.5 * c.size, 0.6 * c.size, c.size),
                         withAlpha(c.color, c.opacity));
        painter.restore();
    }
}

} // namespace kestrum::ui_kit
