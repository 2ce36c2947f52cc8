#pragma once

#include "annotation_editor/common/figure_attributes.h"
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

// The figure of a 3D polyline drawn in the point cloud, with its downstream classification
// answers. Figures read from stored annotations have default attributes.
class PointCloudPolylineFigure final : public Figure, public FigureWithAttributes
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
    [[nodiscard]] const FigureAttributes &figureAttributes() const override { return m_attributes; }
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
