#pragma once

#include "halvane/datasets/sequences/models/sequence_frame.h"
#include "halvane/datasets/sequences/models/sequence_known_label.h"

#include "kestrum_api/runtime/api_json.h"
#include "kestrum_common/lidar/indices_inclusive_range.h"
#include "kestrum_common/sequences/sequence_status.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace halvane::sequences {

// The app's model of one lidar sequence. Immutable; the range of the frames in view is
// computed once, in the constructor.
class SequenceDetail
{
public:
    using Metadata = std::map<QString, kestrum::api::JsonValue>;

    struct Fields
    {
        QUuid uid;
        QString key;
        kestrum::common::SequenceStatus status = kestrum::common::SequenceStatus::backlog;
        std::optional<QUuid> datasetUid;
        std::int64_t totalPoints = 0;
        // Every frame of the sequence, in record order; shared by the copies of one load.
        std::shared_ptr<const std::vector<Frame>> allFrames;
        // The frames in view.
        std::vector<Frame> frames;
        std::vector<SequenceKnownLabel> knownLabels;
        bool allowLidarCalibration = false;
        bool lidarCalibrationEnabled = false;
        bool cameraCalibrationEnabled = false;
        bool hasCropData = false;
        std::optional<QString> groundUrl;
        std::optional<QString> groundVersion;
        std::optional<Metadata> metadata;
    };

    // Throws std::invalid_argument when no frame is in view (the range cannot be formed).
    explicit SequenceDetail(Fields fields);

    [[nodiscard]] const Fields &fields() const { return m_fields; }
    [[nodiscard]] const std::vector<Frame> &frames() const { return m_fields.frames; }
    [[nodiscard]] const std::vector<Frame> &allFrames() const { return *m_fields.allFrames; }
    [[nodiscard]] const std::vector<SequenceKnownLabel> &knownLabels() const
    {
        return m_fields.knownLabels;
    }
    [[nodiscard]] const kestrum::common::IndicesInclusiveRange &indicesRangeInSequence() const
    {
        return m_indicesRangeInSequence;
    }

    // Two details are equal only when they share one frame list (one load) and their compared
    // fields agree; the calibration-enabled and crop-data flags take no part.
    [[nodiscard]] bool operator==(const SequenceDetail &other) const;

private:
    Fields m_fields;
    kestrum::common::IndicesInclusiveRange m_indicesRangeInSequence;
};

} // namespace halvane::sequences
