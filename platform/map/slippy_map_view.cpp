#include "platform/map/slippy_map_view.h"

#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr qint64 kMaxTileBytes = 4 * 1024 * 1024;

QRectF mercatorRect(const GeoBounds &bounds)
{
    return QRectF(mercatorFromGeo(bounds.topLeft), mercatorFromGeo(bounds.bottomRight))
        .normalized();
}

} // namespace

SlippyMapView::SlippyMapView(QNetworkAccessManager &network, MapTileLayerOptions tiles,
                             MapLayers layers, GeoBounds cameraFit, QWidget *parent)
    : QWidget(parent), m_network(network), m_tileOptions(std::move(tiles)),
      m_layers(std::move(layers)), m_cameraFit(cameraFit)
{
    setObjectName(QStringLiteral("hv-map-view"));
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(false);
    for (const MapPinnedView &pinned : m_layers.pinnedViews) {
        if (pinned.view)
            pinned.view->setParent(this);
    }
}

SlippyMapView::~SlippyMapView()
{
    for (const auto &reply : std::as_const(m_pending)) {
        if (reply)
            reply->abort();
    }
}

std::vector<MapLayerKind> SlippyMapView::layerKinds() const
{
    std::vector<MapLayerKind> kinds{MapLayerKind::tiles};
    if (!m_layers.overlayImages.empty())
        kinds.push_back(MapLayerKind::overlayImages);
    if (!m_layers.polylines.empty())
        kinds.push_back(MapLayerKind::polylines);
    if (!m_layers.polygons.empty())
        kinds.push_back(MapLayerKind::polygons);
    if (!m_layers.pinnedViews.empty())
        kinds.push_back(MapLayerKind::pinnedViews);
    return kinds;
}

void SlippyMapView::fitCamera()
{
    if (width() <= 0 || height() <= 0)
        return;
    const QRectF area = mercatorRect(m_cameraFit);
    m_center = area.center();
    double zoom = kMaxZoom;
    if (area.width() > 0 || area.height() > 0) {
        const double scaleX = area.width() > 0 ? width() / (area.width() * kTileSize) : 1e12;
        const double scaleY = area.height() > 0 ? height() / (area.height() * kTileSize) : 1e12;
        zoom = std::log2(std::min(scaleX, scaleY));
    }
    // Minimum zoom 0, fractional zoom allowed.
    m_zoom = std::clamp(zoom, 0.0, kMaxZoom);
    m_fitted = true;
}

void SlippyMapView::setCamera(const GeoPoint &center, double zoom)
{
    m_center = mercatorFromGeo(center);
    m_zoom = std::clamp(zoom, 0.0, kMaxZoom);
    m_fitted = true;
    cameraChanged();
}

int SlippyMapView::tileZoom() const
{
    return std::clamp(static_cast<int>(std::floor(m_zoom)), 0, static_cast<int>(kMaxZoom));
}

QPointF SlippyMapView::worldToWidget(const QPointF &world) const
{
    const double scale = kTileSize * std::pow(2.0, m_zoom);
    return QPointF(width() / 2.0, height() / 2.0) + (world - m_center) * scale;
}

QPointF SlippyMapView::widgetToWorld(const QPointF &position) const
{
    const double scale = kTileSize * std::pow(2.0, m_zoom);
    return m_center + (position - QPointF(width() / 2.0, height() / 2.0)) / scale;
}

QPointF SlippyMapView::positionOf(const GeoPoint &point) const
{
    return worldToWidget(mercatorFromGeo(point));
}

void SlippyMapView::cameraChanged()
{
    requestVisibleTiles();
    placePinnedViews();
    update();
}

void SlippyMapView::requestVisibleTiles()
{
    if (!isVisible() || width() <= 0 || height() <= 0 || m_tileOptions.urlTemplate.isEmpty())
        return;
    const int z = tileZoom();
    const int count = 1 << z;
    const QPointF topLeft = widgetToWorld(QPointF(0, 0)) * count;
    const QPointF bottomRight = widgetToWorld(QPointF(width(), height())) * count;
    const int x0 = std::max(0, static_cast<int>(std::floor(topLeft.x())));
    const int y0 = std::max(0, static_cast<int>(std::floor(topLeft.y())));
    const int x1 = std::min(count - 1, static_cast<int>(std::floor(bottomRight.x())));
    const int y1 = std::min(count - 1, static_cast<int>(std::floor(bottomRight.y())));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x)
            requestTile({z, x, y});
    }
}

