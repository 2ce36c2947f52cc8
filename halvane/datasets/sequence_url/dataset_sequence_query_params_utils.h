#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"
#include "halvane/datasets/sequence_url/dataset_sequence_query_params.h"
#include "kestrum_common/lidar/box3.h"

#include <QList>

#include <optional>

namespace halvane {

// Readers of the sequence page parameters that its address needs.
class DatasetSequenceQueryParamsUtils
{
public:
    // The chunk box of the chunkBox parameter; nothing when there is no map, no parameter or
    // an unreadable value.
    [[nodiscard]] static std::optional<kestrum::common::Box3>
    parseChunkBoxFromQueryParams(const std::optional<DatasetSequenceQueryParams> &params);
    // The page mode named by pageMode exactly; nothing otherwise.
    [[nodiscard]] static std::optional<DatasetSequenceDetailPageMode>
    parsePageModeFromQueryParams(const std::optional<DatasetSequenceQueryParams> &params);

    // Hidden frames: the frame-range text, or the empty list when it does not read.
    [[nodiscard]] static QList<qint64> decodeFrameRanges(const QString &text);
    // Sorts `indices` in place, then writes runs "a-b" or "a" joined by ","; a repeated index
    // ends its run ([1, 1, 2] gives "1,1-2").
    [[nodiscard]] static QString encodeFrameRanges(QList<qint64> &indices);
};

} // namespace halvane
