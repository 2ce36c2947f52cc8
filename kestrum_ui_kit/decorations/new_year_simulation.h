#pragma once

#include <QColor>
#include <QSizeF>

#include <optional>
#include <random>
#include <vector>

namespace kestrum::ui_kit {

struct FireworkParticle
{
    double x = 0, y = 0, vx = 0, vy = 0;
    double size = 0;
    QColor color;
    double life = 0, maxLife = 80;
    double gravity = 0;
    bool isStar = false;
};

struct Firework
{
    double x = 0, y = 0;
    double speedY = 0;
    QColor color;
    bool exploded = false;
    std::vector<FireworkParticle> particles;
};

struct ConfettiPiece
{
    double x = 0, y = 0, vx = 0, vy = 0;
    double size = 0;
    double rotation = 0, rotationSpeed = 0;
    QColor color;
    double opacity = 1;
};

// The New Year layer's particles: a rocket every fireworkInterval steps that bursts into sparks
// and (while fewer than 100 pieces fly) eight confetti pieces, and twinkling stars that never
// move. A burst checks the confetti cap once, so at most 107 pieces are alive.
class NewYearSimulation
{
public:
    explicit NewYearSimulation(int fireworkInterval = 45, int sparkleCount = 25,
                               std::optional<unsigned> seed = std::nullopt);

    void initialize(QSizeF area);
    void step(QSizeF area);

    [[nodiscard]] const std::vector<Firework> &fireworks() const { return m_fireworks; }
    [[nodiscard]] const std::vector<ConfettiPiece> &confetti() const { return m_confetti; }
    [[nodiscard]] const std::vector<FireworkParticle> &stars() const { return m_stars; }
    [[nodiscard]] int stepCount() const { return m_steps; }
    // Test and drawing hooks.
    std::vector<Firework> &mutableFireworks() { return m_fireworks; }
    void explode(Firework &firework);

    static constexpr int kConfettiCap = 100;

private:
    double random();
    void spawn(QSizeF area);

    int m_interval;
    int m_sparkleCount;
    std::mt19937 m_rng;
    int m_steps = 0;
    std::vector<Firework> m_fireworks;
    std::vector<ConfettiPiece> m_confetti;
    std::vector<FireworkParticle> m_stars;
};

} // namespace kestrum::ui_kit
