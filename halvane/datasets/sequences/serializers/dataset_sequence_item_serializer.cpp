#include "halvane/datasets/sequences/serializers/dataset_sequence_item_serializer.h"

#include "kestrum_api/models/camera_calibration_data.h"
#include "kestrum_api/models/dataset_item_crop.h"
#include "kestrum_api/models/dataset_predefined_label.h"
#include "kestrum_api/models/dataset_sequence_frame.h"
#include "kestrum_api/models/dataset_sequence_item_available_status_transitions_available_status_transitions.h"
#include "kestrum_api/models/dataset_sequence_item_list.h"
#include "kestrum_api/models/dataset_sequence_item_list_status.h"
#include "kestrum_api/models/dataset_sequence_item_retrieve.h"
#include "kestrum_api/models/dataset_sequence_view.h"
#include "kestrum_api/models/dataset_sequence_item_retrieve_status.h"
#include "kestrum_api/models/dataset_sequence_predefined_label.h"
#include "kestrum_api/models/lidar_calibration_data.h"
#include "kestrum_api/runtime/api_enum.h"
#include "kestrum_common/annotations/annotation_object.h"
#include "kestrum_common/annotations/double_parser.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <array>
#include <set>
#include <stdexcept>

namespace halvane::sequences {

namespace {

// A status of one of the service's sequence status enumerations; values that are not
// workflow statuses (the item statuses and the unknown value) are refused.
template <typename ApiStatus>
kestrum::common::SequenceStatus sequenceStatusFromApiEnumValue(ApiStatus status)
{
    const auto wire = kestrum::api::enumWireText(status);
    try {
        if (wire)
            return kestrum::common::sequenceStatusFromApiString(
                QString::fromUtf8(wire->data(), static_cast<qsizetype>(wire->size())));
    } catch (const std::invalid_argument &) {
    }
    throw std::invalid_argument(
        ("Unknown status: " + kestrum::api::toString(status)).toStdString());
}

namespace api = kestrum::api;

QUuid parseSequenceUuid(const QString &text, const char *what)
{
    const QUuid uid = QUuid::fromString(text);
    if (uid.isNull())
        throw std::invalid_argument(std::string("Not a UUID: ") + what);
    return uid;
}

std::optional<kestrum::common::Box3> frameBoxFromJson(const api::JsonObject &object)
{
    try {
        static constexpr std::array<const char *, 6> kKeys{"min_x", "min_y", "min_z",
                                                           "max_x", "max_y", "max_z"};
        std::array<double, 6> values{};
        for (std::size_t i = 0; i < kKeys.size(); ++i) {
            const auto found = object.json().find(kKeys[i]);
            if (found == object.json().end() || !found->is_number_float())
                throw std::invalid_argument(std::string("frame_box.") + kKeys[i] +
                                            " is not a floating-point number");
            values[i] = found->get<double>();
        }
        kestrum::common::Box3 box;
        box.min = {values[0], values[1], values[2]};
        box.max = {values[3], values[4], values[5]};
        return box;
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintException(error);
        return std::nullopt;
    }
}

double poseComponent(const api::JsonObject &object, const char *key, const char *what)
{
    const auto found = object.json().find(key);
    if (found == object.json().end())
        throw std::invalid_argument(std::string(what) + " has no \"" + key + "\"");
    return kestrum::common::double_parser::toDoubleTypeSafe(*found);
}

std::optional<Frame::CameraCalibrations> cameraCalibrationsFromJson(const api::JsonObject &object)
{
    Frame::CameraCalibrations calibrations;
    for (const auto &[camera, value] : object.json().items()) {
        if (!value.is_object())
            throw std::invalid_argument("A camera calibration entry is not an object");
        calibrations.emplace(QString::fromStdString(camera),
                             std::make_shared<const api::CameraCalibrationData>(
                                 api::CameraCalibrationData::fromJson(value)));
    }
    return calibrations;
}

SequenceKnownLabel knownLabelFromSequenceLabel(const api::DatasetSequencePredefinedLabel &label)
{
    if (!label.code)
        throw std::invalid_argument(
            ("`DatasetSequencePredefinedLabel` code is null for label " + label.name)
                .toStdString());
    return {static_cast<int>(*label.code),
            label.name,
            DatasetSequenceItemSerializer::labelColorFromHexString(label.color),
            label.iconName,
            label.articleUid ? std::optional(parseSequenceUuid(*label.articleUid, "article_uid"))
                             : std::nullopt,
            label.locked.value_or(false),
            label.isCountable.value_or(false)};
}

SequenceKnownLabel knownLabelFromDatasetLabel(const api::DatasetPredefinedLabel &label)
{
    return {static_cast<int>(label.labelCode),
            label.name,
            DatasetSequenceItemSerializer::labelColorFromHexString(label.color),
            label.iconName,
            label.articleUid ? std::optional(parseSequenceUuid(*label.articleUid, "article_uid"))
                             : std::nullopt,
            label.locked.value_or(false),
            label.isCountable.value_or(false)};
}

// Moves the label of that code to the position, or inserts the fixed one there.
void placeKnownLabel(std::vector<SequenceKnownLabel> &labels, std::size_t position,
                     const SequenceKnownLabel &fixed)
{
    const auto found = std::find_if(labels.begin(), labels.end(), [&](const SequenceKnownLabel &l) {
        return l.code == fixed.code;
    });
    SequenceKnownLabel placed = fixed;
    if (found != labels.end()) {
        placed = *found;
        labels.erase(found);
    }
    labels.insert(labels.begin() + static_cast<std::ptrdiff_t>(std::min(position, labels.size())),
                  std::move(placed));
}

} // namespace

SequenceDetail DatasetSequenceItemSerializer::fromDatasetSequenceItemRetrieve(
    const api::DatasetSequenceItemRetrieve &record, const FrameCacheVersions &versions,
    const std::optional<QString> &groundUrl, const std::optional<QString> &groundVersion,
    const std::optional<QList<qint64>> &frameIndices)
{
    if (!record.uid)
        throw std::invalid_argument("`DatasetSequenceItemList` uid is null");
    auto allFrames = std::make_shared<std::vector<Frame>>();
    allFrames->reserve(record.frames.size());
    for (const auto &apiFrame : record.frames)
        allFrames->push_back(frameFromApiFrame(apiFrame, versions));

    std::optional<SequenceDetail::Metadata> metadata;
    if (!record.cocTimeline.empty()) {
        api::Json list = api::Json::array();
        for (const auto &element : record.cocTimeline)
            list.push_back(element.json());
        metadata = SequenceDetail::Metadata{{QStringLiteral("coc_timeline"), api::JsonValue(list)}};
    }

    SequenceDetail::Fields fields;
    fields.uid = parseSequenceUuid(*record.uid, "uid");
    fields.key = record.key;
    if (!record.status)
        throw std::invalid_argument("The sequence record has no status");
    fields.status = sequenceStatusFromSequenceItemRetrieveStatus(*record.status);
    for (const auto &apiFrame : record.frames)
        fields.totalPoints += apiFrame.totalPoints.value_or(0);
    if (frameIndices) {
        const std::set<qint64> kept(frameIndices->begin(), frameIndices->end());
        for (const Frame &frame : *allFrames) {
            if (kept.contains(frame.index()))
                fields.frames.push_back(frame);
        }
    } else {
        fields.frames = *allFrames;
    }
    fields.allFrames = std::move(allFrames);
    fields.knownLabels = knownLabelsFromDatasetSequencePredefinedLabels(record.predefinedLabels);
    if (record.datasetUid)
        fields.datasetUid = parseSequenceUuid(*record.datasetUid, "dataset_uid");
    fields.allowLidarCalibration = record.allowLidarCalibration.value_or(false);
    fields.lidarCalibrationEnabled = record.lidarCalibrationEnabled.value_or(false);
    fields.cameraCalibrationEnabled = record.cameraCalibrationEnabled.value_or(false);
    fields.hasCropData = record.cropData && !record.cropData->cropAnnotationsIn2d.empty();
    fields.groundUrl = groundUrl;
    fields.groundVersion = groundVersion;
    fields.metadata = std::move(metadata);
    return SequenceDetail(std::move(fields));
}

Frame DatasetSequenceItemSerializer::frameFromApiFrame(const api::DatasetSequenceFrame &frame,
                                                       const FrameCacheVersions &versions)
{
    Frame::Fields fields;
    if (const auto found = versions.find(frame.uid); found != versions.end()) {
        fields.assetVersion = found->second.asset;
        fields.phase1IntensitiesVersion = found->second.intensities;
        fields.phase1LabelsVersion = found->second.labels;
    }
    fields.uid = parseSequenceUuid(frame.uid, "frame uid");
    fields.index = static_cast<int>(frame.index);
    fields.frameKey = {frame.key, fields.index};
    fields.assetUrl = frame.assetUrl;
    fields.imageUrls = QStringList(frame.imageUrls.begin(), frame.imageUrls.end());
    fields.gpuImages = QStringList(frame.gpuTextureUrls.begin(), frame.gpuTextureUrls.end());
    fields.phase1LabelsUrl = frame.phase1LabelsUrl;
    fields.phase1ColorsUrl = frame.phase1ColorsUrl;
    fields.phase1IntensitiesUrl = frame.phase1IntensitiesUrl;
    fields.phase1CuboidsUrl = frame.phase1CuboidsUrl;
    fields.totalPoints = frame.totalPoints.value_or(0);
    if (frame.frameBox)
        fields.frameBox = frameBoxFromJson(*frame.frameBox);
    fields.exportSnippet = frame.exportSnippet;
    fields.calibrationData = frame.calibrationData;
    if (frame.cameraCalibrationData)
        fields.cameraCalibrationData = cameraCalibrationsFromJson(*frame.cameraCalibrationData);
    return Frame(std::move(fields),
                 api_frame_mappings::sensorPositionWithNoCalibrationFixAsVector(frame),
                 api_frame_mappings::sensorHeadingWithNoCalibrationFixAsQuaternion(frame));
}

std::vector<SequenceKnownLabel>
DatasetSequenceItemSerializer::knownLabelsFromDatasetSequencePredefinedLabels(
    const std::vector<api::DatasetSequencePredefinedLabel> &labels)
{
    if (labels.empty())
        return {};
    std::vector<SequenceKnownLabel> converted;
    converted.reserve(labels.size());
    for (const auto &label : labels)
        converted.push_back(knownLabelFromSequenceLabel(label));
    return sortAndCompleteKnownLabels(converted);
}

std::vector<SequenceKnownLabel>
DatasetSequenceItemSerializer::knownLabelsFromDatasetPredefinedLabels(
    const std::optional<std::vector<api::DatasetPredefinedLabel>> &labels)
{
    if (!labels || labels->empty())
        return {};
    std::vector<SequenceKnownLabel> converted;
    converted.reserve(labels->size());
    for (const auto &label : *labels)
        converted.push_back(knownLabelFromDatasetLabel(label));
    return sortAndCompleteKnownLabels(converted);
}

std::vector<SequenceKnownLabel> DatasetSequenceItemSerializer::sortAndCompleteKnownLabels(
    const std::vector<SequenceKnownLabel> &labels)
{
    std::vector<SequenceKnownLabel> sorted = labels;
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const SequenceKnownLabel &a, const SequenceKnownLabel &b) { return a.code < b.code; });
    placeKnownLabel(sorted, 0, SequenceKnownLabel::unlabeled());
    placeKnownLabel(sorted, 1, SequenceKnownLabel::unknown());
    std::erase_if(sorted, [](const SequenceKnownLabel &label) {
        return label.code == SequenceKnownLabel::kReservedCode;
    });
    return sorted;
}

