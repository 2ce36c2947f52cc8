#include "halvane/common/geo/spatial_reference_system.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <algorithm>
#include <cmath>

namespace halvane {

namespace {

double clampKeepingNaN(double value, double low, double high)
{
    return std::isnan(value) ? value : std::clamp(value, low, high);
}

} // namespace

std::unique_ptr<SpatialReferenceSystem> SpatialReferenceSystem::fromServerCode(const QString &code)
{
    if (code == QStringLiteral("simple"))
        return std::make_unique<SimpleLinearSRS>();
    kestrum::telemetry::debugThrowOrCaptureMessage(QStringLiteral("Not supported: ") + code);
    return nullptr;
}

PlanePoint SpatialReferenceSystem::projectYDown(const GeoPosition &position) const
{
    const PlanePoint up = projectYUpImpl(position);
    return {up.x, -up.y};
}

GeoPosition SpatialReferenceSystem::unProjectYDown(const PlanePoint &point) const
{
    const GeoPosition position = unProjectYUpImpl({point.x, -point.y});
    return {clampKeepingNaN(position.latitude, -90, 90),
            clampKeepingNaN(position.longitude, -180, 180)};
}

PlanePoint SimpleLinearSRS::projectYUpImpl(const GeoPosition &position) const
{
    return {position.longitude, position.latitude};
}

GeoPosition SimpleLinearSRS::unProjectYUpImpl(const PlanePoint &point) const
{
    return {point.y, point.x};
}

} // namespace halvane
