#include "halvane/datasets/sequence_url/points_chunk_box_serializer.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QStringList>

namespace halvane {

using kestrum::common::Box3;

QString PointsChunkBoxSerializer::toQueryParamString(const Box3 &box)
{
    return box.toText();
}

std::optional<Box3> PointsChunkBoxSerializer::fromStringFailSafe(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QStringList pieces = text->split(QLatin1Char(':'));
    if (pieces.size() < 6) {
        kestrum::telemetry::debugPrintException(QStringLiteral("Invalid chunk box: ") + *text);
        return std::nullopt;
    }
    std::array<double, 6> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        bool ok = false;
        values[i] = pieces.at(static_cast<qsizetype>(i)).trimmed().toDouble(&ok);
        if (!ok) {
            kestrum::telemetry::debugPrintException(QStringLiteral("Invalid chunk box: ") + *text);
            return std::nullopt;
        }
    }
    return Box3::fromCorners({values[0], values[1], values[2]}, {values[3], values[4], values[5]});
}

} // namespace halvane
