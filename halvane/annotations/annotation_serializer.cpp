#include "halvane/annotations/annotation_serializer.h"

#include "halvane/annotations/cuboid_annotation.h"
#include "kestrum_api/models/annotation_user.h"
#include "kestrum_api/models/dataset_item_annotation.h"
#include "halvane/common/utils/format_exception.h"
#include "kestrum_common/annotations/box_annotation.h"
#include "kestrum_common/annotations/classification_annotation.h"
#include "kestrum_common/annotations/image_segmentation_annotation.h"
#include "kestrum_common/annotations/object_mask.h"
#include "kestrum_common/annotations/polygon_annotation.h"
#include "kestrum_common/annotations/uuid_parser.h"
#include "kestrum_common/polygon/polygon_data_serializer.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QUrl>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace halvane::annotations {

using namespace kestrum::common;
using Json = nlohmann::ordered_json;
namespace api = kestrum::api;

namespace {

[[noreturn]] void wrongType(const char *key, const char *expected)
{
    throw std::invalid_argument(std::string("\"") + key + "\" is not " + expected);
}

const Json *member(const Json &object, const char *key)
{
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

std::optional<QString> optionalText(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        wrongType(key, "text");
    return QString::fromStdString(value->get<std::string>());
}

// A JSON number or a numeric text.
double lenientNumber(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        const double number =
            QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
        if (ok)
            return number;
    }
    throw FormatException(QStringLiteral("Invalid number: ") +
                          QString::fromStdString(value.dump()));
}

BoxData readBox(const Json &payload)
{
    double values[4];
    const char *keys[] = {"left", "top", "width", "height"};
    for (int i = 0; i < 4; ++i) {
        const Json *value = member(payload, keys[i]);
        if (!value)
            throw FormatException(QStringLiteral("Unable to parse to BoxData. Invalid JSON ") +
                                  QString::fromStdString(payload.dump()));
        values[i] = lenientNumber(*value);
    }
    return BoxData(values[1], values[0], values[2], values[3]);
}

const Json &requireMap(const Json *payload, const char *what)
{
    if (!payload || !payload->is_object())
        wrongType(what, "a map");
    return *payload;
}

api::AnnotationProject readProject(const Json &item, const Json &projects)
{
    const Json *index = member(item, "project_index");
    if (!index || !index->is_number_integer())
        wrongType("project_index", "an integer");
    const auto position = index->get<std::int64_t>();
    if (position < 0 || std::uint64_t(position) >= projects.size())
        throw std::out_of_range("\"project_index\" " + std::to_string(position) +
                                " is outside the projects list");
    const Json &entry = projects[std::size_t(position)];
    if (!entry.is_object())
        wrongType("projects entry", "a map");
    api::AnnotationProject project;
    project.uid = optionalText(entry, "uid");
    const Json *name = member(entry, "name");
    if (!name || !name->is_string())
        wrongType("name", "text");
    project.name = QString::fromStdString(name->get<std::string>());
    return project;
}

void readPeople(const Json &item, AnnotationFields &fields)
{
    const auto person = [&item](const char *key, std::optional<QString> &name,
                                std::optional<QString> &picture, std::optional<QString> &uid,
                                std::optional<QString> &username) {
        const Json *object = member(item, key);
        if (!object)
            return;
        if (!object->is_object())
            wrongType(key, "a map");
        name = optionalText(*object, "name");
        picture = optionalText(*object, "picture");
        uid = optionalText(*object, "user_uid");
        username = optionalText(*object, "user_name");
    };
    person("_annotator", fields.annotatorName, fields.annotatorPicture, fields.annotatorUid,
           fields.annotatorUsername);
    person("_reviewer", fields.reviewerName, fields.reviewerPicture, fields.reviewerUid,
           fields.reviewerUsername);
}

std::optional<api::JsonObject> readMetadata(const Json &item)
{
    const Json *metadata = member(item, "metadata");
    if (!metadata)
        return std::nullopt;
    if (!metadata->is_object())
        wrongType("metadata", "a map");
    return api::JsonObject(*metadata);
}

std::optional<bool> readWasEdited(const Json &item)
{
    const Json *edited = member(item, "was_edited");
    if (!edited)
        return std::nullopt;
    if (!edited->is_boolean())
        wrongType("was_edited", "a boolean");
    return edited->get<bool>();
}

// One item; nothing when it is left out without an error (skipped, or a mask without data).
std::optional<AnnotationPtr> readItem(const Json &item, const Json &projects,
                                      const QString &itemUrl, bool includeSkipped)
{
    if (!item.is_object())
        wrongType("item", "a map");
    const Json *typeValue = member(item, "type");
    if (!typeValue || !typeValue->is_string())
        wrongType("type", "text");
    const QString type = QString::fromStdString(typeValue->get<std::string>());
    const QStringList parts = type.split(QLatin1Char('.'));
    const QString kind = parts.size() > 1 ? parts.at(1) : type;

    const Json *payload = member(item, "data");
    if (!payload && !(includeSkipped && kind == QLatin1String("classification")))
        return std::nullopt;

    AnnotationFields fields;
    if (const Json *children = member(item, "items"))
        fields.children = AnnotationSerializer::parseExportSnippetResultItems(
            *children, projects, itemUrl, includeSkipped);
    fields.project = readProject(item, projects);
    fields.status = annotationStatusFromString(optionalText(item, "status"));
    readPeople(item, fields);
    fields.uid = optionalText(item, "uid");
    const std::optional<QString> object = optionalText(item, "object");
    const std::optional<QString> objectUuid = optionalText(item, "object_uuid");
    const std::optional<QUuid> trackingUid = uuid_parser::parseNullable(
        objectUuid ? std::optional<std::string>(objectUuid->toStdString()) : std::nullopt);

    if (kind == QLatin1String("crop"))
        return InvalidAnnotation::instance();
    if (kind == QLatin1String("box")) {
        fields.metadata = readMetadata(item);
        fields.wasEdited = readWasEdited(item);
        return std::make_shared<const Box>(readBox(requireMap(payload, "data")), std::move(fields),
                                           object, trackingUid);
    }
    if (kind == QLatin1String("cuboid")) {
        if (!payload || !payload->is_object() || !member(*payload, "near"))
            return InvalidAnnotation::instance();
        fields.metadata = readMetadata(item);
        return std::make_shared<const Cuboid>(CuboidData::fromJson(*payload), std::move(fields),
                                              object);
    }
    if (kind == QLatin1String("classification")) {
        if (!object)
            wrongType("object", "text");
        const Json *answer = payload ? payload : member(item, "skip_reason");
        QString value = QStringLiteral("No Data");
        if (answer) {
            if (!answer->is_string())
                wrongType("data", "text");
            value = QString::fromStdString(answer->get<std::string>());
        }
        fields.metadata = readMetadata(item);
        return std::make_shared<const Classification>(ClassificationData(value, *object),
                                                      std::move(fields));
    }
    if (kind == QLatin1String("polygon")) {
        const Json &map = requireMap(payload, "data");
        fields.metadata = readMetadata(item);
        return std::make_shared<const Polygon>(
            PolygonDataSerializer::fromJson(map, itemUrl, trackingUid), std::move(fields), object);
    }
    if (kind == QLatin1String("image segmentation")) {
        const Json &map = requireMap(payload, "data");
        fields.metadata = readMetadata(item);
        return std::make_shared<const ImageSegmentationAnnotation>(
            ImageSegmentationAnnotationData(segmentation_mask_rle_serializer::fromJson(map),
                                            optionalText(item, "image_name")),
            std::move(fields), object);
    }
    if (kind == QLatin1String("object mask")) {
        if (payload && !payload->is_object())
            wrongType("data", "a map");
        const std::optional<QString> link =
            payload ? optionalText(*payload, "data_url") : std::nullopt;
        if (!payload && !link) {
            kestrum::telemetry::debugPrintAndCaptureMessage(
                QStringLiteral("[AnnotationSerializer._parseExportSnippetResultItems] ObjectMask "
                               "missing both data and data_url (uid=") +
                fields.uid.value_or(QStringLiteral("null")) + QStringLiteral(", object=") +
                object.value_or(QStringLiteral("null")) +
                QStringLiteral("). Dropping annotation."));
            return std::nullopt;
        }
        fields.metadata = readMetadata(item);
        fields.wasEdited = readWasEdited(item);
        std::optional<QUrl> dataUrl;
        if (link) {
            dataUrl = QUrl(*link, QUrl::StrictMode);
            if (!dataUrl->isValid())
                throw std::invalid_argument("\"data_url\" is not a valid address");
        }
        ObjectMaskAnnotationData data =
            link ? ObjectMaskAnnotationData(
                       std::make_shared<SegmentationMask2D>(SegmentationMask2D::empty(1, 1)),
                       std::nullopt)
                 : ObjectMaskAnnotationData::fromJson(*payload);
        return std::make_shared<const ObjectMask>(
            std::move(data), std::move(fields), object, dataUrl,
            link ? MaskLoadStatus::loading : MaskLoadStatus::loaded);
    }
    throw std::invalid_argument("Invalid annotation task name: " + kind.toStdString());
}

} // namespace

