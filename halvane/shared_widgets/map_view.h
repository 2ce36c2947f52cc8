#pragma once

#include "platform/map/slippy_map_view.h"

#include <QWidget>

class QNetworkAccessManager;

namespace halvane {

// The base map of a map view: the tile set, its style and the tile service address.
struct MapParams
{
    QString tilesetId;
    QString style;
    QString urlTemplate;
};

// What a geo-referenced item shows over the base map, each kind in drawing order.
using MapViewContent = platform::MapLayers;

// A map of a geo-referenced item: the base tiles, then the item's images, lines, shapes and
// pinned views (a kind with nothing in it adds no layer), fitted to the item's corners at
// start. The tile service's access key is the deployment's map key.
class MapView final : public QWidget
{
    Q_OBJECT

public:
    MapView(QNetworkAccessManager &network, platform::GeoBounds cameraFit, MapParams baseMap,
            MapViewContent content, QWidget *parent = nullptr);

    // The tile layer for a display of that pixel ratio: the template with the tile set,
    // "png", the style and the access key as named values; high-density tiles above 1.
    [[nodiscard]] static platform::MapTileLayerOptions
    tileLayerOptions(const MapParams &baseMap, const QString &accessToken, double pixelRatio);

    [[nodiscard]] platform::SlippyMapView *map() const { return m_map; }

private:
    platform::SlippyMapView *m_map = nullptr;
};

} // namespace halvane
