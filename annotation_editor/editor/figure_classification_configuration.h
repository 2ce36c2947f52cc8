#pragma once

#include "kestrum_common/annotations/annotation_object.h"
#include "kestrum_common/annotations/task_name.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>
#include <QUuid>

#include <memory>
#include <optional>
#include <vector>

namespace annotation_editor {

// For what an answer holds; the order matters (the result writer switches on it).
enum class AnnotationScope {
    // One answer for the whole object track.
    sequence,
    // One answer per frame, tagged with the frame's key.
    frame,
    // Declared by the service; the result writer and the label replacement refuse it.
    asset,
};

// "AnnotationScope." followed by the value name.
[[nodiscard]] QString toString(AnnotationScope scope);
// "sequence", "frame" and "asset"; any other text and no text give nothing.
[[nodiscard]] std::optional<AnnotationScope>
annotationScopeFromServerCode(const std::optional<QString> &code);

// One possible answer of a classification question.
struct FigureClassificationLabel
{
    QUuid labelUid;
    QString labelName;

    bool operator==(const FigureClassificationLabel &) const = default;
};

// One classification question and its answers.
struct FigureClassificationBy
{
    QUuid classificationByUid;
    // The name under which the question is shown and searched ("Bulb state").
    QString classificationByName;
    std::vector<FigureClassificationLabel> labels;

    bool operator==(const FigureClassificationBy &) const = default;
};

struct FigureClassificationStationConfig;
// Stations are shared: the result nodes point at the station they answer.
using FigureClassificationStationPtr = std::shared_ptr<const FigureClassificationStationConfig>;

// One node of an object's classification tree.
struct FigureClassificationStationConfig
{
    FigureClassificationBy classification;
    AnnotationScope scope = AnnotationScope::sequence;
    // Labels of the parent node's classification; the node applies under a parent answer only
    // when this is empty or holds that answer.
    std::vector<FigureClassificationLabel> upstreamLabelsFilter;
    std::vector<FigureClassificationStationPtr> children;

    // By value, children compared node by node.
    bool operator==(const FigureClassificationStationConfig &other) const;
};

// The classification pipeline of one object kind.
struct ObjectClassificationPipelineConfiguration
{
    // Object name and plural name, colour 0xFFA422E1, not countable.
    kestrum::common::AnnotationObject object;
    // The tasks the pipeline applies to; empty applies to every task.
    std::vector<kestrum::common::TaskName> tools;
    std::vector<FigureClassificationStationPtr> stationConfigurations;

    bool operator==(const ObjectClassificationPipelineConfiguration &other) const;
};

// Reads the object classification pipelines of a sequence from the service's JSON.
namespace figure_classification_configuration_serializer {

// Station trees nested deeper than this are refused.
inline constexpr int kMaxStationDepth = 64;

// The JSON object with the arrays "classifications" and "object_configurations"; one
// configuration per entry of the latter, in order. Nothing is returned on a failure:
// TypeError for a missing or mistyped required key, FormatException for a malformed UUID or
// an unknown tool text ("Cannot parse: <text>"), StateError for a station or filter label
// that names nothing ("No such element"), for an upstream filter on a root node ("Upstream
// classification was not set but upstream labels filter added") and for stations nested
// deeper than kMaxStationDepth.
[[nodiscard]] std::vector<ObjectClassificationPipelineConfiguration>
fromJson(const nlohmann::ordered_json &json);

} // namespace figure_classification_configuration_serializer

} // namespace annotation_editor
