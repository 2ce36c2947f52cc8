#include "kestrum_common/utils/polyline_bezier.h"

#include <algorithm>
#include <cmath>

namespace kestrum::common::polyline_bezier {

namespace {

constexpr double kEpsilon = 1e-9;

void appendAxisRoots(double q0, double q1, double q2, double q3, std::vector<double> &roots)
{
    // The derivative divided by 3 is a t^2 + b t + c.
    const double a = (q1 - q0) - 2.0 * (q2 - q1) + (q3 - q2);
    const double b = 2.0 * ((q2 - q1) - (q1 - q0));
    const double c = q1 - q0;
    const auto keep = [&roots](double t) {
        if (t > 0.0 && t < 1.0)
            roots.push_back(t);
    };
    if (std::abs(a) < kEpsilon) {
        if (std::abs(b) >= kEpsilon)
            keep(-c / b);
        return;
    }
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant < 0.0)
        return;
    const double root = std::sqrt(discriminant);
    keep((-b + root) / (2.0 * a));
    keep((-b - root) / (2.0 * a));
}

} // namespace

Point2d evaluate(const Point2d &p0, const Point2d &cp1, const Point2d &cp2, const Point2d &p3,
                 double t)
{
    const double u = 1.0 - t;
    const double w0 = u * u * u;
    const double w1 = 3.0 * u * u * t;
    const double w2 = 3.0 * u * t * t;
    const double w3 = t * t * t;
    return {w0 * p0.x + w1 * cp1.x + w2 * cp2.x + w3 * p3.x,
            w0 * p0.y + w1 * cp1.y + w2 * cp2.y + w3 * p3.y};
}

Point2d tangent(const Point2d &p0, const Point2d &cp1, const Point2d &cp2, const Point2d &p3,
                double t)
{
    const double u = 1.0 - t;
    const double w0 = 3.0 * u * u;
    const double w1 = 6.0 * u * t;
    const double w2 = 3.0 * t * t;
    return {w0 * (cp1.x - p0.x) + w1 * (cp2.x - cp1.x) + w2 * (p3.x - cp2.x),
            w0 * (cp1.y - p0.y) + w1 * (cp2.y - cp1.y) + w2 * (p3.y - cp2.y)};
}

BezierSplit split(const Point2d &p0, const Point2d &cp1, const Point2d &cp2, const Point2d &p3,
                  double t)
{
    const Point2d a = lerp(p0, cp1, t);
    const Point2d b = lerp(cp1, cp2, t);
    const Point2d c = lerp(cp2, p3, t);
    const Point2d d = lerp(a, b, t);
    const Point2d e = lerp(b, c, t);
    return {{a, d}, {e, c}, lerp(d, e, t)};
}

double closestT(const Point2d &p0, const Point2d &cp1, const Point2d &cp2, const Point2d &p3,
                const Point2d &point)
{
    const auto distance = [&](double t) {
        return (evaluate(p0, cp1, cp2, p3, t) - point).squaredLength();
    };
    double bestT = 0.0;
    double bestDistance = distance(0.0);
    for (int i = 1; i <= 32; ++i) {
        const double t = i / 32.0;
        const double d = distance(t);
        if (d < bestDistance) {
            bestDistance = d;
            bestT = t;
        }
    }
    double step = 1.0 / 32.0;
    for (int round = 0; round < 6; ++round) {
        step /= 2.0;
        // The second try starts from the best after the first one.
        for (const double direction : {-1.0, 1.0}) {
            const double t = std::clamp(bestT + direction * step, 0.0, 1.0);
            const double d = distance(t);
            if (d < bestDistance) {
                bestDistance = d;
                bestT = t;
            }
        }
    }
    return bestT;
}

std::vector<Point2d> extremaInside(const Point2d &p0, const Point2d &cp1, const Point2d &cp2,
                                   const Point2d &p3)
{
    std::vector<double> parameters;
    appendAxisRoots(p0.x, cp1.x, cp2.x, p3.x, parameters);
    appendAxisRoots(p0.y, cp1.y, cp2.y, p3.y, parameters);
    std::vector<Point2d> points;
    points.reserve(parameters.size());
    for (const double t : parameters)
        points.push_back(evaluate(p0, cp1, cp2, p3, t));
    return points;
}

} // namespace kestrum::common::polyline_bezier
