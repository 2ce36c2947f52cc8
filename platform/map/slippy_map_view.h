#pragma once

#include "platform/map/map_geometry.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <list>
#include <map>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

// The base map: where tiles come from.
struct MapTileLayerOptions
{
    QString urlTemplate;
    std::map<QString, QString> additionalValues;
    bool highDensity = false; // "@2x" tiles for displays above pixel ratio 1
};

struct MapOverlayImage
{
    GeoBounds bounds;
    QImage image;
};

struct MapPolyline
{
    std::vector<GeoPoint> points;
    QColor color{0x33, 0x88, 0xFF};
    double width = 2;
};

// Several paths combined into one filled shape (a path inside another cuts a hole).
struct MapPolygon
{
    std::vector<std::vector<GeoPoint>> paths;
    QColor fill{0x33, 0x88, 0xFF, 0x40};
    QColor border{0x33, 0x88, 0xFF};
    double borderWidth = 1;
};

// A widget placed over the rectangle that holds a geographic polygon.
struct MapPinnedView
{
    std::vector<GeoPoint> polygon;
    QWidget *view = nullptr;
};

enum class MapLayerKind { tiles, overlayImages, polylines, polygons, pinnedViews };

// The layers above the tiles; an empty list adds no layer.
struct MapLayers
{
    std::vector<MapOverlayImage> overlayImages;
    std::vector<MapPolyline> polylines;
    std::vector<MapPolygon> polygons;
    std::vector<MapPinnedView> pinnedViews;
};

// A slippy map in web-Mercator: 256 px tiles fetched from a tile service, with images, lines,
// shapes and pinned widgets above them. It starts fitted to the given bounds and then follows
// the pointer: drag to pan, wheel to zoom around the pointer, double-click to zoom in.
// Tile addresses carry the service's access key in their query, so they are never logged;
// a tile that fails is left blank.
class SlippyMapView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kTileSize = 256;
    static constexpr double kMaxZoom = 22;
    static constexpr int kMaxCachedTiles = 512;
    static constexpr int kTileTimeoutMs = 15000;

    SlippyMapView(QNetworkAccessManager &network, MapTileLayerOptions tiles, MapLayers layers,
                  GeoBounds cameraFit, QWidget *parent = nullptr);
    ~SlippyMapView() override;

    // Bottom to top.
    [[nodiscard]] std::vector<MapLayerKind> layerKinds() const;
    [[nodiscard]] double zoom() const { return m_zoom; }
    [[nodiscard]] GeoPoint center() const { return geoFromMercator(m_center); }
    [[nodiscard]] int loadedTileCount() const { return static_cast<int>(m_tiles.size()); }
    [[nodiscard]] int failedTileCount() const { return m_failedTiles; }
    [[nodiscard]] int pendingTileCount() const { return static_cast<int>(m_pending.size()); }
    [[nodiscard]] const MapTileLayerOptions &tileOptions() const { return m_tileOptions; }
    // The widget position of a place.
    [[nodiscard]] QPointF positionOf(const GeoPoint &point) const;

    void setCamera(const GeoPoint &center, double zoom);

Q_SIGNALS:
    // A tile arrived (or failed) and was drawn.
    void tileFinished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct TileKey
    {
        int zoom, x, y;
        bool operator==(const TileKey &) const = default;
    };
    friend size_t qHash(const TileKey &key, size_t seed) noexcept
    {
        return qHashMulti(seed, key.zoom, key.x, key.y);
    }

    void fitCamera();
    void cameraChanged();
    void requestVisibleTiles();
    void requestTile(const TileKey &key);
    void tileReplied(QNetworkReply *reply, const TileKey &key);
    void placePinnedViews();
    [[nodiscard]] int tileZoom() const;
    [[nodiscard]] QPointF worldToWidget(const QPointF &world) const;
    [[nodiscard]] QPointF widgetToWorld(const QPointF &position) const;
    void zoomAround(const QPointF &position, double newZoom);

    QNetworkAccessManager &m_network;
    MapTileLayerOptions m_tileOptions;
    MapLayers m_layers;
    GeoBounds m_cameraFit;
    bool m_fitted = false;
    QPointF m_center{0.5, 0.5}; // world fraction
    double m_zoom = 0;
    QHash<TileKey, QImage> m_tiles;
    std::list<TileKey> m_tileOrder;
    QHash<TileKey, QPointer<QNetworkReply>> m_pending;
    QSet<TileKey> m_failed;
    int m_failedTiles = 0;
    std::optional<QPointF> m_dragFrom;
};

} // namespace platform
