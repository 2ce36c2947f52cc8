#include "kestrum_common/lidar/box3.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kestrum::common {

namespace {

QString realText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

Box3 Box3::fromCorners(const std::array<double, 3> &a, const std::array<double, 3> &b)
{
    Box3 box;
    for (std::size_t i = 0; i < 3; ++i) {
        box.min[i] = std::min(a[i], b[i]);
        box.max[i] = std::max(a[i], b[i]);
    }
    return box;
}

QString Box3::toText() const
{
    QStringList parts;
    parts.reserve(6);
    for (double v : min)
        parts << realText(v);
    for (double v : max)
        parts << realText(v);
    return parts.join(QLatin1Char(':'));
}

} // namespace kestrum::common
