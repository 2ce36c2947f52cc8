#include "halvane/datasets/sequence_url/dataset_sequence_query_params_utils.h"

#include "halvane/datasets/sequence_url/frame_range_decoder.h"
#include "halvane/datasets/sequence_url/points_chunk_box_serializer.h"

#include <QStringList>

#include <algorithm>

namespace halvane {

std::optional<kestrum::common::Box3> DatasetSequenceQueryParamsUtils::parseChunkBoxFromQueryParams(
    const std::optional<DatasetSequenceQueryParams> &params)
{
    if (!params)
        return std::nullopt;
    return PointsChunkBoxSerializer::fromStringFailSafe(
        params->value(DatasetSequenceQueryParam::chunkBox));
}

std::optional<DatasetSequenceDetailPageMode>
DatasetSequenceQueryParamsUtils::parsePageModeFromQueryParams(
    const std::optional<DatasetSequenceQueryParams> &params)
{
    if (!params)
        return std::nullopt;
    const auto value = params->value(DatasetSequenceQueryParam::pageMode);
    if (!value)
        return std::nullopt;
    return datasetSequenceDetailPageModeFromName(*value);
}

QList<qint64> DatasetSequenceQueryParamsUtils::decodeFrameRanges(const QString &text)
{
    return FrameRangeDecoder::tryDecode(text).value_or(QList<qint64>{});
}

QString DatasetSequenceQueryParamsUtils::encodeFrameRanges(QList<qint64> &indices)
{
    std::sort(indices.begin(), indices.end());
    QStringList runs;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < indices.size(); ++i) {
        const bool last = i + 1 == indices.size();
        if (!last && indices.at(i + 1) == indices.at(i) + 1)
            continue;
        if (runStart == i)
            runs << QString::number(indices.at(i));
        else
            runs << QString::number(indices.at(runStart)) + QLatin1Char('-') +
                        QString::number(indices.at(i));
        runStart = i + 1;
    }
    return runs.join(QLatin1Char(','));
}

} // namespace halvane
