#include "kestrum_common/camera/polygon_mask_clip.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace kestrum::common {

namespace {

constexpr double kSamePoint = 1e-12;
constexpr double kSide = 1e-9;

struct Box
{
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();
};

enum class HitType { none, point, overlap };

struct Intersection
{
    HitType type = HitType::none;
    double t0 = 0.0;
    double t1 = 0.0;
};

Box boundsOf(const std::vector<P> &points)
{
    Box box;
    for (const P &p : points) {
        box.minX = std::min(box.minX, p.x);
        box.minY = std::min(box.minY, p.y);
        box.maxX = std::max(box.maxX, p.x);
        box.maxY = std::max(box.maxY, p.y);
    }
    return box;
}

bool samePointStrict(const P &a, const P &b)
{
    return std::abs(a.x - b.x) < kSamePoint && std::abs(a.y - b.y) < kSamePoint;
}

std::vector<P> openRing(const std::vector<P> &ring)
{
    if (ring.size() > 1 && samePointStrict(ring.front(), ring.back())) {
        return {ring.begin(), ring.end() - 1};
    }
    return ring;
}

std::vector<P> normalizeRing(const std::vector<P> &ring)
{
    if (ring.empty()) {
        return ring;
    }
    const std::vector<P> open = openRing(ring);
    std::vector<P> out;
    out.reserve(open.size());
    for (const P &p : open) {
        if (!out.empty() && std::abs(out.back().x - p.x) <= kSamePoint &&
            std::abs(out.back().y - p.y) <= kSamePoint) {
            continue;
        }
        out.push_back(p);
    }
    if (out.size() > 1 && samePointStrict(out.front(), out.back())) {
        out.pop_back();
    }
    return out;
}

std::vector<P> ensureClosed(std::vector<P> ring)
{
    if (!ring.empty() && !samePointStrict(ring.front(), ring.back())) {
        ring.push_back(ring.front());
    }
    return ring;
}

double shoelaceArea(const std::vector<P> &ring)
{
    double twice = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const P &a = ring[i];
        const P &b = ring[(i + 1) % ring.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2.0;
}

// The polygon is treated as its bounding box only when every point lies on a side of the box
// and the polygon covers the whole box (equal area): a diamond touching its box is not a box.
std::optional<Box> asAxisAlignedRect(const std::vector<P> &polygon)
{
    if (polygon.size() < 3) {
        return std::nullopt;
    }
    const Box box = boundsOf(polygon);
    for (const P &p : polygon) {
        const bool onX = std::abs(p.x - box.minX) <= kSide || std::abs(p.x - box.maxX) <= kSide;
        const bool onY = std::abs(p.y - box.minY) <= kSide || std::abs(p.y - box.maxY) <= kSide;
        if (!onX && !onY) {
            return std::nullopt;
        }
    }
    const double boxArea = (box.maxX - box.minX) * (box.maxY - box.minY);
    const double area = shoelaceArea(normalizeRing(polygon));
    if (std::abs(area - boxArea) > kSide * std::max(1.0, boxArea)) {
        return std::nullopt;
    }
    return box;
}

double cross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

bool pointInRingWinding(const P &point, const std::vector<P> &polygon, bool includeBoundary)
{
    const std::vector<P> ring = normalizeRing(polygon);
    if (ring.size() < 3) {
        return false;
    }
    const Box box = boundsOf(ring);
    if (point.x < box.minX - kSide || point.x > box.maxX + kSide || point.y < box.minY - kSide ||
        point.y > box.maxY + kSide) {
        return false;
    }
    const std::size_t n = ring.size();
    if (includeBoundary) {
        for (std::size_t i = 0; i < n; ++i) {
            const P &a = ring[(i + n - 1) % n];
            const P &b = ring[i];
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            const double ex = point.x - a.x;
            const double ey = point.y - a.y;
            const double dot = dx * ex + dy * ey;
            if (std::abs(cross(dx, dy, ex, ey)) <= kSide && dot >= -kSide &&
                dot - (dx * dx + dy * dy) <= kSide) {
                return true;
            }
        }
    }
    int winding = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const P &a = ring[(i + n - 1) % n];
        const P &b = ring[i];
        const double side = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        if (a.y <= point.y && point.y < b.y && side > 0) {
            ++winding;
        } else if (b.y <= point.y && point.y < a.y && side < 0) {
            --winding;
        }
    }
    return winding != 0;
}

Intersection segmentSegmentIntersection(const P &a, const P &b, const P &c, const P &d, double eps)
{
    const double rx = b.x - a.x;
    const double ry = b.y - a.y;
    const double sx = d.x - c.x;
    const double sy = d.y - c.y;
    const double qx = c.x - a.x;
    const double qy = c.y - a.y;
    const double den = cross(rx, ry, sx, sy);
    if (std::abs(den) > eps) {
        const double t = cross(qx, qy, sx, sy) / den;
        const double u = cross(qx, qy, rx, ry) / den;
        if (t < -eps || t > 1 + eps || u < -eps || u > 1 + eps) {
            return {};
        }
        return {HitType::point, t, t};
    }
    if (std::abs(cross(qx, qy, rx, ry)) > eps) {
        return {};
    }
    const double rr = rx * rx + ry * ry;
    if (rr <= eps) {
        return {};
    }
    const double tc = (qx * rx + qy * ry) / rr;
    const double td = ((d.x - a.x) * rx + (d.y - a.y) * ry) / rr;
    const double t0 = std::max(0.0, std::min(tc, td));
    const double t1 = std::min(1.0, std::max(tc, td));
    if (t1 < -eps || t0 > 1 + eps || t1 - t0 <= eps) {
        return {};
    }
    return {HitType::overlap, t0, t1};
}

double roundTo(double value, double factor)
{
    return std::round(value * factor) / factor; // std::round takes halves away from zero
}

P roundXyz(const P &p)
{
    P out{roundTo(p.x, 100.0), roundTo(p.y, 100.0), std::nullopt};
    if (p.z) {
        out.z = roundTo(*p.z, 10.0);
    }
    return out;
}

std::optional<ClippedPiece> clipSegmentWithAabb(const P &a, const P &b, const Box &box)
{
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double ps[4] = {-dx, dx, -dy, dy};
    const double qs[4] = {a.x - box.minX, box.maxX - a.x, a.y - box.minY, box.maxY - a.y};
    for (int i = 0; i < 4; ++i) {
        const double p = ps[i];
        const double q = qs[i];
        if (p == 0.0) {
            if (q < 0.0) {
                return std::nullopt;
            }
            continue;
        }
        const double r = q / p;
        if (p < 0.0) {
            if (r > t1) {
                return std::nullopt;
            }
            t0 = std::max(t0, r);
        } else {
            if (r < t0) {
                return std::nullopt;
            }
            t1 = std::min(t1, r);
        }
    }
    if (t1 < t0) {
        return std::nullopt;
    }
    return ClippedPiece{a.lerp(b, t0), a.lerp(b, t1)};
}

std::vector<ClippedPiece> clipSegmentWithGeneralPolygon(const P &a, const P &b,
                                                        const std::vector<P> &polygon)
{
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const double eps = length > 0.0 ? std::max(length * 1e-12, 1e-12) : 1e-12;
    const double lengthOrOne = length != 0.0 ? length : 1.0;
    if (length <= eps) {
        if (pointInRingWinding(a, polygon, true)) {
            return {{a, b}};
        }
        return {};
    }
    const std::vector<P> ring = ensureClosed(normalizeRing(polygon));
    std::vector<double> params{0.0, 1.0};
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        const Intersection hit = segmentSegmentIntersection(a, b, ring[i], ring[i + 1], eps);
        if (hit.type == HitType::point) {
            params.push_back(std::clamp(hit.t0, 0.0, 1.0));
        } else if (hit.type == HitType::overlap) {
            params.push_back(std::clamp(hit.t0, 0.0, 1.0));
            params.push_back(std::clamp(hit.t1, 0.0, 1.0));
        }
    }
    std::sort(params.begin(), params.end());
    const double gap = eps / lengthOrOne * 20.0;
    std::vector<double> kept;
    for (const double t : params) {
        if (kept.empty() || t - kept.back() > gap) {
            kept.push_back(t);
        }
    }
    std::vector<ClippedPiece> pieces;
    for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
        const double t0 = kept[i];
        const double t1 = kept[i + 1];
        if (t1 - t0 <= gap) {
            continue;
        }
        if (pointInRingWinding(a.lerp(b, (t0 + t1) / 2.0), polygon, true)) {
            pieces.emplace_back(roundXyz(a.lerp(b, t0)), roundXyz(a.lerp(b, t1)));
        }
    }
    return pieces;
}