std::uint32_t
DatasetSequenceItemSerializer::labelColorFromHexString(const std::optional<QString> &text)
{
    if (!text)
        return kDefaultLabelColor;
    QString digits = *text;
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    bool negative = false;
    if (digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-'))) {
        negative = digits.startsWith(QLatin1Char('-'));
        digits.remove(0, 1);
    }
    if (digits.isEmpty())
        return kDefaultLabelColor;
    for (const QChar c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 0x7f)
            return kDefaultLabelColor;
    }
    bool ok = false;
    const qulonglong magnitude = digits.toULongLong(&ok, 16);
    if (!ok)
        return kDefaultLabelColor;
    const auto value = static_cast<std::uint32_t>(negative ? (~magnitude + 1) : magnitude);
    return value | 0xFF000000u;
}

kestrum::common::SequenceStatus
DatasetSequenceItemSerializer::sequenceStatusFromSequenceItemRetrieveStatus(
    api::DatasetSequenceItemRetrieveStatus status)
{
    using Status = api::DatasetSequenceItemRetrieveStatus;
    switch (status) {
    case Status::swaggerGeneratedUnknown:
    case Status::unattempted:
    case Status::pending:
    case Status::pendingApproval:
    case Status::completed:
    case Status::reworkRequired:
        throw std::invalid_argument(("Unknown status: " + api::toString(status)).toStdString());
    default:
        break;
    }
    const auto wire = api::enumWireText(status);
    return kestrum::common::sequenceStatusFromApiString(
        QString::fromUtf8(wire->data(), static_cast<qsizetype>(wire->size())));
}

