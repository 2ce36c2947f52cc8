#include "kestrum_ui_kit/decorations/confetti_emitter.h"

#include <algorithm>
#include <cmath>

namespace kestrum::ui_kit {

const std::vector<QColor> &ConfettiEmitter::colors()
{
    static const std::vector<QColor> palette{
        QColor::fromRgba(0xFF6FC1E0), QColor::fromRgba(0xFFFCFB51), QColor::fromRgba(0xFFFF5C00),
        QColor::fromRgba(0xFF88FB75), QColor::fromRgba(0xFFA422E1)};
    return palette;
}

ConfettiEmitter::ConfettiEmitter(std::optional<unsigned> seed)
    : m_rng(seed.value_or(std::random_device{}()))
{
    m_particles.reserve(kPoolSize);
}

double ConfettiEmitter::random()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_rng);
}

int ConfettiEmitter::activeCount() const
{
    return static_cast<int>(std::count_if(m_particles.begin(), m_particles.end(),
                                          [](const ConfettiParticle &p) { return p.active; }));
}

void ConfettiEmitter::burst(QPointF origin)
{
    for (int n = 0; n < kParticlesPerBurst; ++n) {
        auto slot = std::find_if(m_particles.begin(), m_particles.end(),
                                 [](const ConfettiParticle &p) { return !p.active; });
        ConfettiParticle *particle = nullptr;
        if (slot != m_particles.end())
            particle = &*slot;
        else if (static_cast<int>(m_particles.size()) < kPoolSize)
            particle = &m_particles.emplace_back();
        else
            return; // the pool is full: no piece is ever added beyond it
        const double angle = 2 * M_PI * random();
        const double force = 10 + 5 * random();
        const double scale = random();
        particle->position = origin;
        particle->velocity = QPointF(std::cos(angle) * force, std::sin(angle) * force);
        particle->size = QSizeF(20 + 10 * scale, 10 + 5 * scale);
        particle->rotation = 2 * M_PI * random();
        particle->spin = 0.2 * (random() - 0.5);
        particle->color =
            colors()[std::min(colors().size() - 1, size_t(random() * colors().size()))];
        particle->active = true;
    }
}

void ConfettiEmitter::frame(QPointF origin, QSizeF area, double frameSeconds, bool emitting)
{
    for (ConfettiParticle &p : m_particles) {
        if (!p.active)
            continue;
        // Drag 0.1 and gravity 0.2 (scaled to pixels per frame): pieces drift down slowly.
        p.velocity = QPointF(p.velocity.x() * (1 - 0.1), p.velocity.y() * (1 - 0.1) + 0.2 * 2);
        p.position += p.velocity;
        p.rotation += p.spin;
        if (p.position.y() > area.height() + 40 || p.position.x() < -60 ||
            p.position.x() > area.width() + 60)
            p.active = false;
    }
    if (!emitting || frameSeconds > 1.0 / 60.0 + 1e-9)
        return;
    if (activeCount() == 0 || random() < 0.05)
        burst(origin);
}

} // namespace kestrum::ui_kit
