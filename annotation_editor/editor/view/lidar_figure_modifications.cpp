#include "annotation_editor/editor/view/lidar_figure_modifications.h"

#include "annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h"

#include "kestrum_api/models/dataset_object_edition.h"
#include "kestrum_common/annotations/uuid_parser.h"
#include "kestrum_common/polyline/point_cloud_polyline_serializer.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace annotation_editor {

std::map<QString, bool> NoPolyline3dClassificationDiff::frameClassificationChangedByFrameStringKey(
    const FigureClassificationForest *, const FigureClassificationForest &) const
{
    return {};
}

std::optional<kestrum::api::DatasetObjectEdition>
NoPolyline3dClassificationDiff::sequenceClassificationUpsert(const Figure &, const Figure *) const
{
    return std::nullopt;
}

std::optional<kestrum::api::DatasetObjectEdition>
NoPolyline3dClassificationDiff::sequenceClassificationDelete(const Figure &) const
{
    return std::nullopt;
}

namespace {

using kestrum::api::DatasetObjectEdition;
using kestrum::api::DatasetObjectEditionAction;
using kestrum::api::DatasetObjectEditionObjectType;
using kestrum::common::pointcloud::PointCloudPolyline;
using Records = std::vector<DatasetObjectEdition>;

[[nodiscard]] QString modificationUuidText(const QUuid &uuid)
{
    return QString::fromStdString(kestrum::common::uuid_parser::toText(uuid));
}

[[nodiscard]] const Polyline3dModificationFigureKind *polyline3dKindOf(const FigurePtr &figure)
{
    return dynamic_cast<const Polyline3dModificationFigureKind *>(figure.get());
}

[[noreturn]] void throwUnsupportedFigure(const FigurePtr &figure)
{
    throw UnsupportedFigureModificationError(figure ? figure->typeName() : QStringLiteral("null"));
}

[[nodiscard]] bool sameModificationDataOf(const FigurePtr &a, const FigurePtr &b)
{
    if (const auto polylineA = a.as<PointCloudPolylineFigure>()) {
        const auto polylineB = b.as<PointCloudPolylineFigure>();
        return polylineB && polylineA->polyline() == polylineB->polyline() &&
               polylineA->classifications() == polylineB->classifications();
    }
    if (const auto *kind = polyline3dKindOf(a))
        return polyline3dKindOf(b) != nullptr && kind->sameModificationData(*b);
    throwUnsupportedFigure(a);
}

[[nodiscard]] DatasetObjectEdition pointCloudPolylineUpsert(const PointCloudPolylineFigure &figure,
                                                            nlohmann::ordered_json objectData)
{
    const PointCloudPolyline &polyline = figure.polyline();
    DatasetObjectEdition record;
    record.sequenceUid = modificationUuidText(polyline.sequenceUid());
    record.action = DatasetObjectEditionAction::upsert;
    record.objectUuid = modificationUuidText(polyline.trackingUid());
    record.objectType = DatasetObjectEditionObjectType::pointCloudPolyline;
    if (!polyline.object())
        throw std::logic_error("Point-cloud polyline without an annotation object");
    record.objectName = polyline.object()->objectName;
    record.objectNamePlural = polyline.object()->objectNamePlural;
    record.objectData = kestrum::api::JsonValue(std::move(objectData));
    record.frameIndex = polyline.frameIndex();
    return record;
}

[[nodiscard]] DatasetObjectEdition pointCloudPolylineDelete(const PointCloudPolylineFigure &figure)
{
    DatasetObjectEdition record;
    record.sequenceUid = modificationUuidText(figure.polyline().sequenceUid());
    record.action = DatasetObjectEditionAction::delete_;
    record.objectUuid = modificationUuidText(figure.polyline().trackingUid());
    record.objectType = DatasetObjectEditionObjectType::pointCloudPolyline;
    return record;
}

[[nodiscard]] DatasetObjectEdition polyline3dFrameUpsert(const QString &datasetItemUid,
                                                         const PointCloudPolyline &polyline,
                                                         bool frameClassificationChanged)
{
    // The polyline JSON reads the names without a fallback: no object stops the submission.
    nlohmann::ordered_json data =
        kestrum::common::pointcloud::point_cloud_polyline_serializer::toDataJson(polyline);
    DatasetObjectEdition record;
    record.datasetItemUid = datasetItemUid;
    record.action = DatasetObjectEditionAction::upsert;
    record.duration = 0;
    record.objectUuid = modificationUuidText(polyline.trackingUid());
    record.objectType = DatasetObjectEditionObjectType::polyline3d;
    record.objectName = polyline.object()->objectName;
    record.objectNamePlural = polyline.object()->objectNamePlural;
    record.objectData = kestrum::api::JsonValue(std::move(data));
    record.frClassChanged = frameClassificationChanged;
    return record;
}

[[nodiscard]] DatasetObjectEdition polyline3dFrameDelete(const QString &datasetItemUid,
                                                         const PointCloudPolyline &polyline)
{
    DatasetObjectEdition record;
    record.datasetItemUid = datasetItemUid;
    record.action = DatasetObjectEditionAction::delete_;
    record.duration = 0;
    record.objectUuid = modificationUuidText(polyline.trackingUid());
    record.objectType = DatasetObjectEditionObjectType::polyline3d;
    return record;
}

class FigureModificationsCollector
{
public:
    FigureModificationsCollector(const Polyline3dClassificationDiff &diff,
                                 const std::map<QString, QString> &items)
        : m_diff(diff), m_items(items)
    {}

