#pragma once

#include <QPointF>
#include <QString>

#include <memory>

namespace halvane {

// A position on the earth, in degrees.
struct GeoPosition
{
    double latitude = 0;
    double longitude = 0;

    bool operator==(const GeoPosition &) const = default;
};

// A point on the flat plane that maps and tile layouts draw on.
struct PlanePoint
{
    double x = 0;
    double y = 0;

    [[nodiscard]] QPointF toOffset() const { return {x, y}; }
    [[nodiscard]] static PlanePoint fromOffset(const QPointF &offset)
    {
        return {offset.x(), offset.y()};
    }
    bool operator==(const PlanePoint &) const = default;
};

// Converts between geographic positions and plane points of geo-referenced items.
class SpatialReferenceSystem
{
public:
    virtual ~SpatialReferenceSystem() = default;

    // "simple" gives the simple linear system; any other code is reported as
    // "Not supported: <code>" and gives nothing.
    [[nodiscard]] static std::unique_ptr<SpatialReferenceSystem>
    fromServerCode(const QString &code);

    // y down (north is -y), as on screen.
    [[nodiscard]] PlanePoint projectYDown(const GeoPosition &position) const;
    // The inverse, clamped to latitude -90..90 and longitude -180..180 (not-a-number stays).
    [[nodiscard]] GeoPosition unProjectYDown(const PlanePoint &point) const;

protected:
    [[nodiscard]] virtual PlanePoint projectYUpImpl(const GeoPosition &position) const = 0;
    [[nodiscard]] virtual GeoPosition unProjectYUpImpl(const PlanePoint &point) const = 0;
};

// Uses the degrees themselves as plane coordinates: x = longitude, y = latitude (y up).
class SimpleLinearSRS final : public SpatialReferenceSystem
{
protected:
    PlanePoint projectYUpImpl(const GeoPosition &position) const override;
    GeoPosition unProjectYUpImpl(const PlanePoint &point) const override;
};

} // namespace halvane
