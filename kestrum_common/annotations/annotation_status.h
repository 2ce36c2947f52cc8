#pragma once

#include <QString>

#include <optional>

namespace kestrum::common {

// The review status of an annotation; its wire values are the member names.
enum class AnnotationStatus { accepted, pending, rejected, overlooked };

[[nodiscard]] QString annotationStatusWireValue(AnnotationStatus status);
// The member whose wire value equals the text exactly (case matters). Anything else, an
// absent value included, is reported as "Cannot parse status: <value>" and gives none.
[[nodiscard]] std::optional<AnnotationStatus>
annotationStatusFromString(const std::optional<QString> &text);

} // namespace kestrum::common