    void added(const FigurePtr &figure)
    {
        if (const auto polyline = figure.as<PointCloudPolylineFigure>()) {
            records.push_back(
                pointCloudPolylineUpsert(*polyline, pointCloudPolylineFigureDataJson(*polyline)));
            return;
        }
        const auto *track = polyline3dKindOf(figure);
        if (track == nullptr)
            throwUnsupportedFigure(figure);
        const auto changed = m_diff.frameClassificationChangedByFrameStringKey(
            nullptr, track->trackClassifications());
        for (const auto &[frameKey, polyline] : track->framePolylines()) {
            const QString *item = itemOf(frameKey);
            if (item != nullptr && !polyline.points().empty())
                records.push_back(
                    polyline3dFrameUpsert(*item, polyline, flagOf(changed, frameKey)));
        }
        appendOptional(m_diff.sequenceClassificationUpsert(*figure, nullptr));
    }

    void modified(const FigurePtr &original, const FigurePtr &modifiedFigure)
    {
        if (const auto polyline = modifiedFigure.as<PointCloudPolylineFigure>()) {
            const auto originalPolyline = original.as<PointCloudPolylineFigure>();
            if (!originalPolyline)
                throwUnsupportedFigure(original);
            nlohmann::ordered_json data = pointCloudPolylineFigureDataJson(*polyline);
            figure_classification_result_serializer::addChangeFlags(
                data["classifications"], figure_classification_result_serializer::toJson(
                                             originalPolyline->classifications()));
            records.push_back(pointCloudPolylineUpsert(*polyline, std::move(data)));
            return;
        }
        const auto *track = polyline3dKindOf(modifiedFigure);
        const auto *originalTrack = polyline3dKindOf(original);
        if (track == nullptr)
            throwUnsupportedFigure(modifiedFigure);
        if (originalTrack == nullptr)
            throwUnsupportedFigure(original);
        const auto changed = m_diff.frameClassificationChangedByFrameStringKey(
            &originalTrack->trackClassifications(), track->trackClassifications());
        const auto originalFrames = originalTrack->framePolylines();
        const auto modifiedFrames = track->framePolylines();
        const auto findFrame =
            [](const auto &frames,
               const kestrum::common::LidarFrameKey &key) -> const PointCloudPolyline * {
            for (const auto &[frameKey, polyline] : frames) {
                if (frameKey == key)
                    return &polyline;
            }
            return nullptr;
        };
        for (const auto &[frameKey, polyline] : modifiedFrames) {
            const QString *item = itemOf(frameKey);
            if (item == nullptr)
                continue;
            if (polyline.points().empty()) {
                records.push_back(polyline3dFrameDelete(*item, polyline));
                continue;
            }
            const bool flag = flagOf(changed, frameKey);
            const PointCloudPolyline *before = findFrame(originalFrames, frameKey);
            if (before != nullptr && *before == polyline && !flag)
                continue;
            records.push_back(polyline3dFrameUpsert(*item, polyline, flag));
        }
        for (const auto &[frameKey, polyline] : originalFrames) {
            const QString *item = itemOf(frameKey);
            if (item != nullptr && findFrame(modifiedFrames, frameKey) == nullptr)
                records.push_back(polyline3dFrameDelete(*item, polyline));
        }
        appendOptional(m_diff.sequenceClassificationUpsert(*modifiedFigure, original.get()));
    }

