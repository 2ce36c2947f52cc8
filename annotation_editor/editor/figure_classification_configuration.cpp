#include "annotation_editor/editor/figure_classification_configuration.h"

#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/annotations/uuid_parser.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace annotation_editor {

namespace {

using Json = nlohmann::ordered_json;

const Json &requiredConfigurationValue(const Json &object, const char *key)
{
    if (!object.is_object())
        throw kestrum::common::TypeError(std::string("Expected an object holding \"") + key + "\"");
    const auto it = object.find(key);
    if (it == object.end())
        throw kestrum::common::TypeError(std::string("Missing \"") + key + "\"");
    return *it;
}

const Json &requiredConfigurationArray(const Json &object, const char *key)
{
    const Json &value = requiredConfigurationValue(object, key);
    if (!value.is_array())
        throw kestrum::common::TypeError(std::string("\"") + key + "\" is not an array");
    return value;
}

// An array, or nothing for an absent or null key.
const Json *optionalConfigurationArray(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    if (!it->is_array())
        throw kestrum::common::TypeError(std::string("\"") + key + "\" is not an array");
    return &*it;
}

QString requiredConfigurationText(const Json &object, const char *key)
{
    const Json &value = requiredConfigurationValue(object, key);
    if (!value.is_string())
        throw kestrum::common::TypeError(std::string("\"") + key + "\" is not a string");
    return QString::fromStdString(value.get<std::string>());
}

QUuid requiredConfigurationUuid(const Json &object, const char *key)
{
    const Json &value = requiredConfigurationValue(object, key);
    if (!value.is_string())
        throw kestrum::common::TypeError(std::string("\"") + key + "\" is not a string");
    return *kestrum::common::uuid_parser::parseNullable(value.get<std::string>());
}

FigureClassificationLabel labelFromJson(const Json &json)
{
    return {requiredConfigurationUuid(json, "label_uid"),
            requiredConfigurationText(json, "label_name")};
}

FigureClassificationBy classificationFromJson(const Json &json)
{
    FigureClassificationBy classification{requiredConfigurationUuid(json, "classification_by_uid"),
                                          requiredConfigurationText(json, "classification_by_name"),
                                          {}};
    for (const Json &label : requiredConfigurationArray(json, "labels_config"))
        classification.labels.push_back(labelFromJson(label));
    return classification;
}

FigureClassificationStationPtr
stationFromJson(const std::vector<FigureClassificationBy> &classifications, const Json &json,
                const FigureClassificationBy *parent, int depth)
{
    if (depth > figure_classification_configuration_serializer::kMaxStationDepth)
        throw kestrum::common::StateError("Classification tree is nested too deeply");
    const QUuid uid = requiredConfigurationUuid(json, "classification_by_uid");
    const auto classification =
        std::find_if(classifications.begin(), classifications.end(),
                     [&uid](const auto &entry) { return entry.classificationByUid == uid; });
    if (classification == classifications.end())
        throw kestrum::common::StateError("No such element: classification " +
                                          uid.toString(QUuid::WithoutBraces).toStdString());

    auto station = std::make_shared<FigureClassificationStationConfig>();
    station->classification = *classification;
    if (const Json *children = optionalConfigurationArray(json, "children")) {
        for (const Json &child : *children)
            station->children.push_back(
                stationFromJson(classifications, child, &station->classification, depth + 1));
    }
    if (const Json *filter = optionalConfigurationArray(json, "upstream_labels_filter")) {
        if (!filter->empty() && !parent)
            throw kestrum::common::StateError(
                "Upstream classification was not set but upstream labels filter added");
        for (const Json &entry : *filter) {
            const QUuid labelUid = requiredConfigurationUuid(entry, "label_uid");
            const auto label =
                std::find_if(parent->labels.begin(), parent->labels.end(),
                             [&labelUid](const auto &l) { return l.labelUid == labelUid; });
            if (label == parent->labels.end())
                throw kestrum::common::StateError(
                    "No such element: label " +
                    labelUid.toString(QUuid::WithoutBraces).toStdString());
            station->upstreamLabelsFilter.push_back(*label);
        }
    }
    std::optional<QString> scopeCode;
    if (const auto scope = json.find("scope"); scope != json.end() && scope->is_string())
        scopeCode = QString::fromStdString(scope->get<std::string>());
    station->scope = annotationScopeFromServerCode(scopeCode).value_or(AnnotationScope::sequence);
    return station;
}

template <typename Pointer>
bool sameStations(const std::vector<Pointer> &a, const std::vector<Pointer> &b)
{
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const Pointer &x, const Pointer &y) { return x == y || (x && y && *x == *y); });
}

} // namespace

QString toString(AnnotationScope scope)
{
    switch (scope) {
    case AnnotationScope::sequence:
        return QStringLiteral("AnnotationScope.sequence");
    case AnnotationScope::frame:
        return QStringLiteral("AnnotationScope.frame");
    case AnnotationScope::asset:
        return QStringLiteral("AnnotationScope.asset");
    }
    return {};
}

std::optional<AnnotationScope> annotationScopeFromServerCode(const std::optional<QString> &code)
{
    if (!code)
        return std::nullopt;
    if (*code == QLatin1String("sequence"))
        return AnnotationScope::sequence;
    if (*code == QLatin1String("frame"))
        return AnnotationScope::frame;
    if (*code == QLatin1String("asset"))
        return AnnotationScope::asset;
    return std::nullopt;
}

bool FigureClassificationStationConfig::operator==(
    const FigureClassificationStationConfig &other) const
{
    return classification == other.classification && scope == other.scope &&
           upstreamLabelsFilter == other.upstreamLabelsFilter &&
           sameStations(children, other.children);
}

bool ObjectClassificationPipelineConfiguration::operator==(
    const ObjectClassificationPipelineConfiguration &other) const
{
    return object == other.object && tools == other.tools &&
           sameStations(stationConfigurations, other.stationConfigurations);
}

namespace figure_classification_configuration_serializer {

std::vector<ObjectClassificationPipelineConfiguration> fromJson(const Json &json)
{
    std::vector<FigureClassificationBy> classifications;
    for (const Json &entry : requiredConfigurationArray(json, "classifications"))
        classifications.push_back(classificationFromJson(entry));

    std::vector<ObjectClassificationPipelineConfiguration> configurations;
    for (const Json &entry : requiredConfigurationArray(json, "object_configurations")) {
        ObjectClassificationPipelineConfiguration configuration;
        for (const Json &root : requiredConfigurationArray(entry, "classification_tree"))
            configuration.stationConfigurations.push_back(
                stationFromJson(classifications, root, nullptr, 1));
        const QString name = requiredConfigurationText(entry, "object_name");
        QString plural = name;
        if (const auto it = entry.find("object_name_plural"); it != entry.end() && !it->is_null())
            plural = requiredConfigurationText(entry, "object_name_plural");
        configuration.object = kestrum::common::AnnotationObject{
            name, plural, kestrum::common::AnnotationObject::kDefaultColor, false};
        if (const Json *tools = optionalConfigurationArray(entry, "tools")) {
            for (const Json &tool : *tools) {
                if (!tool.is_string())
                    throw kestrum::common::TypeError(
                        "\"tools\" holds a value that is not a string");
                configuration.tools.push_back(kestrum::common::taskNameFromServerCode(
                    QString::fromStdString(tool.get<std::string>())));
            }
        }
        configurations.push_back(std::move(configuration));
    }
    return configurations;
}

} // namespace figure_classification_configuration_serializer

} // namespace annotation_editor
