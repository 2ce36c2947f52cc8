#include "halvane/shared_widgets/map_view.h"

#include "kestrum_core/settings/settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace halvane {

platform::MapTileLayerOptions
MapView::tileLayerOptions(const MapParams &baseMap, const QString &accessToken, double pixelRatio)
{
    platform::MapTileLayerOptions options;
    options.urlTemplate = baseMap.urlTemplate;
    options.additionalValues = {
        {QStringLiteral("tileset_id"), baseMap.tilesetId},
        {QStringLiteral("format"), QStringLiteral("png")},
        {QStringLiteral("style"), baseMap.style},
        {QStringLiteral("accessToken"), accessToken},
    };
    options.highDensity = pixelRatio > 1.0;
    return options;
}

MapView::MapView(QNetworkAccessManager &network, platform::GeoBounds cameraFit, MapParams baseMap,
                 MapViewContent content, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-common-map-view"));
    if (baseMap.urlTemplate.isEmpty())
        baseMap.urlTemplate = kestrum::core::MapSettings::tileUrlTemplate();
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const double ratio = screen ? screen->devicePixelRatio() : 1.0;
    m_map = new platform::SlippyMapView(
        network, tileLayerOptions(baseMap, kestrum::core::MapSettings::hvMapboxApiKey(), ratio),
        std::move(content), cameraFit, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_map);
}

} // namespace halvane
