#pragma once

#include <QPointF>
#include <QString>

#include <map>

namespace platform {

// A place on the earth in degrees.
struct GeoPoint
{
    double latitude = 0;
    double longitude = 0;
    bool operator==(const GeoPoint &) const = default;
};

// The area between two corners (north-west and south-east).
struct GeoBounds
{
    GeoPoint topLeft;
    GeoPoint bottomRight;
    bool operator==(const GeoBounds &) const = default;
};

// Web-Mercator position of a place as a fraction of the world square: x and y in 0..1, y down.
// Latitudes are clamped to the projection's limit (about 85.05 degrees).
[[nodiscard]] QPointF mercatorFromGeo(const GeoPoint &point);
[[nodiscard]] GeoPoint geoFromMercator(const QPointF &world);

// The tile service address of one tile: "{z}", "{x}", "{y}" become the tile, "{r}" becomes
// "@2x" for high-density tiles (else nothing), "{s}" becomes "a", and every other "{name}"
// the value of that name (an unknown name becomes empty).
[[nodiscard]] QString expandTileUrl(const QString &urlTemplate, int zoom, int x, int y,
                                    bool highDensity, const std::map<QString, QString> &values);

} // namespace platform