kestrum::common::SequenceStatus
DatasetSequenceItemSerializer::sequenceStatusFromSequenceItemListStatus(
    const std::optional<api::DatasetSequenceItemListStatus> &status)
{
    if (!status)
        return kestrum::common::SequenceStatus::backlog;
    return sequenceStatusFromApiEnumValue(*status);
}

kestrum::common::SequenceStatus
DatasetSequenceItemSerializer::sequenceStatusFromSequenceItemAvailableStatusTransitionsStatus(
    api::DatasetSequenceItemAvailableStatusTransitionsAvailableStatusTransitions status)
{
    return sequenceStatusFromApiEnumValue(status);
}

kestrum::common::SequenceStatus
DatasetSequenceItemSerializer::sequenceStatusFromApiString(const QString &text)
{
    try {
        return kestrum::common::sequenceStatusFromApiString(text.toLower());
    } catch (const std::invalid_argument &) {
        throw std::invalid_argument(("Unknown status: " + text).toStdString());
    }
}

kestrum::common::SequenceMeta DatasetSequenceItemSerializer::fromDatasetSequenceItemList(
    const api::DatasetSequenceItemList &entry)
{
    if (!entry.uid)
        throw std::invalid_argument("`DatasetSequenceItemList` uid is null");
    if (!entry.numberOfFrames)
        throw std::invalid_argument("`DatasetSequenceItemList` numberOfFrames is null");
    kestrum::common::SequenceMeta meta;
    meta.uid = parseSequenceUuid(*entry.uid, "uid");
    meta.key = entry.key;
    if (entry.status)
        meta.status = sequenceStatusFromSequenceItemListStatus(entry.status);
    meta.featuredImage = entry.featuredImage;
    for (const auto &view : entry.views)
        meta.views.push_back({view.key, view.load});
    meta.numberOfFrames = *entry.numberOfFrames;
    meta.cropDataAvailable = entry.cropData && !entry.cropData->cropAnnotationsIn2d.empty();
    return meta;
}

