#pragma once

#include <QString>

#include <optional>

namespace kestrum::common {

// What the label drawn next to an annotation on a canvas shows.
enum class AnnotationCanvasLabelTextMode { object, label, trackingUid, taskResultUid };

// The value's name ("trackingUid").
[[nodiscard]] QString annotationCanvasLabelTextModeName(AnnotationCanvasLabelTextMode mode);
// The mode whose name equals `name` exactly.
[[nodiscard]] std::optional<AnnotationCanvasLabelTextMode>
annotationCanvasLabelTextModeFromName(const QString &name);
// The text under which the item views offer the mode ("Tracking UID").
[[nodiscard]] QString annotationCanvasLabelTextModeLabel(AnnotationCanvasLabelTextMode mode);
// The text form: "AnnotationCanvasLabelTextMode." followed by the value's name.
[[nodiscard]] QString annotationCanvasLabelTextModeText(AnnotationCanvasLabelTextMode mode);

} // namespace kestrum::common
