#pragma once

#include "halvane/datasets/sequences/models/sequence_detail.h"

#include "kestrum_common/sequences/sequence_meta.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kestrum::api {
struct DatasetPredefinedLabel;
struct DatasetSequenceFrame;
struct DatasetSequenceItemList;
struct DatasetSequenceItemRetrieve;
struct DatasetSequencePredefinedLabel;
enum class DatasetSequenceItemAvailableStatusTransitionsAvailableStatusTransitions : std::uint8_t;
enum class DatasetSequenceItemListStatus : std::uint8_t;
enum class DatasetSequenceItemRetrieveStatus : std::uint8_t;
} // namespace kestrum::api

namespace kestrum::common {
struct AnnotationObject;
} // namespace kestrum::common

namespace halvane::sequences {

// The versions of a frame's cached files, as only the raw sequence answer carries them.
struct FrameCacheVersion
{
    std::optional<QString> asset;
    std::optional<QString> intensities;
    std::optional<QString> labels;

    bool operator==(const FrameCacheVersion &) const = default;
};

// Frame uid text -> versions.
using FrameCacheVersions = std::map<QString, FrameCacheVersion>;

// Turns the service's sequence record into the app's SequenceDetail and Frames, and its
// predefined labels into known labels.
class DatasetSequenceItemSerializer
{
public:
    static constexpr std::uint32_t kDefaultLabelColor = 0xFFA422E1u;

    // Keeps the frames whose index is in frameIndices (all when absent). Throws
    // std::invalid_argument (missing uid, bad uid, unknown status, a label without a code, no
    // frame in view), kestrum::api::ApiReadError (a camera calibration entry that is not a
    // calibration object) or the double parser's errors (a bad sensor pose component).
    [[nodiscard]] static SequenceDetail fromDatasetSequenceItemRetrieve(
        const kestrum::api::DatasetSequenceItemRetrieve &record, const FrameCacheVersions &versions,
        const std::optional<QString> &groundUrl, const std::optional<QString> &groundVersion,
        const std::optional<QList<qint64>> &frameIndices);

    [[nodiscard]] static Frame frameFromApiFrame(const kestrum::api::DatasetSequenceFrame &frame,
                                                 const FrameCacheVersions &versions);

    // Sorted and completed (see sortAndCompleteKnownLabels); an empty input gives an empty list.
    [[nodiscard]] static std::vector<SequenceKnownLabel>
    knownLabelsFromDatasetSequencePredefinedLabels(
        const std::vector<kestrum::api::DatasetSequencePredefinedLabel> &labels);
    [[nodiscard]] static std::vector<SequenceKnownLabel> knownLabelsFromDatasetPredefinedLabels(
        const std::optional<std::vector<kestrum::api::DatasetPredefinedLabel>> &labels);

    // Sorted by code; "Unlabeled" at 0 and "Unknown" at 1 (the service's own label of that
    // code moved there when it has one); code 254 removed.
    [[nodiscard]] static std::vector<SequenceKnownLabel>
    sortAndCompleteKnownLabels(const std::vector<SequenceKnownLabel> &labels);

    // "#RRGGBB", "AARRGGBB" and the like; the alpha is always opaque. Absent or unreadable
    // text gives kDefaultLabelColor.
    [[nodiscard]] static std::uint32_t labelColorFromHexString(const std::optional<QString> &text);

    // The 26 workflow values; an item status throws "Unknown status: <value>".
    [[nodiscard]] static kestrum::common::SequenceStatus
    sequenceStatusFromSequenceItemRetrieveStatus(
        kestrum::api::DatasetSequenceItemRetrieveStatus status);

    // No status is backlog; the item statuses (unattempted, pending, ...) and the unknown value
    // throw std::invalid_argument "Unknown status: <value>".
    [[nodiscard]] static kestrum::common::SequenceStatus sequenceStatusFromSequenceItemListStatus(
        const std::optional<kestrum::api::DatasetSequenceItemListStatus> &status);
    // As the list status, without the rule for no status.
    [[nodiscard]] static kestrum::common::SequenceStatus
    sequenceStatusFromSequenceItemAvailableStatusTransitionsStatus(
        kestrum::api::DatasetSequenceItemAvailableStatusTransitionsAvailableStatusTransitions
            status);
    // The status whose wire value equals the lower-cased text ("BACKLOG" is backlog); anything
    // else throws std::invalid_argument "Unknown status: " and the text as received.
    [[nodiscard]] static kestrum::common::SequenceStatus
    sequenceStatusFromApiString(const QString &text);

    // One entry of a dataset's sequence list. Throws std::invalid_argument without a uid or
    // a frame count, or for an item status ("Unknown status: ..."); no status is backlog.
    [[nodiscard]] static kestrum::common::SequenceMeta
    fromDatasetSequenceItemList(const kestrum::api::DatasetSequenceItemList &entry);

    // One object per known label other than codes 0 and 255, in list order.
    [[nodiscard]] static std::vector<kestrum::common::AnnotationObject>
    availableSegmentationObjects(const std::vector<SequenceKnownLabel> &labels);
};

// The raw, uncalibrated sensor pose of an API frame. Components may be numbers or numeric
// texts; a missing component throws std::invalid_argument.
namespace api_frame_mappings {
[[nodiscard]] std::optional<Eigen::Vector3d>
sensorPositionWithNoCalibrationFixAsVector(const kestrum::api::DatasetSequenceFrame &frame);
[[nodiscard]] std::optional<Eigen::Quaterniond>
sensorHeadingWithNoCalibrationFixAsQuaternion(const kestrum::api::DatasetSequenceFrame &frame);
} // namespace api_frame_mappings

} // namespace halvane::sequences
