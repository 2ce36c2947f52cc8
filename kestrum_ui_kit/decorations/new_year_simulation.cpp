#include "kestrum_ui_kit/decorations/new_year_simulation.h"

#include <algorithm>
#include <cmath>

namespace kestrum::ui_kit {

namespace {

const std::vector<QColor> &fireworkPalette()
{
    static const std::vector<QColor> colors{
        QColor::fromRgba(0xFFFFD700), QColor::fromRgba(0xFFFF6B6B), QColor::fromRgba(0xFF4ECDC4),
        QColor::fromRgba(0xFFFF69B4), QColor::fromRgba(0xFF98D8C8), QColor::fromRgba(0xFFFFE66D),
        QColor::fromRgba(0xFFC44569), QColor::fromRgba(0xFF7B68EE), QColor::fromRgba(0xFFFFFFFF)};
    return colors;
}

const std::vector<QColor> &confettiPalette()
{
    static const std::vector<QColor> colors{
        QColor::fromRgba(0xFFFFD700), QColor::fromRgba(0xFFC0C0C0), QColor::fromRgba(0xFFFF6B6B),
        QColor::fromRgba(0xFF4ECDC4), QColor::fromRgba(0xFFFF69B4), QColor::fromRgba(0xFF98FB98),
        QColor::fromRgba(0xFFDDA0DD)};
    return colors;
}

} // namespace

NewYearSimulation::NewYearSimulation(int fireworkInterval, int sparkleCount,
                                     std::optional<unsigned> seed)
    : m_interval(std::max(1, fireworkInterval)), m_sparkleCount(sparkleCount),
      m_rng(seed.value_or(std::random_device{}()))
{}

double NewYearSimulation::random()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_rng);
}

void NewYearSimulation::initialize(QSizeF area)
{
    area = area.expandedTo(QSizeF(0, 0));
    m_stars.clear();
    for (int i = 0; i < m_sparkleCount; ++i) {
        FireworkParticle star;
        star.x = random() * area.width();
        star.y = 0.6 * random() * area.height();
        star.size = 2 + 4 * random();
        star.color = Qt::white;
        star.life = 100 * random();
        star.maxLife = 100;
        star.gravity = 0.02;
        star.isStar = true;
        m_stars.push_back(star);
    }
}

void NewYearSimulation::spawn(QSizeF area)
{
    Firework rocket;
    const auto &palette = fireworkPalette();
    rocket.color = palette[std::min(palette.size() - 1, size_t(random() * palette.size()))];
    rocket.x = 0.1 * area.width() + random() * 0.8 * area.width();
    rocket.y = area.height();
    rocket.speedY = -4 - 3 * random();
    m_fireworks.push_back(std::move(rocket));
}

void NewYearSimulation::explode(Firework &firework)
{
    firework.exploded = true;
    const int count = 30 + static_cast<int>(random() * 30);
    firework.particles.reserve(firework.particles.size() + count);
    for (int i = 0; i < count; ++i) {
        FireworkParticle p;
        const double angle = 2 * M_PI * random();
        const double speed = 1 + 4 * random();
        p.isStar = random() > 0.7;
        p.size = p.isStar ? 2 * random() + 3 : 2 * random() + 1.5;
        p.color = p.isStar ? QColor(Qt::white) : firework.color;
        p.x = firework.x;
        p.y = firework.y;
        p.vx = std::cos(angle) * speed;
        p.vy = std::sin(angle) * speed;
        p.life = 40 + 40 * random();
        p.maxLife = 80;
        p.gravity = 0.02 + 0.02 * random();
        firework.particles.push_back(p);
    }
    if (static_cast<int>(m_confetti.size()) < kConfettiCap) {
        const auto &palette = confettiPalette();
        for (int i = 0; i < 8; ++i) {
            ConfettiPiece c;
            c.x = firework.x + 20 * (random() - 0.5);
            c.y = firework.y + 20 * (random() - 0.5);
            c.vx = 3 * (random() - 0.5);
            c.vy = 2 * random() - 1;
            c.size = 4 + 6 * random();
            c.rotation = 2 * M_PI * random();
            c.rotationSpeed = 0.2 * (random() - 0.5);
            c.color = palette[std::min(palette.size() - 1, size_t(random() * palette.size()))];
            c.opacity = 1.0;
            m_confetti.push_back(c);
        }
    }
}

void NewYearSimulation::step(QSizeF area)
{
    ++m_steps;
    if (m_steps % m_interval == 0)
        spawn(area);
    for (Firework &rocket : m_fireworks) {
        if (rocket.exploded) {
            for (FireworkParticle &p : rocket.particles) {
                p.x += p.vx;
                p.y += p.vy;
                p.vy += p.gravity;
                p.vx *= 0.98;
                p.life -= 1;
            }
            std::erase_if(rocket.particles, [](const FireworkParticle &p) { return p.life <= 0; });
            continue;
        }
        rocket.y += rocket.speedY;
        rocket.speedY += 0.03;
        const double burstHeight = 0.15 * area.height() + 0.25 * random() * area.height();
        if (rocket.speedY >= -1 || rocket.y < burstHeight)
            explode(rocket);
    }
    std::erase_if(m_fireworks, [](const Firework &f) { return f.exploded && f.particles.empty(); });
    for (ConfettiPiece &c : m_confetti) {
        c.x += c.vx;
        c.y += c.vy;
        c.vy += 0.015;
        c.rotation += c.rotationSpeed;
        c.opacity -= 0.003;
        c.vx = 0.99 * c.vx + 0.1 * std::sin(0.05 * c.y);
    }
    std::erase_if(m_confetti,
                  [&](const ConfettiPiece &c) { return c.opacity <= 0 || c.y > area.height(); });
    for (FireworkParticle &star : m_stars)
        star.life = std::max(20.0, std::min(star.maxLife, star.life + 4 * random() - 2));
}

} // namespace kestrum::ui_kit