AnnotationPtr AnnotationSerializer::fromAnnotationNode(const api::DatasetItemAnnotationNode &node)
{
    AnnotationFields fields;
    fields.children.reserve(node.children.size());
    for (const auto &child : node.children)
        fields.children.push_back(fromAnnotationNode(child));
    try {
        if (!node.annotationInfo)
            throw std::invalid_argument("Annotation node without annotation info");
        const auto &info = *node.annotationInfo;
        const Json *payload =
            info.data && !info.data->json().is_null() ? &info.data->json() : nullptr;
        if (!payload || !payload->is_object())
            wrongType("data", "a map");
        fields.status = annotationStatusFromString(node.status);
        fields.uid = node.uid;
        if (node.annotator) {
            fields.annotatorName = node.annotator->fullName;
            fields.annotatorUid = node.annotator->uid;
            fields.annotatorUsername = node.annotator->username;
            fields.annotatorPicture = node.annotator->picture;
        }
        if (node.reviewer) {
            fields.reviewerName = node.reviewer->fullName;
            fields.reviewerUid = node.reviewer->uid;
            fields.reviewerUsername = node.reviewer->username;
            fields.reviewerPicture = node.reviewer->picture;
        }
        const QString &kind = info.taskName;
        const QString &object = info.taskObject;
        if (kind == QLatin1String("box")) {
            const auto trackingUid = uuid_parser::parseNullable(
                info.objectUuid ? std::optional<std::string>(info.objectUuid->toStdString())
                                : std::nullopt);
            return std::make_shared<const Box>(readBox(*payload), std::move(fields), object,
                                               trackingUid);
        }
        if (kind == QLatin1String("cuboid"))
            return std::make_shared<const Cuboid>(CuboidData::fromJson(*payload), std::move(fields),
                                                  object);
        if (kind == QLatin1String("classification")) {
            const Json *answer = member(*payload, "classified_as");
            if (!answer)
                throw std::invalid_argument(
                    "Unable to create a classfication annotation with `null` value");
            if (!answer->is_string())
                wrongType("classified_as", "text");
            return std::make_shared<const Classification>(
                ClassificationData(QString::fromStdString(answer->get<std::string>()), object),
                std::move(fields));
        }
        if (kind == QLatin1String("crop"))
            return InvalidAnnotation::instance();
        if (kind == QLatin1String("polygon"))
            return std::make_shared<const Polygon>(
                PolygonDataSerializer::fromJson(*payload, std::nullopt, std::nullopt),
                std::move(fields), object);
        if (kind == QLatin1String("image segmentation"))
            return std::make_shared<const ImageSegmentationAnnotation>(
                ImageSegmentationAnnotationData(
                    segmentation_mask_rle_serializer::fromJson(*payload),
                    optionalText(*payload, "image_name")),
                std::move(fields), object);
        if (kind == QLatin1String("object mask")) {
            const std::optional<QString> link = optionalText(*payload, "data_url");
            if (!link && !member(*payload, "rle")) {
                kestrum::telemetry::debugPrintAndCaptureMessage(
                    QStringLiteral("[AnnotationSerializer.fromAnnotationNode] ObjectMask missing "
                                   "both data_url and inline rle (uid=") +
                    node.uid + QStringLiteral(", object=") + object +
                    QStringLiteral("). Dropping annotation."));
                return InvalidAnnotation::instance();
            }
            std::optional<QUrl> dataUrl;
            if (link) {
                dataUrl = QUrl(*link, QUrl::StrictMode);
                if (!dataUrl->isValid())
                    throw std::invalid_argument("\"data_url\" is not a valid address");
            }
            ObjectMaskAnnotationData data =
                link ? ObjectMaskAnnotationData(
                           std::make_shared<SegmentationMask2D>(SegmentationMask2D::empty(1, 1)),
                           std::nullopt)
                     : ObjectMaskAnnotationData::fromJson(*payload);
            return std::make_shared<const ObjectMask>(
                std::move(data), std::move(fields), object, dataUrl,
                link ? MaskLoadStatus::loading : MaskLoadStatus::loaded);
        }
        throw std::invalid_argument("Invalid annotation task name: " + kind.toStdString());
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintException(error);
        return InvalidAnnotation::instance();
    }
}

