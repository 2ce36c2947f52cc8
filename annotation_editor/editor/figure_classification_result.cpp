#include "annotation_editor/editor/figure_classification_result.h"

#include "annotation_editor/editor/editor_report_sink.h"

#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/annotations/uuid_parser.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace annotation_editor {

namespace {

using Json = nlohmann::ordered_json;

EditorReportSink &resultReports(EditorReportSink *reports)
{
    if (reports)
        return *reports;
    static const std::shared_ptr<EditorReportSink> telemetry = telemetryReportSink();
    return *telemetry;
}

QUuid requiredResultUuid(const Json &object, const char *key)
{
    const auto it = object.is_object() ? object.find(key) : object.end();
    if (!object.is_object() || it == object.end())
        throw kestrum::common::TypeError(std::string("Missing \"") + key + "\"");
    if (!it->is_string())
        throw kestrum::common::TypeError(std::string("\"") + key + "\" is not a string");
    return *kestrum::common::uuid_parser::parseNullable(it->get<std::string>());
}

// The array under the key, or an empty one for an absent or null key.
const Json &resultChildren(const Json &object, const char *key)
{
    static const Json kEmptyArray = Json::array();
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return kEmptyArray;
    if (!it->is_array())
        throw kestrum::common::TypeError(std::string("\"") + key + "\" is not an array");
    return *it;
}

bool hasFrames(const Json &object)
{
    const auto it = object.find("frames");
    return it != object.end() && !it->is_null();
}

QString jsonValueText(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

std::string uuidText(const QUuid &uuid)
{
    return kestrum::common::uuid_parser::toText(uuid);
}

FigureClassificationForest
readResultLevel(const Json &array, const std::vector<FigureClassificationStationPtr> &stations,
                const std::optional<QString> &parentFrameKey, EditorReportSink &reports);

void readResultNode(const Json &object, const FigureClassificationStationPtr &station,
                    const std::optional<QString> &frameKey, EditorReportSink &reports,
                    FigureClassificationForest &out)
{
    const QUuid labelUid = requiredResultUuid(object, "label_uid");
    const auto &labels = station->classification.labels;
    const auto label = std::find_if(labels.begin(), labels.end(),
                                    [&labelUid](const auto &l) { return l.labelUid == labelUid; });
    if (label == labels.end()) {
        reports.reportError(
            QStringLiteral("Label %1 not found in classification %2")
                .arg(labelUid.toString(QUuid::WithoutBraces),
                     station->classification.classificationByUid.toString(QUuid::WithoutBraces)));
        return;
    }
    out.push_back(
        {*label, station,
         readResultLevel(resultChildren(object, "children"), station->children, frameKey, reports),
         frameKey});
}

FigureClassificationForest
readResultLevel(const Json &array, const std::vector<FigureClassificationStationPtr> &stations,
                const std::optional<QString> &parentFrameKey, EditorReportSink &reports)
{
    FigureClassificationForest forest;
    for (const Json &object : array) {
        const QUuid uid = requiredResultUuid(object, "classification_by_uid");
        const auto station = std::find_if(stations.begin(), stations.end(), [&uid](const auto &s) {
            return s->classification.classificationByUid == uid;
        });
        if (station == stations.end())
            continue;
        if (!hasFrames(object)) {
            readResultNode(object, *station, std::nullopt, reports, forest);
            continue;
        }
        for (const Json &frame : resultChildren(object, "frames")) {
            if (!frame.is_object())
                throw kestrum::common::TypeError("A frame result is not an object");
            const auto key = frame.find("frameKey");
            if (key == frame.end()) {
                const auto name = frame.find("label_name");
                throw kestrum::common::StateError(
                    ("Frame key not supplied for frame scoped result. Label name: " +
                     (name == frame.end() ? QStringLiteral("null") : jsonValueText(*name)))
                        .toStdString());
            }
            if (!key->is_string())
                throw kestrum::common::TypeError(
                    ("Frame key must be string. Frame key: " + jsonValueText(*key)).toStdString());
            const QString frameKey = QString::fromStdString(key->get<std::string>());
            if (parentFrameKey && *parentFrameKey != frameKey)
                continue;
            readResultNode(frame, *station, frameKey, reports, forest);
        }
    }
    return forest;
}

Json writeAnswer(const FigureClassificationResult &node, EditorReportSink &reports)
{
    Json answer = Json::object();
    answer["label_uid"] = uuidText(node.label.labelUid);
    answer["label_name"] = node.label.labelName.toStdString();
    answer["children"] =
        figure_classification_result_serializer::toJson(node.childResults, &reports);
    return answer;
}

// --- change flags ---

const Json *previousByKey(const std::map<std::string, const Json *> &index, const Json &key)
{
    if (!key.is_string())
        return nullptr;
    const auto it = index.find(key.get<std::string>());
    return it == index.end() ? nullptr : it->second;
}

Json &writableChildren(Json &object)
{
    Json &children = object["children"];
    if (children.is_null())
        children = Json::array();
    return children;
}

void markChangedThroughout(Json &object)
{
    if (!object.is_object())
        return;
    if (hasFrames(object)) {
        for (Json &frame : object["frames"]) {
            if (!frame.is_object())
                continue;
            frame["is_changed"] = true;
            if (frame.contains("children") && frame["children"].is_array()) {
                for (Json &child : frame["children"])
                    markChangedThroughout(child);
            }
        }
        return;
    }
    object["is_changed"] = true;
    if (object.contains("children") && object["children"].is_array()) {
        for (Json &child : object["children"])
            markChangedThroughout(child);
    }
}

bool isMarkedChanged(const Json &object)
{
    const auto it = object.find("is_changed");
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

bool hasChangedDescendant(const Json &object, const std::optional<std::string> &frameKey)
{
    if (hasFrames(object)) {
        for (const Json &frame : resultChildren(object, "frames")) {
            const auto key = frame.find("frameKey");
            const std::optional<std::string> ownKey = key != frame.end() && key->is_string()
                                                          ? std::optional(key->get<std::string>())
                                                          : std::nullopt;
            if (frameKey && ownKey != frameKey)
                continue;
            if (isMarkedChanged(frame))
                return true;
            for (const Json &child : resultChildren(frame, "children")) {
                if (hasChangedDescendant(child, ownKey))
                    return true;
            }
        }
        return false;
    }
    if (isMarkedChanged(object))
        return true;
    for (const Json &child : resultChildren(object, "children")) {
        if (hasChangedDescendant(child, frameKey))
            return true;
    }
    return false;
}

void propagateChangesUpstream(Json &array)
{
    for (Json &object : array) {
        if (!object.is_object())
            continue;
        if (hasFrames(object)) {
            for (Json &frame : object["frames"]) {
                if (!frame.is_object() || isMarkedChanged(frame))
                    continue;
                const auto key = frame.find("frameKey");
                const std::optional<std::string> ownKey =
                    key != frame.end() && key->is_string() ? std::optional(key->get<std::string>())
                                                           : std::nullopt;
                const Json &children = resultChildren(frame, "children");
                if (std::any_of(children.begin(), children.end(), [&ownKey](const Json &child) {
                        return hasChangedDescendant(child, ownKey);
                    }))
                    frame["is_changed"] = true;
                if (frame.contains("children") && frame["children"].is_array())
                    propagateChangesUpstream(frame["children"]);
            }
            continue;
        }
        if (!isMarkedChanged(object)) {
            const Json &children = resultChildren(object, "children");
            if (std::any_of(children.begin(), children.end(), [](const Json &child) {
                    return hasChangedDescendant(child, std::nullopt);
                }))
                object["is_changed"] = true;
        }
        if (object.contains("children") && object["children"].is_array())
            propagateChangesUpstream(object["children"]);
    }
}

} // namespace

FigureClassificationResult
FigureClassificationResult::copyWith(std::vector<FigureClassificationResult> children,
                                     std::optional<std::optional<QString>> frameKey) const
{
    return {label, stationConfig, std::move(children), frameKey ? *frameKey : frameKeyString};
}

bool FigureClassificationResult::operator==(const FigureClassificationResult &other) const
{
    return label == other.label && childResults == other.childResults &&
           frameKeyString == other.frameKeyString &&
           (stationConfig == other.stationConfig ||
            (stationConfig && other.stationConfig && *stationConfig == *other.stationConfig));
}

namespace figure_classification_result_serializer {

FigureClassificationForest fromJson(const Json &json,
                                    const ObjectClassificationPipelineConfiguration *configuration,
                                    EditorReportSink *reports)
{
    if (!configuration)
        return {};
    if (!json.is_array())
        throw kestrum::common::TypeError("Classification results are not an array");
    return readResultLevel(json, configuration->stationConfigurations, std::nullopt,
                           resultReports(reports));
}

Json toJson(const FigureClassificationForest &forest, EditorReportSink *reports)
{
    EditorReportSink &sink = resultReports(reports);
    // Groups by classification, in the order of their first answer.
    std::vector<std::vector<const FigureClassificationResult *>> groups;
    for (const FigureClassificationResult &node : forest) {
        const auto group = std::find_if(groups.begin(), groups.end(), [&node](const auto &g) {
            return g.front()->classificationUid() == node.classificationUid();
        });
        if (group == groups.end())
            groups.push_back({&node});
        else
            group->push_back(&node);
    }

    Json array = Json::array();
    for (const auto &group : groups) {
        const FigureClassificationResult &first = *group.front();
        Json object = Json::object();
        object["classification_by_uid"] = uuidText(first.classificationUid());
        object["classification_by_name"] =
            first.classification().classificationByName.toStdString();
        switch (first.scope()) {
        case AnnotationScope::sequence: {
            if (first.frameKeyString)
                throw kestrum::common::StateError(
                    "Frame key should not be set for sequence result");
            if (group.size() > 1)
                sink.reportError(QStringLiteral("%1 further sequence results of classification %2 "
                                                "were not written")
                                     .arg(group.size() - 1)
                                     .arg(first.classification().classificationByName));
            Json answer = writeAnswer(first, sink);
            for (auto &[key, value] : answer.items())
                object[key] = std::move(value);
            break;
        }
        case AnnotationScope::frame: {
            Json frames = Json::array();
            for (const FigureClassificationResult *node : group) {
                if (!node->frameKeyString)
                    throw kestrum::common::StateError(
                        "Frame key must be supplied for frame scope results");
                Json frame = writeAnswer(*node, sink);
                frame["frameKey"] = node->frameKeyString->toStdString();
                frames.push_back(std::move(frame));
            }
            object["frames"] = std::move(frames);
            break;
        }
        case AnnotationScope::asset:
            throw kestrum::common::StateError("Not implemented: asset scoped results");
        }
        array.push_back(std::move(object));
    }
    return array;
}

void addChangeFlags(Json &newJson, const Json &previousJson)
{
    if (!newJson.is_array())
        return;
    std::map<std::string, const Json *> previousByUid;
    if (previousJson.is_array()) {
        for (const Json &object : previousJson) {
            const auto uid =
                object.is_object() ? object.find("classification_by_uid") : object.end();
            if (object.is_object() && uid != object.end() && uid->is_string())
                previousByUid[uid->get<std::string>()] = &object;
        }
    }
    static const Json kNoChildren = Json::array();
    for (Json &object : newJson) {
        if (!object.is_object())
            continue;
        const Json *previous =
            previousByKey(previousByUid, object.value("classification_by_uid", Json()));
        if (!previous) {
            markChangedThroughout(object);
            continue;
        }
        if (!hasFrames(object)) {
            object["is_changed"] =
                object.value("label_uid", Json()) != previous->value("label_uid", Json());
            const Json &previousChildren = resultChildren(*previous, "children");
            if (!resultChildren(object, "children").empty() || !previousChildren.empty())
                addChangeFlags(writableChildren(object), previousChildren);
            continue;
        }
        std::map<std::string, const Json *> previousFrames;
        if (hasFrames(*previous) && (*previous)["frames"].is_array()) {
            for (const Json &frame : (*previous)["frames"]) {
                const auto key = frame.is_object() ? frame.find("frameKey") : frame.end();
                if (frame.is_object() && key != frame.end() && key->is_string())
                    previousFrames[key->get<std::string>()] = &frame;
            }
        }
        for (Json &frame : object["frames"]) {
            if (!frame.is_object())
                continue;
            const Json *previousFrame =
                previousByKey(previousFrames, frame.value("frameKey", Json()));
            frame["is_changed"] = !previousFrame || frame.value("label_uid", Json()) !=
                                                        previousFrame->value("label_uid", Json());
            const Json &previousChildren =
                previousFrame ? resultChildren(*previousFrame, "children") : kNoChildren;
            if (!resultChildren(frame, "children").empty() || !previousChildren.empty())
                addChangeFlags(writableChildren(frame), previousChildren);
        }
    }
    propagateChangesUpstream(newJson);
}

} // namespace figure_classification_result_serializer

} // namespace annotation_editor
