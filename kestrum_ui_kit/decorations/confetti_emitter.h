#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>

#include <optional>
#include <random>
#include <vector>

namespace kestrum::ui_kit {

struct ConfettiParticle
{
    QPointF position;
    QPointF velocity;
    QSizeF size;
    double rotation = 0;
    double spin = 0;
    QColor color;
    bool active = false;
};

// The particle source of the kit's confetti: explosive bursts of five paper pieces from one
// point, a new burst with probability 0.05 per frame once pieces exist, gravity and drag, and
// a fixed pool of pieces (inactive pieces are reused first; a full pool emits nothing more).
class ConfettiEmitter
{
public:
    explicit ConfettiEmitter(std::optional<unsigned> seed = std::nullopt);

    // One frame: moves the pieces (a frame longer than 1/60 s emits nothing) and, while
    // emitting, maybe bursts. Pieces below the area's bottom become inactive.
    void frame(QPointF origin, QSizeF area, double frameSeconds, bool emitting);
    void burst(QPointF origin);
    [[nodiscard]] const std::vector<ConfettiParticle> &particles() const { return m_particles; }
    [[nodiscard]] int activeCount() const;

    static constexpr int kParticlesPerBurst = 5;
    static constexpr int kPoolSize = 200;
    static const std::vector<QColor> &colors();

private:
    double random();

    std::mt19937 m_rng;
    std::vector<ConfettiParticle> m_particles;
};

} // namespace kestrum::ui_kit
