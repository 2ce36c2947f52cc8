#pragma once

#include <cmath>

namespace kestrum::common {

// A 2D point or vector of doubles (image pixels in the annotation models).
struct Point2d
{
    double x = 0.0;
    double y = 0.0;

    constexpr Point2d operator+(const Point2d &other) const { return {x + other.x, y + other.y}; }
    constexpr Point2d operator-(const Point2d &other) const { return {x - other.x, y - other.y}; }
    constexpr Point2d operator*(double factor) const { return {x * factor, y * factor}; }
    constexpr Point2d operator/(double divisor) const { return {x / divisor, y / divisor}; }
    [[nodiscard]] double length() const { return std::hypot(x, y); }
    [[nodiscard]] constexpr double squaredLength() const { return x * x + y * y; }

    constexpr bool operator==(const Point2d &) const = default;
};

// Linear interpolation between two points at t (t = 0 gives a, t = 1 gives b).
[[nodiscard]] constexpr Point2d lerp(const Point2d &a, const Point2d &b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Vertices of a polyline closer than this on both axes are one place.
inline constexpr double kPolylineSamePlaceTolerance = 0.0001;

[[nodiscard]] inline bool samePlace(const Point2d &a, const Point2d &b)
{
    const auto close = [](double p, double q) {
        return p == q || std::abs(p - q) < kPolylineSamePlaceTolerance;
    };
    return close(a.x, b.x) && close(a.y, b.y);
}

} // namespace kestrum::common
