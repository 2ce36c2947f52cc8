#include "kestrum_common/cuboid/box3_geometry.h"

#include <QStringList>

#include <cmath>

namespace kestrum::common::box3 {

namespace {

bool lessWithSignedZero(double a, double b)
{
    if (a == b)
        return std::signbit(a) && !std::signbit(b);
    return a < b;
}

} // namespace

Box3 fromCornersStrict(const Vec3 &a, const Vec3 &b)
{
    Box3 box;
    for (std::size_t i = 0; i < 3; ++i) {
        if (std::isnan(a[i]) || std::isnan(b[i])) {
            box.min[i] = box.max[i] = std::nan("");
            continue;
        }
        const bool aFirst = !lessWithSignedZero(b[i], a[i]);
        box.min[i] = aFirst ? a[i] : b[i];
        box.max[i] = aFirst ? b[i] : a[i];
    }
    return box;
}

double sizeX(const Box3 &box)
{
    return box.max[0] - box.min[0];
}

double sizeY(const Box3 &box)
{
    return box.max[1] - box.min[1];
}

double sizeZ(const Box3 &box)
{
    return box.max[2] - box.min[2];
}

Vec3 center(const Box3 &box)
{
    return {(box.min[0] + box.max[0]) / 2, (box.min[1] + box.max[1]) / 2,
            (box.min[2] + box.max[2]) / 2};
}

double biggestSide(const Box3 &box)
{
    const double x = sizeX(box);
    const double y = sizeY(box);
    const double z = sizeZ(box);
    if (std::isnan(x) || std::isnan(y) || std::isnan(z))
        return std::nan("");
    return std::max(x, std::max(y, z));
}

bool contains(const Box3 &box, double x, double y, double z)
{
    return box.min[0] <= x && x <= box.max[0] && box.min[1] <= y && y <= box.max[1] &&
           box.min[2] <= z && z <= box.max[2];
}

bool intersects(const Box3 &a, const Box3 &b)
{
    for (std::size_t i = 0; i < 3; ++i) {
        if (!(a.max[i] >= b.min[i] && b.max[i] >= a.min[i]))
            return false;
    }
    return true;
}

void translate(Box3 &box, const Vec3 &offset)
{
    for (std::size_t i = 0; i < 3; ++i) {
        box.min[i] += offset[i];
        box.max[i] += offset[i];
    }
}

std::optional<Box3> fromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 6)
        return std::nullopt;
    std::array<double, 6> values{};
    for (int i = 0; i < 6; ++i) {
        const QString &part = parts[i];
        bool ok = false;
        if (part == QLatin1String("NaN"))
            values[std::size_t(i)] = std::nan("");
        else if (part == QLatin1String("Infinity"))
            values[std::size_t(i)] = INFINITY;
        else if (part == QLatin1String("-Infinity"))
            values[std::size_t(i)] = -INFINITY;
        else {
            values[std::size_t(i)] = part.toDouble(&ok);
            if (!ok)
                return std::nullopt;
        }
    }
    Box3 box;
    box.min = {values[0], values[1], values[2]};
    box.max = {values[3], values[4], values[5]};
    return box;
}

} // namespace kestrum::common::box3
