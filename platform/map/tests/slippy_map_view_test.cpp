#include "platform/map/slippy_map_view.h"

#include "testing/http_test_server.h"
#include "testing/test_helpers.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

using testing_support::HttpRequest;
using testing_support::HttpResponse;
using testing_support::HttpTestServer;

namespace platform {
namespace {

HttpResponse tilePng()
{
    QImage tile(256, 256, QImage::Format_ARGB32);
    tile.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    return HttpResponse::text(200, bytes, "image/png");
}

const GeoBounds kCorners{{48.86, 2.29}, {48.85, 2.30}};

TEST(MapTileUrl, FillsTileCoordinatesDensityAndNamedValues)
{
    const std::map<QString, QString> values{{"style", "satellite"}, {"accessToken", "tok"}};
    const QString address =
        "https://tiles.test/{style}/{z}/{x}/{y}{r}.png?access_token={accessToken}";
    EXPECT_EQ(expandTileUrl(address, 3, 4, 5, false, values),
              "https://tiles.test/satellite/3/4/5.png?access_token=tok");
    EXPECT_EQ(expandTileUrl(address, 3, 4, 5, true, values),
              "https://tiles.test/satellite/3/4/5@2x.png?access_token=tok");
    EXPECT_EQ(expandTileUrl("/{unknown}/{z}", 1, 0, 0, false, {}), "//1");

    const QPointF world = mercatorFromGeo({0, 0});
    EXPECT_DOUBLE_EQ(world.x(), 0.5);
    EXPECT_NEAR(world.y(), 0.5, 1e-12);
    const GeoPoint back = geoFromMercator(mercatorFromGeo({48.85, 2.29}));
    EXPECT_NEAR(back.latitude, 48.85, 1e-9);
    EXPECT_NEAR(back.longitude, 2.29, 1e-9);
}

TEST(SlippyMapView, EmptyKindsAddNoLayer)
{
    QNetworkAccessManager network;
    MapLayers onlyImages;
    onlyImages.overlayImages.push_back({kCorners, QImage(4, 4, QImage::Format_ARGB32)});
    SlippyMapView images(network, {}, onlyImages, kCorners);
    EXPECT_EQ(images.layerKinds(),
              (std::vector<MapLayerKind>{MapLayerKind::tiles, MapLayerKind::overlayImages}));

    MapLayers all = onlyImages;
    all.polylines.push_back({{{48.86, 2.29}, {48.85, 2.30}}});
    all.polygons.push_back({{{{48.86, 2.29}, {48.85, 2.29}, {48.85, 2.30}}}});
    all.pinnedViews.push_back({{{48.86, 2.29}, {48.85, 2.30}}, new QWidget});
    SlippyMapView full(network, {}, all, kCorners);
    EXPECT_EQ(full.layerKinds().size(), 5u);
}

TEST(SlippyMapView, FitsTheCornersAndLoadsTilesOfTheRightDensity)
{
    for (const bool highDensity : {false, true}) {
        SCOPED_TRACE(highDensity ? "high density" : "normal");
        HttpTestServer server;
        server.setHandler([](const HttpRequest &) { return tilePng(); });
        QNetworkAccessManager network;
        MapTileLayerOptions tiles;
        tiles.urlTemplate =
            server.baseUrl() + "/tiles/{style}/{z}/{x}/{y}{r}.png?key={accessToken}";
        tiles.additionalValues = {{"style", "sat"}, {"accessToken", "secret-key"}};
        tiles.highDensity = highDensity;
        SlippyMapView map(network, tiles, {}, kCorners);
        map.resize(400, 300);
        map.show();
        // The corners fill the view: both project inside it and one side touches its edge.
        const QPointF topLeft = map.positionOf(kCorners.topLeft);
        const QPointF bottomRight = map.positionOf(kCorners.bottomRight);
        EXPECT_GE(topLeft.x(), -0.5);
        EXPECT_LE(bottomRight.x(), 400.5);
        EXPECT_TRUE(std::abs(bottomRight.x() - topLeft.x() - 400) < 1 ||
                    std::abs(bottomRight.y() - topLeft.y() - 300) < 1);
        EXPECT_NE(std::floor(map.zoom()), map.zoom()); // not forced to whole levels

        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return map.loadedTileCount() > 0 && map.pendingTileCount() == 0; }));
        ASSERT_TRUE(server.waitForRequests(1));
        for (const HttpRequest &request : server.requests()) {
            EXPECT_TRUE(request.path.startsWith("/tiles/sat/" +
                                                QByteArray::number(std::floor(map.zoom()))));
            EXPECT_EQ(request.path.endsWith("@2x.png"), highDensity) << request.path.constData();
            EXPECT_EQ(request.query, "key=secret-key");
        }
        EXPECT_EQ(map.failedTileCount(), 0);
        const QImage shot = map.grab().toImage();
        EXPECT_EQ(shot.pixelColor(200, 150).rgb(), QColor(Qt::darkGreen).rgb());
    }
}

TEST(SlippyMapView, FailedTilesStayBlankAndWheelZoomKeepsThePointedPlace)
{
    HttpTestServer server;
    server.setHandler([](const HttpRequest &) { return HttpResponse::text(404, "none"); });
    QNetworkAccessManager network;
    MapTileLayerOptions tiles;
    tiles.urlTemplate = server.baseUrl() + "/{z}/{x}/{y}.png";
    SlippyMapView map(network, tiles, {}, kCorners);
    map.resize(400, 300);
    map.show();
    ASSERT_TRUE(testing_support::waitUntil([&] { return map.failedTileCount() > 0; }));
    EXPECT_EQ(map.loadedTileCount(), 0);

    const QPointF pointer(100, 80);
    const double before = map.zoom();
    const QPointF placeBefore = map.positionOf({48.8555, 2.2925});
    QWheelEvent wheel(pointer, map.mapToGlobal(pointer), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&map, &wheel);
    EXPECT_DOUBLE_EQ(map.zoom(), before + 0.5);
    // A place away from the pointer moves away from it; the pointer's place stays.
    const QPointF placeAfter = map.positionOf({48.8555, 2.2925});
    EXPECT_GT(std::abs(placeAfter.x() - pointer.x()), std::abs(placeBefore.x() - pointer.x()));
}

} // namespace
} // namespace platform
