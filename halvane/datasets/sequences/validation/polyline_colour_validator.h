#pragma once

#include <QString>
#include <QUuid>

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace annotation_editor {
class PointCloudPolylineFigure;
struct ObjectClassificationPipelineConfiguration;
} // namespace annotation_editor

namespace halvane::sequences {

enum class PolylineViolationKind { missingType, missingColour };

// A lane polyline that cannot be submitted: it has no line type, or its line type needs a
// colour and it has none.
struct PolylineValidationViolation
{
    QUuid trackingUid;
    PolylineViolationKind kind = PolylineViolationKind::missingType;
    // The line type found; set for missingColour only.
    std::optional<QString> lineType;

    // The first 8 characters of the tracking uid's text.
    [[nodiscard]] QString shortId() const;
    // The line type with each blank-separated word capitalised; empty without a line type.
    [[nodiscard]] QString displayLineType() const;
    [[nodiscard]] QString dialogMessage() const;

    bool operator==(const PolylineValidationViolation &) const = default;
};

using PolylineFigures =
    std::vector<std::shared_ptr<const annotation_editor::PointCloudPolylineFigure>>;

// At most one violation per figure, in figure order. Label names are compared lower-cased and
// trimmed; the line type is the first line-type name of the depth-first classification walk.
[[nodiscard]] std::vector<PolylineValidationViolation>
validatePolylineColourRequired(const PolylineFigures &figures);

// The object names of the pipeline entries whose classification tree offers a line-type label.
[[nodiscard]] std::set<QString> laneBevObjectNamesFromPipeline(
    const std::vector<annotation_editor::ObjectClassificationPipelineConfiguration> &pipeline);

// The figures a lane check looks at: the first figure of each tracking uid, kept when it has no
// object or its object name is one of the lane object names.
[[nodiscard]] PolylineFigures lanePolylinesToValidate(const PolylineFigures &figures,
                                                      const std::set<QString> &laneObjectNames);

} // namespace halvane::sequences
