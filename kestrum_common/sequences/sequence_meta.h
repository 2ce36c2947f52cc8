#pragma once

#include "kestrum_common/records/small_records.h"
#include "kestrum_common/sequences/sequence_status.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <vector>

namespace kestrum::common {

// One view of a sequence as the service lists it.
struct SequenceView
{
    QString key;
    QString load;

    bool operator==(const SequenceView &) const = default;
};

// The summary of one dataset sequence shown in lists and boards.
struct SequenceMeta
{
    QUuid uid;
    // Path-like; its last segment is the sequence's name.
    QString key;
    SequenceStatus status = SequenceStatus::backlog;
    std::int64_t numberOfFrames = 0;
    std::optional<QString> featuredImage;
    std::vector<SequenceView> views;
    bool cropDataAvailable = false;

    // The part of the key after its last "/" (the whole key without one).
    [[nodiscard]] QString extractNameFromKey() const;

    bool operator==(const SequenceMeta &) const = default;
};

// A sequence summary with the dataset it belongs to (the cross-dataset board).
struct SequenceMetaWithDatasetInfo
{
    SequenceMeta sequenceMeta;
    QString datasetName;
    DatasetId datasetId;

    bool operator==(const SequenceMetaWithDatasetInfo &) const = default;
};

} // namespace kestrum::common
