#include "annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h"

namespace annotation_editor {

PointCloudPolylineFigure::PointCloudPolylineFigure(QString uid, PointCloudPolylineFigureData data,
                                                   PointCloudPolylineFigureAttributes attributes,
                                                   FigureClassificationForest classifications)
    : Figure(std::move(uid)), m_data(std::move(data)), m_attributes(attributes),
      m_classifications(std::move(classifications))
{}

bool PointCloudPolylineFigure::equals(const Figure &other) const
{
    if (!Figure::equals(other))
        return false;
    const auto &polyline = static_cast<const PointCloudPolylineFigure &>(other);
    return polyline.m_data == m_data && polyline.m_attributes == m_attributes &&
           polyline.m_classifications == m_classifications;
}

QString PointCloudPolylineFigure::toText() const
{
    return QStringLiteral("PointCloudPolylineFigure(uid: %1, trackingUid: %2, points: %3, "
                          "classifications: %4)")
        .arg(uid(), m_data.polyline.trackingUid().toString(QUuid::WithoutBraces))
        .arg(m_data.polyline.points().size())
        .arg(m_classifications.size());
}

} // namespace annotation_editor
