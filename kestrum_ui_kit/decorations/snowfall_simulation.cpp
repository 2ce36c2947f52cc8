#include "kestrum_ui_kit/decorations/snowfall_simulation.h"

#include <cmath>

namespace kestrum::ui_kit {

const std::vector<QColor> &SnowfallSimulation::palette()
{
    static const std::vector<QColor> colors{
        QColor::fromRgba(0xFFBBDEFB), QColor::fromRgba(0xFF90CAF9), QColor::fromRgba(0xFFB3E5FC),
        QColor::fromRgba(0xFF81D4FA), QColor::fromRgba(0xFFFFFFFF)};
    return colors;
}

SnowfallSimulation::SnowfallSimulation(SnowfallSettings settings, std::optional<unsigned> seed)
    : m_settings(settings), m_rng(seed.value_or(std::random_device{}()))
{}

double SnowfallSimulation::random()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_rng);
}

Snowflake SnowfallSimulation::create(QSizeF area, std::optional<double> startY)
{
    // No known area (an invalid size) counts as an empty one.
    area = area.expandedTo(QSizeF(0, 0));
    Snowflake flake;
    flake.x = random() * area.width();
    flake.y = startY ? *startY : random() * area.height();
    flake.size = m_settings.minSize + random() * (m_settings.maxSize - m_settings.minSize);
    flake.speed = m_settings.minSpeed + random() * (m_settings.maxSpeed - m_settings.minSpeed);
    flake.rotation = random() * 2 * M_PI;
    flake.color = palette()[std::min<size_t>(palette().size() - 1,
                                             static_cast<size_t>(random() * palette().size()))];
    flake.opacity = 0.5 + 0.5 * random();
    flake.pattern = static_cast<SnowflakePattern>(std::min(4, static_cast<int>(random() * 5)));
    return flake;
}

void SnowfallSimulation::initialize(QSizeF area)
{
    m_flakes.clear();
    m_flakes.reserve(static_cast<size_t>(std::max(0, m_settings.snowflakeCount)));
    for (int i = 0; i < m_settings.snowflakeCount; ++i)
        m_flakes.push_back(create(area, std::nullopt));
}

void SnowfallSimulation::step(QSizeF area)
{
    for (Snowflake &flake : m_flakes) {
        flake.y += flake.speed;
        flake.x += 0.5 * std::sin(flake.rotation);
        flake.rotation += 0.01;
        if (flake.y > area.height()) {
            const double rotation = flake.rotation;
            flake = create(area, -m_settings.maxSize);
            flake.rotation = rotation;
        }
    }
}

} // namespace kestrum::ui_kit