void SlippyMapView::requestTile(const TileKey &key)
{
    if (m_tiles.contains(key) || m_pending.contains(key) || m_failed.contains(key))
        return;
    const QString address =
        expandTileUrl(m_tileOptions.urlTemplate, key.zoom, key.x, key.y, m_tileOptions.highDensity,
                      m_tileOptions.additionalValues);
    QNetworkRequest request{QUrl(address)};
    request.setTransferTimeout(kTileTimeoutMs);
    QNetworkReply *reply = m_network.get(request);
    m_pending.insert(key, reply);
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
        if (received > kMaxTileBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, key] { tileReplied(reply, key); });
}

void SlippyMapView::tileReplied(QNetworkReply *reply, const TileKey &key)
{
    reply->deleteLater();
    m_pending.remove(key);
    QImage image;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300)
        image.loadFromData(reply->readAll());
    if (image.isNull()) {
        // Left blank; the address (with its key) is not reported anywhere.
        m_failed.insert(key);
        ++m_failedTiles;
    } else {
        m_tiles.insert(key, image);
        m_tileOrder.push_back(key);
        while (static_cast<int>(m_tileOrder.size()) > kMaxCachedTiles) {
            m_tiles.remove(m_tileOrder.front());
            m_tileOrder.pop_front();
        }
    }
    update();
    Q_EMIT tileFinished();
}

void SlippyMapView::placePinnedViews()
{
    for (const MapPinnedView &pinned : m_layers.pinnedViews) {
        if (!pinned.view || pinned.polygon.empty())
            continue;
        QPolygonF shape;
        for (const GeoPoint &point : pinned.polygon)
            shape << positionOf(point);
        pinned.view->setGeometry(shape.boundingRect().toAlignedRect());
        pinned.view->show();
    }
}

void SlippyMapView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_fitted)
        fitCamera();
    cameraChanged();
}

void SlippyMapView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_fitted)
        fitCamera();
    cameraChanged();
}

//   widget centre = m_center (world fraction) at scale 256 * 2^zoom; tiles of the whole zoom
//   level below the camera's are drawn scaled up by 2^(zoom - tileZoom).
void SlippyMapView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int z = tileZoom();
    const double tileSide = kTileSize * std::pow(2.0, m_zoom - z);
    const int count = 1 << z;
    for (auto it = m_tiles.constBegin(); it != m_tiles.constEnd(); ++it) {
        if (it.key().zoom != z)
            continue;
        const QPointF origin = worldToWidget(QPointF(static_cast<double>(it.key().x) / count,
                                                     static_cast<double>(it.key().y) / count));
        painter.drawImage(QRectF(origin, QSizeF(tileSide, tileSide)), it.value());
    }
    painter.setRenderHint(QPainter::Antialiasing);
    for (const MapOverlayImage &overlay : m_layers.overlayImages) {
        const QRectF world = mercatorRect(overlay.bounds);
        painter.drawImage(
            QRectF(worldToWidget(world.topLeft()), worldToWidget(world.bottomRight())),
            overlay.image);
    }
    for (const MapPolyline &line : m_layers.polylines) {
        QPolygonF points;
        for (const GeoPoint &point : line.points)
            points << positionOf(point);
        painter.setPen(QPen(line.color, line.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(points);
    }
    for (const MapPolygon &polygon : m_layers.polygons) {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        for (const auto &ring : polygon.paths) {
            QPolygonF points;
            for (const GeoPoint &point : ring)
                points << positionOf(point);
            path.addPolygon(points);
            path.closeSubpath();
        }
        painter.setPen(QPen(polygon.border, polygon.borderWidth));
        painter.setBrush(polygon.fill);
        painter.drawPath(path);
    }
}

void SlippyMapView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragFrom = event->position();
}

void SlippyMapView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragFrom)
        return;
    const double scale = kTileSize * std::pow(2.0, m_zoom);
    m_center -= (event->position() - *m_dragFrom) / scale;
    m_center.setX(std::clamp(m_center.x(), 0.0, 1.0));
    m_center.setY(std::clamp(m_center.y(), 0.0, 1.0));
    m_dragFrom = event->position();
    cameraChanged();
}

void SlippyMapView::mouseReleaseEvent(QMouseEvent *)
{
    m_dragFrom.reset();
}

void SlippyMapView::mouseDoubleClickEvent(QMouseEvent *event)
{
    zoomAround(event->position(), m_zoom + 1);
}

void SlippyMapView::wheelEvent(QWheelEvent *event)
{
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0)
        zoomAround(event->position(), m_zoom + steps * 0.5);
    event->accept();
}

void SlippyMapView::zoomAround(const QPointF &position, double newZoom)
{
    const QPointF anchor = widgetToWorld(position);
    m_zoom = std::clamp(newZoom, 0.0, kMaxZoom);
    // Keep the place under the pointer where it is.
    const double scale = kTileSize * std::pow(2.0, m_zoom);
    m_center = anchor - (position - QPointF(width() / 2.0, height() / 2.0)) / scale;
    cameraChanged();
}

} // namespace platform