    void removed(const FigurePtr &figure)
    {
        if (const auto polyline = figure.as<PointCloudPolylineFigure>()) {
            records.push_back(pointCloudPolylineDelete(*polyline));
            return;
        }
        const auto *track = polyline3dKindOf(figure);
        if (track == nullptr)
            throwUnsupportedFigure(figure);
        for (const auto &[frameKey, polyline] : track->framePolylines()) {
            if (const QString *item = itemOf(frameKey))
                records.push_back(polyline3dFrameDelete(*item, polyline));
        }
        appendOptional(m_diff.sequenceClassificationDelete(*figure));
    }

    Records records;

private:
    [[nodiscard]] const QString *itemOf(const kestrum::common::LidarFrameKey &frameKey) const
    {
        const auto found = m_items.find(frameKey.key);
        return found == m_items.end() ? nullptr : &found->second;
    }
    [[nodiscard]] static bool flagOf(const std::map<QString, bool> &changed,
                                     const kestrum::common::LidarFrameKey &frameKey)
    {
        const auto found = changed.find(frameKey.key);
        return found != changed.end() && found->second;
    }
    void appendOptional(std::optional<DatasetObjectEdition> record)
    {
        if (record)
            records.push_back(std::move(*record));
    }

    const Polyline3dClassificationDiff &m_diff;
    const std::map<QString, QString> &m_items;
};

} // namespace

nlohmann::ordered_json pointCloudPolylineFigureDataJson(const PointCloudPolylineFigure &figure)
{
    nlohmann::ordered_json json =
        kestrum::common::pointcloud::point_cloud_polyline_serializer::toDataJson(figure.polyline());
    json["classifications"] =
        figure_classification_result_serializer::toJson(figure.classifications());
    return json;
}

void analyzeFigureDiff(const std::vector<FigurePtr> &newFigures,
                       const std::vector<FigurePtr> &oldFigures,
                       const FigureDiffCallbacks &callbacks)
{
    std::vector<FigurePtr> working = newFigures;
    for (const auto &oldFigure : oldFigures) {
        const auto found = std::find_if(working.begin(), working.end(), [&](const FigurePtr &f) {
            return f && oldFigure && f->uid() == oldFigure->uid();
        });
        if (found == working.end()) {
            callbacks.removed(oldFigure);
            continue;
        }
        const FigurePtr newFigure = *found;
        working.erase(found);
        if (!sameModificationDataOf(oldFigure, newFigure))
            callbacks.modified(oldFigure, newFigure);
    }
    for (const auto &figure : working)
        callbacks.added(figure);
}

std::vector<DatasetObjectEdition>
getFigureModifications(const std::vector<FigurePtr> &submitted,
                       const std::vector<FigurePtr> &baseline,
                       const Polyline3dClassificationDiff &classificationDiff,
                       const std::map<QString, QString> &frameKeyToDatasetItemUid)
{
    FigureModificationsCollector collector(classificationDiff, frameKeyToDatasetItemUid);
    analyzeFigureDiff(submitted, baseline,
                      {[&](const FigurePtr &f) { collector.removed(f); },
                       [&](const FigurePtr &o, const FigurePtr &m) { collector.modified(o, m); },
                       [&](const FigurePtr &f) { collector.added(f); }});
    return std::move(collector.records);
}

} // namespace annotation_editor