std::string shortest(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

} // namespace

P P::lerp(const P &other, double t) const
{
    P out{x + (other.x - x) * t, y + (other.y - y) * t, std::nullopt};
    if (z && other.z) {
        out.z = *z + (*other.z - *z) * t;
    }
    return out;
}

std::string P::toString() const
{
    std::string text = "(" + shortest(x) + ", " + shortest(y);
    if (z) {
        text += ", " + shortest(*z);
    }
    return text + ")";
}

bool pointInPolygonMask(const P &point, const std::vector<P> &polygon, bool includeBoundary)
{
    if (const auto box = asAxisAlignedRect(polygon)) {
        if (includeBoundary) {
            return box->minX - kSide <= point.x && point.x <= box->maxX + kSide &&
                   box->minY - kSide <= point.y && point.y <= box->maxY + kSide;
        }
        return box->minX + kSide < point.x && point.x < box->maxX - kSide &&
               box->minY + kSide < point.y && point.y < box->maxY - kSide;
    }
    return pointInRingWinding(point, polygon, includeBoundary);
}

std::vector<ClippedPiece> clipSegmentWithPolygonMask(const std::pair<P, P> &segment,
                                                     const std::vector<P> &polygon)
{
    const auto &[a, b] = segment;
    if (const auto box = asAxisAlignedRect(polygon)) {
        const auto piece = clipSegmentWithAabb(a, b, *box);
        if (!piece) {
            return {};
        }
        return {{roundXyz(piece->first), roundXyz(piece->second)}};
    }
    return clipSegmentWithGeneralPolygon(a, b, polygon);
}

} // namespace kestrum::common