std::vector<kestrum::common::AnnotationObject>
DatasetSequenceItemSerializer::availableSegmentationObjects(
    const std::vector<SequenceKnownLabel> &labels)
{
    std::vector<kestrum::common::AnnotationObject> objects;
    for (const SequenceKnownLabel &label : labels) {
        if (label.code == SequenceKnownLabel::kUnlabeledCode ||
            label.code == SequenceKnownLabel::kUnknownCode)
            continue;
        objects.push_back({label.name, label.name, label.color, label.isCountable});
    }
    return objects;
}

namespace api_frame_mappings {

std::optional<Eigen::Vector3d>
sensorPositionWithNoCalibrationFixAsVector(const api::DatasetSequenceFrame &frame)
{
    if (!frame.sensorPosition)
        return std::nullopt;
    const auto &object = *frame.sensorPosition;
    return Eigen::Vector3d(poseComponent(object, "x", "sensor_position"),
                           poseComponent(object, "y", "sensor_position"),
                           poseComponent(object, "z", "sensor_position"));
}

std::optional<Eigen::Quaterniond>
sensorHeadingWithNoCalibrationFixAsQuaternion(const api::DatasetSequenceFrame &frame)
{
    if (!frame.sensorHeading)
        return std::nullopt;
    const auto &object = *frame.sensorHeading;
    // Eigen's four-number constructor takes w first.
    return Eigen::Quaterniond(
        poseComponent(object, "w", "sensor_heading"), poseComponent(object, "x", "sensor_heading"),
        poseComponent(object, "y", "sensor_heading"), poseComponent(object, "z", "sensor_heading"));
}

} // namespace api_frame_mappings

} // namespace halvane::sequences
