#include "halvane/datasets/sequence_url/image_space_viewports_params_serializer.h"

#include "halvane/common/query_params/rect_query_param_serializer.h"
#include "kestrum_core/utils/production_print.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QStringList>

#include <stdexcept>

namespace halvane {

namespace {

using kestrum::common::CameraSensorId;
using kestrum::common::IndexCameraSensorId;
using kestrum::common::StringCodeCameraSensorId;

const QString kIndexPrefix = QStringLiteral("Cam");

QString cameraText(const CameraSensorId &camera)
{
    if (const auto *index = std::get_if<IndexCameraSensorId>(&camera))
        return kIndexPrefix + QString::number(index->index);
    return std::get<StringCodeCameraSensorId>(camera).code;
}

QPair<CameraSensorId, QRectF> readEntry(const QString &entry)
{
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    if (colon < 0)
        throw std::invalid_argument("No camera separator");
    const QString camera = entry.left(colon);
    const QString rest = entry.mid(colon + 1);
    CameraSensorId id;
    if (camera.startsWith(kIndexPrefix)) {
        bool ok = false;
        const qint64 index = camera.mid(kIndexPrefix.size()).toLongLong(&ok);
        if (!ok)
            throw std::invalid_argument("Invalid camera index: " + camera.toStdString());
        id = IndexCameraSensorId{index};
    } else {
        id = StringCodeCameraSensorId{camera};
    }
    const auto rect = RectQueryParamSerializer::fromStringFailSafe(rest);
    if (!rect)
        throw std::invalid_argument("Was not able to parse rect: " + rest.toStdString());
    return {id, *rect};
}

} // namespace

QString ImageSpaceViewportsParamsSerializer::toQueryParamString(const CameraViewports &viewports)
{
    QStringList entries;
    entries.reserve(viewports.size());
    for (const auto &[camera, rect] : viewports)
        entries.append(cameraText(camera) + QLatin1Char(':') +
                       RectQueryParamSerializer::toQueryParamValueString(rect));
    return entries.join(QLatin1Char('|'));
}

CameraViewports ImageSpaceViewportsParamsSerializer::fromQueryParamString(const QString &text)
{
    CameraViewports viewports;
    for (const QString &entry : text.split(QLatin1Char('|'))) {
        try {
            auto read = readEntry(entry);
            auto same =
                std::find_if(viewports.begin(), viewports.end(),
                             [&read](const auto &known) { return known.first == read.first; });
            if (same != viewports.end())
                same->second = read.second;
            else
                viewports.append(std::move(read));
        } catch (const std::exception &error) {
            kestrum::core::productionPrint(
                QStringLiteral("Was not able to parse camera rect info: ") + entry);
            kestrum::telemetry::debugPrintException(error);
        }
    }
    return viewports;
}

} // namespace halvane
