#include "platform/map/map_geometry.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr double kMercatorMaxLatitude = 85.05112878;

} // namespace

QPointF mercatorFromGeo(const GeoPoint &point)
{
    const double latitude = std::clamp(point.latitude, -kMercatorMaxLatitude, kMercatorMaxLatitude);
    const double radians = latitude * std::numbers::pi / 180.0;
    const double x = (point.longitude + 180.0) / 360.0;
    const double y =
        (1.0 - std::log(std::tan(radians) + 1.0 / std::cos(radians)) / std::numbers::pi) / 2.0;
    return {x, y};
}

GeoPoint geoFromMercator(const QPointF &world)
{
    const double longitude = world.x() * 360.0 - 180.0;
    const double n = std::numbers::pi - 2.0 * std::numbers::pi * world.y();
    const double latitude = 180.0 / std::numbers::pi * std::atan(std::sinh(n));
    return {latitude, longitude};
}

QString expandTileUrl(const QString &urlTemplate, int zoom, int x, int y, bool highDensity,
                      const std::map<QString, QString> &values)
{
    static const QRegularExpression kPlaceholder(QStringLiteral("\\{([A-Za-z0-9_]+)\\}"));
    QString result;
    qsizetype last = 0;
    auto it = kPlaceholder.globalMatch(urlTemplate);
    while (it.hasNext()) {
        const auto match = it.next();
        result += urlTemplate.mid(last, match.capturedStart() - last);
        const QString name = match.captured(1);
        if (name == QLatin1String("z"))
            result += QString::number(zoom);
        else if (name == QLatin1String("x"))
            result += QString::number(x);
        else if (name == QLatin1String("y"))
            result += QString::number(y);
        else if (name == QLatin1String("r"))
            result += highDensity ? QStringLiteral("@2x") : QString();
        else if (name == QLatin1String("s"))
            result += QStringLiteral("a");
        else if (const auto found = values.find(name); found != values.end())
            result += found->second;
        last = match.capturedEnd();
    }
    result += urlTemplate.mid(last);
    return result;
}

} // namespace platform