std::vector<AnnotationPtr>
AnnotationSerializer::parseExportSnippetResultItems(const Json &items, const Json &projects,
                                                    const QString &itemUrl, bool includeSkipped)
{
    if (!items.is_array())
        wrongType("items", "a list");
    std::vector<AnnotationPtr> annotations;
    annotations.reserve(items.size());
    for (const Json &item : items) {
        try {
            auto read = readItem(item, projects, itemUrl, includeSkipped);
            if (read)
                annotations.push_back(std::move(*read));
        } catch (const std::exception &error) {
            kestrum::telemetry::debugPrintException(error);
            kestrum::telemetry::debugPrintAndCaptureException(
                QStringLiteral("Unable to parse annotation: ") + QString::fromUtf8(error.what()));
        }
    }
    return annotations;
}

std::vector<AnnotationPtr>
AnnotationSerializer::fromExportSnippet(const std::optional<Json> &snippet, const QString &itemUrl,
                                        bool includeSkipped)
{
    if (!snippet)
        return {};
    try {
        if (!snippet->is_object())
            wrongType("export snippet", "a map");
        const Json *projects = member(*snippet, "projects");
        const Json *results = member(*snippet, "results");
        if (!projects || !results)
            return {};
        if (!projects->is_array())
            wrongType("projects", "a list");
        if (!results->is_array())
            wrongType("results", "a list");
        // Every result's items must be a list before anything is read.
        for (const Json &result : *results) {
            if (!result.is_object())
                wrongType("result", "a map");
            const Json *items = member(result, "items");
            if (items && !items->is_array())
                wrongType("items", "a list");
        }
        std::vector<AnnotationPtr> annotations;
        for (const Json &result : *results) {
            const Json *items = member(result, "items");
            if (!items)
                continue;
            auto read = parseExportSnippetResultItems(*items, *projects, itemUrl, includeSkipped);
            annotations.insert(annotations.end(), std::make_move_iterator(read.begin()),
                               std::make_move_iterator(read.end()));
        }
        return annotations;
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintAndCaptureException(
            QStringLiteral("Unable to read export snippet: ") + QString::fromUtf8(error.what()));
        return {};
    }
}

} // namespace halvane::annotations
