#pragma once

#include <QColor>
#include <QSizeF>

#include <optional>
#include <random>
#include <vector>

namespace kestrum::ui_kit {

enum class SnowflakePattern { classic, star, crystal, simple, feathered };

struct Snowflake
{
    double x = 0, y = 0;
    double size = 0;
    double speed = 0;
    double rotation = 0;
    QColor color;
    double opacity = 1;
    SnowflakePattern pattern = SnowflakePattern::classic;
};

struct SnowfallSettings
{
    int snowflakeCount = 15;
    double minSize = 5, maxSize = 18;
    double minSpeed = 0.3, maxSpeed = 1.2;
};

// The snowfall's particles: a fixed number of flakes that fall, drift and turn each step and
// are recycled in place above the top when they pass the bottom edge.
class SnowfallSimulation
{
public:
    explicit SnowfallSimulation(SnowfallSettings settings,
                                std::optional<unsigned> seed = std::nullopt);

    // Creates the flakes over an area (a zero size puts them all at the top-left corner).
    void initialize(QSizeF area);
    void step(QSizeF area);
    [[nodiscard]] const std::vector<Snowflake> &flakes() const { return m_flakes; }
    [[nodiscard]] const SnowfallSettings &settings() const { return m_settings; }

    static const std::vector<QColor> &palette();

private:
    [[nodiscard]] Snowflake create(QSizeF area, std::optional<double> startY);
    double random();

    SnowfallSettings m_settings;
    std::mt19937 m_rng;
    std::vector<Snowflake> m_flakes;
};

} // namespace kestrum::ui_kit
