#include "halvane/datasets/sequences/view/annotations/sequence_existing_annotations.h"

#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/utils/sensor_data_resolver.h"

#include <kestrum_common/lidar/lidar_sequence.h>
#include <kestrum_common/polyline/point_cloud_polyline_serializer.h>
#include <kestrum_telemetry/kestrum_telemetry_logger.h>

#include <QUuid>

#include <nlohmann/json.hpp>

#include <exception>

namespace halvane::sequences {

namespace {

using Json = nlohmann::ordered_json;
using kestrum::api::DatasetSequenceItemSequenceResult;
using kestrum::api::DatasetSequenceItemSequenceResultQcStatus;
using kestrum::api::DatasetSequenceItemSequenceResultTaskName;
using kestrum::common::LidarFrameKey;
using kestrum::common::LidarSensor;
using kestrum::common::ResultQcStatus;
using kestrum::common::pointcloud::PointCloudCuboid;
using kestrum::common::pointcloud::PointCloudPolyline;

void reportExistingAnnotationProblem(const ExistingAnnotationsReport &report, const QString &text)
{
    if (report)
        report(text);
    else
        kestrum::telemetry::debugPrintException(text);
}

// The items of the first result of an export snippet; a missing snippet, results list or
// items list means no items.
const Json *exportSnippetItemList(const std::optional<kestrum::api::JsonObject> &snippet)
{
    if (!snippet)
        return nullptr;
    const Json &root = snippet->json();
    const auto results = root.find("results");
    if (results == root.end() || !results->is_array() || results->empty())
        return nullptr;
    const Json &first = results->front();
    if (!first.is_object())
        return nullptr;
    const auto items = first.find("items");
    if (items == first.end() || !items->is_array())
        return nullptr;
    return &*items;
}

bool exportSnippetItemHasType(const Json &item, const char *type)
{
    if (!item.is_object())
        return false;
    const auto found = item.find("type");
    return found != item.end() && found->is_string() && found->get<std::string>() == type;
}

std::optional<QString> exportSnippetItemText(const Json &item, const char *key)
{
    const auto found = item.find(key);
    if (found == item.end() || !found->is_string())
        return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

// Keeps one value per identity; a later value takes the earlier one's place.
template <typename Value, typename Identity>
void keepLatestPerIdentity(std::vector<Value> &values, Value value, const Identity &identityOf)
{
    for (Value &kept : values) {
        if (identityOf(kept) == identityOf(value)) {
            kept = std::move(value);
            return;
        }
    }
    values.push_back(std::move(value));
}

const ClassificationPipeline::value_type *
pipelineEntryNamed(const std::optional<ClassificationPipeline> &pipeline, const QString &name)
{
    if (!pipeline)
        return nullptr;
    for (const auto &entry : *pipeline) {
        if (entry.object.objectName.compare(name, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

const DatasetSequenceItemSequenceResult *
firstResultForObject(const std::vector<const DatasetSequenceItemSequenceResult *> &results,
                     const QUuid &objectId)
{
    for (const auto *result : results) {
        if (result->objectUuid && QUuid::fromString(*result->objectUuid) == objectId)
            return result;
    }
    return nullptr;
}

std::vector<const DatasetSequenceItemSequenceResult *>
resultsOfTask(const SequenceResultList &results, DatasetSequenceItemSequenceResultTaskName task)
{
    std::vector<const DatasetSequenceItemSequenceResult *> kept;
    for (const auto &result : results) {
        if (result.taskName == task)
            kept.push_back(&result);
    }
    return kept;
}

} // namespace

SnippetCuboidsByFrame
parseCuboidsFromExportSnippets(const SequenceDetail &sequence,
                               const kestrum::common::LidarSequence &loadedFrames,
                               const ExistingAnnotationsReport &report)
{
    const auto lookup = SensorDataResolver::buildFrameLookup(loadedFrames.frames());
    SnippetCuboidsByFrame result;
    for (const Frame &frame : sequence.allFrames()) {
        std::optional<LidarSensor> sensor;
        if (const auto loaded = lookup.find(frame.frameKey()); loaded != lookup.end())
            sensor = loaded->second.sensor;
        else
            sensor = frame.sensor();
        std::optional<kestrum::common::pointcloud::SceneVector3> position;
        std::optional<kestrum::common::pointcloud::SceneQuaternion> heading;
        if (sensor) {
            position = sensor->positionWithCalibrationDelta.cast<float>();
            heading = sensor->headingWithCalibrationDelta;
        }

        auto &cuboids = result[frame.frameKey()];
        const Json *items = exportSnippetItemList(frame.fields().exportSnippet);
        if (!items)
            continue;
        for (const Json &item : *items) {
            if (!exportSnippetItemHasType(item, "cuboid"))
                continue;
            try {
                Json cuboidJson = Json::object();
                cuboidJson["uid"] = item.contains("uid") ? item.at("uid") : Json();
                const auto data = item.find("data");
                if (data != item.end() && data->is_object()) {
                    for (auto entry = data->begin(); entry != data->end(); ++entry)
                        cuboidJson[entry.key()] = entry.value();
                }
                keepLatestPerIdentity(cuboids,
                                      PointCloudCuboid::fromJson(cuboidJson, heading, position),
                                      [](const PointCloudCuboid &c) { return c.trackingUid(); });
            } catch (const std::exception &error) {
                reportExistingAnnotationProblem(report, QString::fromUtf8(error.what()));
            }
        }
    }
    return result;
}

SnippetPolylinesByFrame parsePolyline3dsFromExportSnippets(const SequenceDetail &sequence,
                                                           const ExistingAnnotationsReport &report)
{
    SnippetPolylinesByFrame result;
    for (const Frame &frame : sequence.allFrames()) {
        auto &polylines = result[frame.frameKey()];
        const Json *items = exportSnippetItemList(frame.fields().exportSnippet);
        if (!items)
            continue;
        for (const Json &item : *items) {
            if (!exportSnippetItemHasType(item, "polyline 3d"))
                continue;
            try {
                const auto data = item.find("data");
                Json copy = data != item.end() ? *data : Json();
                auto trackUid = exportSnippetItemText(item, "object_uuid");
                if (!trackUid)
                    trackUid = exportSnippetItemText(item, "uid");
                if (copy.is_object() && !copy.contains("trackingUid") && trackUid)
                    copy["trackingUid"] = trackUid->toStdString();
                keepLatestPerIdentity(
                    polylines,
                    kestrum::common::pointcloud::point_cloud_polyline_serializer::fromJson(copy),
                    [](const PointCloudPolyline &p) { return p.trackingUid(); });
            } catch (const std::exception &error) {
                reportExistingAnnotationProblem(report, QString::fromUtf8(error.what()));
            }
        }
    }
    return result;
}

kestrum::common::CuboidsByFrameKey toCuboidsLoaderForm(const SnippetCuboidsByFrame &cuboids)
{
    kestrum::common::CuboidsByFrameKey result;
    for (const auto &[key, list] : cuboids) {
        auto &converted = result[key];
        converted.reserve(list.size());
        for (const PointCloudCuboid &cuboid : list) {
            converted.push_back({cuboid.trackingUid().toString(QUuid::WithoutBraces),
                                 std::make_shared<const Json>(cuboid.toJson())});
        }
    }
    return result;
}

SnippetCuboidsByFrame fromCuboidsLoaderForm(const kestrum::common::CuboidsByFrameKey &cuboids,
                                            const SequenceDetail &sequence,
                                            const kestrum::common::LidarSequence *loadedFrames,
                                            const ExistingAnnotationsReport &report)
{
    std::map<LidarFrameKey, kestrum::common::LidarFrame> lookup;
    if (loadedFrames)
        lookup = SensorDataResolver::buildFrameLookup(loadedFrames->frames());
    std::map<LidarFrameKey, const Frame *> recordFrames;
    for (const Frame &frame : sequence.allFrames())
        recordFrames.emplace(frame.frameKey(), &frame);

    SnippetCuboidsByFrame result;
    for (const auto &[key, list] : cuboids) {
        std::optional<LidarSensor> sensor;
        if (const auto loaded = lookup.find(key); loaded != lookup.end())
            sensor = loaded->second.sensor;
        else if (const auto record = recordFrames.find(key); record != recordFrames.end())
            sensor = record->second->sensor();
        std::optional<kestrum::common::pointcloud::SceneVector3> position;
        std::optional<kestrum::common::pointcloud::SceneQuaternion> heading;
        if (sensor) {
            position = sensor->positionWithCalibrationDelta.cast<float>();
            heading = sensor->headingWithCalibrationDelta;
        }
        std::vector<PointCloudCuboid> placed;
        for (const auto &cuboid : list) {
            if (!cuboid.json)
                continue;
            try {
                placed.push_back(PointCloudCuboid::fromJson(*cuboid.json, heading, position));
            } catch (const std::exception &error) {
                reportExistingAnnotationProblem(report, QString::fromUtf8(error.what()));
            }
        }
        if (!placed.empty())
            result.emplace(key, std::move(placed));
    }
    return result;
}

SequenceExistingTracks::SequenceExistingTracks(ExistingAnnotationsReport report)
    : m_report(std::move(report))
{}

ResultQcStatus SequenceExistingTracks::qcStatusOf(
    const std::optional<DatasetSequenceItemSequenceResultQcStatus> &status)
{
    if (!status)
        return ResultQcStatus::inProgress;
    switch (*status) {
    case DatasetSequenceItemSequenceResultQcStatus::inProgress:
        return ResultQcStatus::inProgress;
    case DatasetSequenceItemSequenceResultQcStatus::inReview:
        return ResultQcStatus::inReview;
    case DatasetSequenceItemSequenceResultQcStatus::annotationComplete:
        return ResultQcStatus::annotationComplete;
    case DatasetSequenceItemSequenceResultQcStatus::kestrumAccepted:
        return ResultQcStatus::kestrumAccepted;
    case DatasetSequenceItemSequenceResultQcStatus::customerAccepted:
        return ResultQcStatus::customerAccepted;
    case DatasetSequenceItemSequenceResultQcStatus::openQcIssues:
        return ResultQcStatus::openQcIssues;
    case DatasetSequenceItemSequenceResultQcStatus::swaggerGeneratedUnknown:
        break;
    }
    // One unknown value would otherwise drop every track of the sequence.
    if (!m_unknownQcStatusReported) {
        m_unknownQcStatusReported = true;
        reportExistingAnnotationProblem(
            m_report,
            QStringLiteral("Invalid result qc status: %1").arg(static_cast<int>(*status)));
    }
    return ResultQcStatus::inProgress;
}

annotation_editor::FigureClassificationForest SequenceExistingTracks::classificationsFor(
    const DatasetSequenceItemSequenceResult &result, const QString &objectName,
    const std::optional<ClassificationPipeline> &pipeline) const
{
    const auto *entry = pipelineEntryNamed(pipeline, objectName);
    if (!entry)
        return {};
    const Json &data = result.data.json();
    const auto list = data.is_object() ? data.find("classifications") : data.end();
    if (!data.is_object() || list == data.end() || !list->is_array())
        return {};
    try {
        return annotation_editor::figure_classification_result_serializer::fromJson(*list, entry);
    } catch (const std::exception &error) {
        reportExistingAnnotationProblem(m_report, QString::fromUtf8(error.what()));
        return {};
    }
}

SequenceCuboidTrackList
SequenceExistingTracks::cuboidTracks(std::shared_ptr<const SnippetCuboidsByFrame> cuboids,
                                     const SequenceResultList &results,
                                     const std::optional<ClassificationPipeline> &pipeline)
{
    if (m_cuboidMemo && m_cuboidMemo->results == results && m_cuboidMemo->pipeline == pipeline &&
        (m_cuboidMemo->cuboids == cuboids ||
         (m_cuboidMemo->cuboids && cuboids && *m_cuboidMemo->cuboids == *cuboids))) {
        return m_cuboidMemo->tracks;
    }

    const auto kept = resultsOfTask(results, DatasetSequenceItemSequenceResultTaskName::cuboid3d);
    auto tracks = std::make_shared<std::vector<SequenceCuboidTrack>>();
    std::map<QUuid, std::size_t> trackOfObject;
    if (cuboids) {
        for (const auto &[frameKey, list] : *cuboids) {
            for (const PointCloudCuboid &cuboid : list) {
                auto found = trackOfObject.find(cuboid.trackingUid());
                if (found == trackOfObject.end()) {
                    SequenceCuboidTrack track;
                    track.uid = cuboid.trackingUid().toString(QUuid::WithoutBraces);
                    if (cuboid.label()) {
                        track.object =
                            kestrum::common::AnnotationObject{*cuboid.label(), *cuboid.label()};
                    }
                    const auto *result = firstResultForObject(kept, cuboid.trackingUid());
                    track.qcStatus = qcStatusOf(result ? result->qcStatus : std::nullopt);
                    if (result)
                        track.classifications = classificationsFor(
                            *result, cuboid.label().value_or(QString()), pipeline);
                    tracks->push_back(std::move(track));
                    found = trackOfObject.emplace(cuboid.trackingUid(), tracks->size() - 1).first;
                }
                (*tracks)[found->second].cuboidsByFrame.insert_or_assign(frameKey, cuboid);
            }
        }
    }
    m_cuboidMemo = CuboidMemo{std::move(cuboids), results, pipeline, tracks};
    return tracks;
}

SequencePolyline3dTrackList
SequenceExistingTracks::polyline3dTracks(std::shared_ptr<const SequenceDetail> sequence,
                                         const SequenceResultList &results,
                                         const std::optional<ClassificationPipeline> &pipeline)
{
    if (m_polylineMemo && m_polylineMemo->results == results &&
        m_polylineMemo->pipeline == pipeline &&
        (m_polylineMemo->sequence == sequence ||
         (m_polylineMemo->sequence && sequence && *m_polylineMemo->sequence == *sequence))) {
        return m_polylineMemo->tracks;
    }

    const auto kept = resultsOfTask(results, DatasetSequenceItemSequenceResultTaskName::polyline3d);
    auto tracks = std::make_shared<std::vector<SequencePolyline3dTrack>>();
    std::map<QUuid, std::size_t> trackOfObject;
    if (sequence) {
        for (const auto &[frameKey, list] :
             parsePolyline3dsFromExportSnippets(*sequence, m_report)) {
            for (const PointCloudPolyline &polyline : list) {
                auto found = trackOfObject.find(polyline.trackingUid());
                if (found == trackOfObject.end()) {
                    SequencePolyline3dTrack track;
                    track.uid = polyline.trackingUid().toString(QUuid::WithoutBraces);
                    track.object = polyline.object();
                    const auto *result = firstResultForObject(kept, polyline.trackingUid());
                    track.qcStatus = qcStatusOf(result ? result->qcStatus : std::nullopt);
                    if (result && polyline.object())
                        track.classifications =
                            classificationsFor(*result, polyline.object()->objectName, pipeline);
                    tracks->push_back(std::move(track));
                    found = trackOfObject.emplace(polyline.trackingUid(), tracks->size() - 1).first;
                }
                (*tracks)[found->second].polylinesByFrame.insert_or_assign(frameKey, polyline);
            }
        }
    }
    m_polylineMemo = PolylineMemo{std::move(sequence), results, pipeline, tracks};
    return tracks;
}

} // namespace halvane::sequences
