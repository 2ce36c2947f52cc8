#pragma once

#include "annotation_editor/editor/figure.h"
#include "annotation_editor/editor/figure_classification_result.h"

#include "kestrum_common/polyline/point_cloud_polyline.h"

#include <optional>

namespace annotation_editor {

// What a point-cloud polyline figure shows: the point graph and the point the user selected
// (new points connect to it).
struct PointCloudPolylineFigureData
{
    kestrum::common::pointcloud::PointCloudPolyline polyline;
    std::optional<kestrum::common::pointcloud::PointCloudPolylinePoint> selectedPoint;

    bool operator==(const PointCloudPolylineFigureData &) const = default;
};

// Drawing flags of a point-cloud polyline figure. `isActiveFigure` is set while the polyline
// tool edits the figure (or is about to); figures read from stored annotations have it off.
struct PointCloudPolylineFigureAttributes
{
    bool ignoresNonSelectedStateCorrections = false;
    bool isActiveFigure = false;

    bool operator==(const PointCloudPolylineFigureAttributes &) const = default;
};

// The figure of a 3D polyline drawn in the point cloud, with its downstream classification
// answers.
class PointCloudPolylineFigure final : public Figure
{
public:
    PointCloudPolylineFigure(QString uid, PointCloudPolylineFigureData data,
                             PointCloudPolylineFigureAttributes attributes,
                             FigureClassificationForest classifications);

    [[nodiscard]] const PointCloudPolylineFigureData &data() const { return m_data; }
    [[nodiscard]] const kestrum::common::pointcloud::PointCloudPolyline &polyline() const
    {
        return m_data.polyline;
    }
    [[nodiscard]] const PointCloudPolylineFigureAttributes &attributes() const
    {
        return m_attributes;
    }
    [[nodiscard]] const FigureClassificationForest &classifications() const
    {
        return m_classifications;
    }

    [[nodiscard]] bool equals(const Figure &other) const override;
    [[nodiscard]] QString toText() const override;

private:
    PointCloudPolylineFigureData m_data;
    PointCloudPolylineFigureAttributes m_attributes;
    FigureClassificationForest m_classifications;
};

} // namespace annotation_editor
