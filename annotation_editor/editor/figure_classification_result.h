#pragma once

#include "annotation_editor/editor/figure_classification_configuration.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace annotation_editor {

class EditorReportSink;

// One answer of an object's downstream classification: the label chosen for a station, for
// one frame when the station is frame-scoped, and the answers nested under it. A value.
struct FigureClassificationResult
{
    FigureClassificationLabel label;
    FigureClassificationStationPtr stationConfig;
    std::vector<FigureClassificationResult> childResults;
    // The frame key text of a frame-scoped answer; none for a sequence-scoped one.
    std::optional<QString> frameKeyString;

    [[nodiscard]] const FigureClassificationBy &classification() const
    {
        return stationConfig->classification;
    }
    [[nodiscard]] const QUuid &classificationUid() const
    {
        return stationConfig->classification.classificationByUid;
    }
    [[nodiscard]] AnnotationScope scope() const { return stationConfig->scope; }
    // The same label and station with new children; the frame key kept unless given.
    [[nodiscard]] FigureClassificationResult
    copyWith(std::vector<FigureClassificationResult> children,
             std::optional<std::optional<QString>> frameKey = std::nullopt) const;

    // Label, children, frame key and station, by value.
    bool operator==(const FigureClassificationResult &other) const;
};

// An ordered list of answers; the frame answers of one classification stand side by side.
using FigureClassificationForest = std::vector<FigureClassificationResult>;

// The JSON form of a forest: one object per classification (not per answer), frame answers
// listed under "frames".
namespace figure_classification_result_serializer {

// Reads the array against the configuration's stations; without a configuration the forest
// is empty. Objects of classifications the level does not configure are skipped; answers
// whose label the classification lacks are skipped and reported. StateError "Frame key not
// supplied for frame scoped result. Label name: <name>" and TypeError "Frame key must be
// string. Frame key: <value>" abort the read. `reports` defaults to the telemetry helpers.
[[nodiscard]] FigureClassificationForest
fromJson(const nlohmann::ordered_json &json,
         const ObjectClassificationPipelineConfiguration *configuration,
         EditorReportSink *reports = nullptr);
// Writes the forest. Only the first answer of a sequence-scoped classification is written
// (the others are reported). StateError "Frame key should not be set for sequence result",
// "Frame key must be supplied for frame scope results", and for asset-scoped answers.
[[nodiscard]] nlohmann::ordered_json toJson(const FigureClassificationForest &forest,
                                            EditorReportSink *reports = nullptr);
// Writes "is_changed" into the new array (both arrays as toJson makes them; the previous one
// empty for a new object): an answer reads changed when it is new or its label differs, and
// so does every answer above a changed one (within the same frame for frame answers).
void addChangeFlags(nlohmann::ordered_json &newJson, const nlohmann::ordered_json &previousJson);

} // namespace figure_classification_result_serializer

} // namespace annotation_editor
